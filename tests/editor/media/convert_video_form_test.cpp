/*
 * Puts short clips into a project or a chosen folder, starts a conversion through the tool
 * window's menu commands and the window's buttons, and checks what is left on disk. The fixture
 * writes the project's links first; a test then places its clips, opens the window, clicks start
 * and waits until the converter is idle. Links are read back from the saved project file and
 * messages from the scripted dialogs. The conversion window comes from a global accessor rather
 * than from the fixture, so the fixture hides it when a test ends.
 */
#include "editor/media/convert_video_form.h"

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "editor/fake_main_window.h"
#include "editor/tools/tools_window.h"
#include "support/tiny_video.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

/// A project whose page 1 holds a button linked to film.wmv, a picture linked to Film.WMV,
/// an object video V1S1 and a button animation K1S1_V in billeder.
class ConvertVideoWindow : public ::testing::Test
{
protected:
    ConvertVideoWindow()
    {
        // The folders must exist before a test calls clip(), because QFile creates a file but not
        // the directory above it.
        for (const char *sub : {"billeder", "lyd", "tekster"})
            QDir().mkpath(main.DataFolder() + QLatin1String(sub));
        core::PageListFiles lists;
        lists.names = QStringList{QStringLiteral("Side1"), QStringLiteral("Slut")};
        lists.numbers = QStringList{QStringLiteral("1"), QStringLiteral("1000000")};
        EXPECT_TRUE(core::WritePageListFiles(main.DataFolder(), lists));
        core::IniDocument &ini = main.ProjectIni();
        ini.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("K1S1 B1S1 V1S1"));
        ini.writeString(QStringLiteral("K1S1"), QStringLiteral("ExeFile"), QStringLiteral("film.wmv"));
        // The spelling differs from K1S1's link on purpose: one film.wmv on disk serves both
        // links, and each link must keep its own case when the suffix is added, giving
        // film.wmv.mp4 and Film.WMV.mp4.
        ini.writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"), QStringLiteral("Film.WMV"));
        ini.writeString(QStringLiteral("V1S1"), QStringLiteral("Kind"), QStringLiteral("V"));
        // The links have to reach the disk here, since onDisk() reads the file and not this
        // document in memory.
        EXPECT_TRUE(ini.updateFile());
    }
    ~ConvertVideoWindow() override { fmConvertVideo()->hide(); }

    // The content is the same AVI data whatever extension the name carries, so film.wmv is really
    // an AVI. A failed ASSERT in here leaves this helper but not the calling test.
    void clip(const QString &name)
    {
        QFile f(billeder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::MjpegAviBytes(32, 32, 5));
    }
    QString billeder() const { return main.DataFolder() + QStringLiteral("billeder/"); }
    // Lists hidden entries and directories too, so a work folder or partial file left in billeder
    // makes the comparison fail. The sort by name is case sensitive: V1S1.mp4 comes before
    // film.wmv.mp4.
    QStringList files() const
    {
        return QDir(billeder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // Opens the project file anew on each call, so a link changed in memory but not saved still
    // shows its old value. A missing key gives an empty string.
    QString onDisk(const char *section) const
    {
        return core::IniDocument(main.project().projectFile())
            .readString(QLatin1String(section), QStringLiteral("ExeFile"), QString());
    }
    /// The tool window's menu command, as a click on it triggers it.
    static void menuCommand(const char *name)
    {
        QAction *action = Tools1()->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // Keeps the event loop running while it polls, which lets the conversion move on, and gives up
    // with false after 60000 ms. Callers assert on the result, because the checks after it need a
    // finished run.
    static bool waitUntilIdle()
    {
        return QTest::qWaitFor([] { return !fmConvertVideo()->isConverting(); }, 60000);
    }

    test::FakeMainWindow main;
    core::ScopedScriptedDialogs dialogs;
};

TEST_F(ConvertVideoWindow, TheProjectCommandConvertsRelinksAndKeepsObjectVideosUnderTheirName)
{
    clip(QStringLiteral("film.wmv"));
    clip(QStringLiteral("V1S1.avi"));
    clip(QStringLiteral("K1S1_V.avi"));

    menuCommand("ConvertVideoes1");
    TfmConvertVideo *window = fmConvertVideo();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Konvertering - MP4 "));
    EXPECT_EQ(window->lbCaption->text(), QStringLiteral("Konverter alle videoer i projektet til MP4"));

    // The cancel button's text tells the state: "Afbryd" while a conversion runs, "Luk" otherwise.
    // It is checked right after the click, before the event loop gets a turn in which the run
    // could end.
    QTest::mouseClick(window->btnStartPak, Qt::LeftButton);
    EXPECT_EQ(window->btnCancel->text(), QStringLiteral("Afbryd"));
    ASSERT_TRUE(waitUntilIdle());

    // Three rules show in this list. The linked film.wmv gets .mp4 added to its full name, the
    // object video V1S1.avi has its extension replaced so that it is still found as V1S1, and the
    // button animation K1S1_V.avi is left as it was. The converted sources are gone.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("K1S1_V.avi"), QStringLiteral("V1S1.mp4"),
                                    QStringLiteral("film.wmv.mp4")}));
    // Saved at once: the file on disk holds the new links.
    EXPECT_EQ(onDisk("K1S1"), QStringLiteral("film.wmv.mp4"));
    EXPECT_EQ(onDisk("B1S1"), QStringLiteral("Film.WMV.mp4"));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Videoerne er konverteret")});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->btnCancel->text(), QStringLiteral("Luk"));
}

// A stranger's project may hold a video that is a link to a film of the user's: the project's
// conversion leaves it alone instead of copying the film into the project as its own.
TEST_F(ConvertVideoWindow, TheProjectCommandLeavesAVideoLinkedOutOfTheProjectAlone)
{
    // A second temporary directory stands for a place outside the project's data folder.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString outside = home.filePath(QStringLiteral("private.avi"));
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::MjpegAviBytes(32, 32, 5));
    }
    const QFileInfo before(outside);
    ASSERT_TRUE(QFile::link(outside, billeder() + QStringLiteral("film.wmv")));
    // An ordinary clip beside the link gives the run something to convert, so the unchanged link
    // below cannot be explained by a command that did nothing.
    clip(QStringLiteral("V1S1.avi"));

    menuCommand("ConvertVideoes1");
    QTest::mouseClick(fmConvertVideo()->btnStartPak, Qt::LeftButton);
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(files(), (QStringList{QStringLiteral("V1S1.mp4"), QStringLiteral("film.wmv")}));
    // The name alone would also fit a copy of the film, so the entry is checked to be a link
    // still.
    EXPECT_TRUE(QFileInfo(billeder() + QStringLiteral("film.wmv")).isSymLink());
    EXPECT_EQ(onDisk("K1S1"), QStringLiteral("film.wmv"));
    const QFileInfo after(outside);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.lastModified(), before.lastModified());
}

TEST_F(ConvertVideoWindow, AChosenFolderWithoutVideosOrWithABadOneSaysSo)
{
    QTemporaryDir folder;
    {
        QFile text(folder.filePath(QStringLiteral("tekst.avi")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no video");
    }
    // The answer is queued before the command is triggered, because the command asks for the
    // folder at once.
    dialogs.answerFolder(folder.path());
    menuCommand("KonvertervideoerivalgtmappetilMP4");
    TfmConvertVideo *window = fmConvertVideo();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->lbCaption->text(), QStringLiteral("Konverter alle videoer i mappen til MP4"));
    QTest::mouseClick(window->btnStartPak, Qt::LeftButton);
    ASSERT_TRUE(waitUntilIdle());
    // The recorded messages pile up over the three runs of this test, so the runs are read at 0, 1
    // and 2. value() gives an empty string for a missing entry, which turns an absent message into
    // a failed comparison instead of a crash.
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).value(0),
              QStringLiteral("Disse videoer kunne ikke konverteres:\ntekst.avi"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("tekst.avi")});

    // A file already under the MP4's name is the user's own: listed, never replaced.
    QFile::remove(folder.filePath(QStringLiteral("tekst.avi")));
    {
        // klip.avi would become klip.avi.mp4, the name taken here by other content. The enclosing
        // block closes both files, which flushes them before the conversion reads the folder.
        QFile avi(folder.filePath(QStringLiteral("klip.avi")));
        ASSERT_TRUE(avi.open(QIODevice::WriteOnly));
        avi.write(test::MjpegAviBytes(32, 32, 5));
        QFile mp4(folder.filePath(QStringLiteral("klip.avi.mp4")));
        ASSERT_TRUE(mp4.open(QIODevice::WriteOnly));
        mp4.write("an unrelated video");
    }
    // The folder is not chosen again: the window still works on the one from the first command and
    // looks at its present content.
    QTest::mouseClick(window->btnStartPak, Qt::LeftButton);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).value(1),
              QStringLiteral("Disse videoer kunne ikke konverteres:\nklip.avi"));
    {
        // The content is compared as well as the name, since a replaced file would leave the same
        // directory listing.
        QFile mp4(folder.filePath(QStringLiteral("klip.avi.mp4")));
        ASSERT_TRUE(mp4.open(QIODevice::ReadOnly));
        EXPECT_EQ(mp4.readAll(), QByteArray("an unrelated video"));
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("klip.avi"), QStringLiteral("klip.avi.mp4")}));
    QFile::remove(folder.filePath(QStringLiteral("klip.avi")));
    QFile::remove(folder.filePath(QStringLiteral("klip.avi.mp4")));
    QTest::mouseClick(window->btnStartPak, Qt::LeftButton);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information).value(2),
              QStringLiteral("Ingen videoer at konvertere!"));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "no work folder left behind";
}

TEST_F(ConvertVideoWindow, AfbrydEndsTheConverterAndKeepsSourcesAndLinks)
{
    clip(QStringLiteral("film.wmv"));
    menuCommand("ConvertVideoes1");
    TfmConvertVideo *window = fmConvertVideo();
    QTest::mouseClick(window->btnStartPak, Qt::LeftButton);
    // Asserted without a turn of the event loop in between, so the cancel click below meets a
    // running conversion and not a finished one.
    ASSERT_TRUE(window->isConverting());
    QTest::mouseClick(window->btnCancel, Qt::LeftButton);
    // Cancelling takes effect within the click: nothing is waited for before these checks.
    EXPECT_FALSE(window->isConverting());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->btnCancel->text(), QStringLiteral("Luk"));
    // Neither a finished nor a partial MP4 may remain beside the source.
    EXPECT_EQ(files(), QStringList{QStringLiteral("film.wmv")});
    EXPECT_EQ(onDisk("K1S1"), QStringLiteral("film.wmv"));
    EXPECT_TRUE(dialogs.texts(core::ScriptedDialogService::Kind::Information).isEmpty());
}

} // namespace
