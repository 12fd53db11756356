#pragma once

#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/project/ini_document.h"
#include "editor/common/tool_window_registry.h"
#include "editor/fake_main_window.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_store.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorelle::test {

/// Records the neighbouring windows' routines the factory and the delete commands call.
struct RecordingFactoryNeighbours : editor::FactoryNeighbourServices
{
    RecordingFactoryNeighbours() { editor::setFactoryNeighbours(this); }
    ~RecordingFactoryNeighbours() override { editor::setFactoryNeighbours(nullptr); }
    void ForgetCurrentTimeline() override { ++timelinesForgotten; }
    void CloseVideoWindow() override { ++videoWindowClosed; }
    editor::LabelEditorLook labelEditorLook() override { return look; }
    int timelinesForgotten = 0;
    int videoWindowClosed = 0;
    editor::LabelEditorLook look;
};

/// A main window of 1000 x 800 on page 1 of a test project, a fresh undo store, scripted
/// dialogs and short video waits.
class FactoryTest : public ::testing::Test
{
protected:
    explicit FactoryTest(const char *projectIni = "[Side1]\n")
        : main(QString::fromUtf8(projectIni))
    {
    }

    void SetUp() override
    {
        // The program keeps its tool windows for its life; the ones an earlier case made
        // on a real main window (the tool window's page-name box, say) belong to no page here.
        editor::clearToolWindows();
        QDir(core::GetUndoFolder()).removeRecursively();
        editor::undoStore().reset();
        main.widget().resize(1000, 800);
        editor::setVideoStartWait(50);
        editor::setVideoWriterWait(50);
    }
    void TearDown() override { editor::undoStore().setUndoIdle(true); }

    core::IniDocument &doc() { return main.ProjectIni(); }
    /// Makes billeder a file, so nothing can be stored below it (a read-only folder does not
    /// stop the root user the tests may run as).
    void blockPictureFolder()
    {
        QDir(data(QStringLiteral("billeder"))).removeRecursively();
        QFile blocker(data(QStringLiteral("billeder")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    QString data(const QString &relative) const { return main.project().dataFolder() + relative; }
    bool exists(const QString &relative) const { return QFileInfo::exists(data(relative)); }
    /// The project file as it is on disk, read back into a document.
    core::IniDocument onDisk() const { return core::IniDocument(main.project().projectFile()); }
    QString objstr() { return doc().readString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("<none>")); }
    QStringList nodeNames() const
    {
        QStringList names;
        for (editor::PMyObject node : main.objectNodes())
            names << node->Navn;
        return names;
    }
    /// A picture file of one colour outside the project.
    QString picture(const QString &fileName, int width, int height, const char *format = nullptr)
    {
        const QString path = sources.filePath(fileName);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    /// A one-pixel GIF (Qt writes no GIF files).
    QString gifFile(const QString &fileName)
    {
        static const char bytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                    "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                                    "\x00\x02\x02D\x01\x00;";
        return file(fileName, QByteArray(bytes, sizeof(bytes) - 1));
    }
    /// A one-second Motion-JPEG clip of 64 x 48, made by the ffmpeg program the project
    /// depends on; empty when it cannot be made.
    static QString makeClip(const QString &path)
    {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                                                QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                QStringLiteral("color=c=red:s=64x48:d=1:r=10"), QStringLiteral("-c:v"),
                                                QStringLiteral("mjpeg"), path});
        if (!ffmpeg.waitForFinished(quorelle::test::untilHangMs()) || ffmpeg.exitCode() != 0)
            return QString();
        return path;
    }
    QString file(const QString &fileName, const QByteArray &content)
    {
        const QString path = sources.filePath(fileName);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    core::ScopedScriptedDialogs dialogs;
    RecordingFactoryNeighbours neighbours;
    FakeMainWindow main;
    QTemporaryDir sources;
};

} // namespace quorelle::test
