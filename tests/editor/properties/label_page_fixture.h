#pragma once

// The editor's main window in edit mode on a page with labels: B1S1 a box with the text
// "Hej", B2S1 a label that copies the green page beneath it, GI1S1 an animation that has a
// text file and the copy key (and is no label). Objects are chosen with real clicks.

#include "controls/objects/image2.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "editor/common/object_selection.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/open_main_form.h"
#include "editor/project/project_neighbours.h"
#include "editor/properties/tekst_label_form.h"
#include "support/manual_clock_scope.h"
#include "support/status_check.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace quorelle::test {

inline const char *kLabelPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1 B2S1 GI1S1
ForeColor=65280
[B1S1]
left=100
top=100
width=120
height=40
fileext=.png
BubbelStyle=0
BoxStyle=1
BoxSizeWidth=150
LabelFontName=Tahoma
[B2S1]
left=300
top=300
width=80
height=30
fileext=.png
BubbelStyle=0
CopyBackgroundStyle=1
[GI1S1]
left=500
top=100
width=20
height=20
fileext=.gif
CopyBackgroundStyle=1
)";

class LabelPage : public ::testing::Test
{
protected:
    ~LabelPage() override { editor::setModalRunner({}); }

    void open(const QString &extraIni = QString())
    {
        form.reset();
        project = std::make_unique<TestProject>(QString::fromUtf8(kLabelPage) + extraIni);
        QImage red(40, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        project->writeDataFile(QStringLiteral("billeder/.keep"), "");
        for (const char *name : {"B1S1", "B2S1"})
            red.save(project->dataFolder() + QStringLiteral("billeder/") + QLatin1String(name) + QStringLiteral(".png"));
        static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                  "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                                  "\x00\x02\x02D\x01\x00;";
        project->writeDataFile(QStringLiteral("billeder/GI1S1.gif"), QByteArray(gif, sizeof(gif) - 1));
        project->writeDataFile(QStringLiteral("tekster/B1S1.txt"), "Hej");
        project->writeDataFile(QStringLiteral("tekster/B2S1.txt"), "Kopi");
        project->writeDataFile(QStringLiteral("tekster/GI1S1.txt"), "Gif");
        form = StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        form->setEditMode(true);
        form->resize(800, 600);
        editor::projectNeighbours().ShowPage(1);
        QApplication::processEvents();
        window = editor::fmTekstLabel();
    }

    controls::TImage2 *image(const char *name) const
    {
        return form->findChild<controls::TImage2 *>(QLatin1String(name));
    }
    /// A left click on the object, as the author makes it; the label window is filled.
    void click(const char *name)
    {
        QWidget *target = form->findChild<QWidget *>(QLatin1String(name));
        ASSERT_TRUE(target) << name;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // The double-click timer of a picture press runs out.
        clock->pass(1000);
        QApplication::processEvents();
    }
    /// A click on a radio button's or check box's mark: only the mark and its text take one.
    static void clickMark(QWidget *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
    }
    core::IniDocument &ini() { return form->ProjectIni(); }
    /// The next colour dialog is confirmed with `colour`.
    void answerColourDialog(const QColor &colour)
    {
        editor::setModalRunner([colour](QDialog *shown) {
            if (auto *dialog = qobject_cast<QColorDialog *>(shown))
                dialog->setCurrentColor(colour);
            return int(QDialog::Accepted);
        });
    }
    /// A key as the next session reads it from disk.
    QString stored(const char *name, const char *key) const
    {
        core::IniDocument doc;
        EXPECT_TRUE(Succeeded(doc.load(project->projectFile())));
        return doc.readString(QLatin1String(name), QLatin1String(key), QStringLiteral("-"));
    }
    QString dataFile(const QString &relative) const { return project->dataFolder() + relative; }

    core::ScopedScriptedDialogs messages;
    std::unique_ptr<TestProject> project;
    std::unique_ptr<editor::TMainForm> form;
    std::unique_ptr<ManualClockScope> clock;
    std::unique_ptr<WaitingClockDriver> waits;
    editor::TfmTekstLabel *window = nullptr;
};

} // namespace quorelle::test
