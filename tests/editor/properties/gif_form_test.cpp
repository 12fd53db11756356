// The GIF window and the choice of outside editors on a page of the real main window in
// edit mode: a press on a GIF fills the window, its pop-up boxes write the keys, "Indsæt"
// turns every selected GIF into a picture, and "Rediger" runs a fake outside editor, which
// the editor choice chooses, launchers resolved to their programs.

#include "controls/objects/gif.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/pictures/picture_fixtures.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/start_form.h"
#include "editor/properties/editor_choice_form.h"
#include "editor/properties/gif_form.h"
#include "support/program_path.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// G1S1 carries both pop-up keys, set to opposite values so that the two boxes can be told apart.
// G2S1 has neither key, and B1S1 is the ordinary picture used where a GIF is required but not
// selected.
const char *kGifPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=G1S1 G2S1 B1S1
[G1S1]
left=20
top=20
width=20
height=20
ShowPopUp=1
CloseOnPageChange=0
[G2S1]
left=100
top=20
width=20
height=20
[B1S1]
left=300
top=300
width=40
height=40
fileext=.png
)";

// Builds a GIF of the given size with two equal frames, each pixel using palette entry 1. A size
// of 20 x 20 gives 400 indexes a frame. The tests care about the size and the bytes, not about any
// movement.
QByteArray twoFrameGif(int width, int height)
{
    test::GifFrame frame;
    frame.width = width;
    frame.height = height;
    frame.indexes.assign(size_t(width * height), 1);
    frame.control = false;
    return test::gifBytes(width, height, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)},
                          {frame, frame});
}

// The settings section that holds both outside editors, under the keys GifEditor and Billededitor.
const QString kTemp = QStringLiteral("QTB/Temp");

// Each test begins with page 1 shown, both GIF controls found, and the undo history and message
// record empty. The GIF window exists from the start, but tests that use its buttons or boxes show
// it first.
class GifWindow : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        openDanishEditPage(QString::fromUtf8(kGifPage), QStringLiteral("B1S1"), {40, 40});
        // A fatal assertion in the called function does not end SetUp, so the failure is looked up
        // here before the project is used.
        if (HasFatalFailure())
            return;
        // Both files have the 20 x 20 size given in the page text and are written before
        // ShowPage(1), so they are in place when the page is shown.
        project->writeDataFile(QStringLiteral("billeder/G1S1.gif"), twoFrameGif(20, 20));
        project->writeDataFile(QStringLiteral("billeder/G2S1.gif"), twoFrameGif(20, 20));
        editor::projectNeighbours().ShowPage(1);
        window = editor::fmEgenskGif();
        g1 = form->findChild<controls::TGif *>(QStringLiteral("G1S1"));
        g2 = form->findChild<controls::TGif *>(QStringLiteral("G2S1"));
        ASSERT_TRUE(window && g1 && g2);
        // Drops what set-up may have left in the history, so undoTypes() lists only the steps of
        // the test itself.
        editor::undoStore().reset();
        messages.reset();
    }
    void TearDown() override { closeEditPage(window); }

    // The point (5, 5) lies inside even the 20 x 20 GIFs. The second on the test clock lets timers
    // started by the press run out before the window is checked.
    void click(QWidget *object)
    {
        QTest::mouseClick(object, Qt::LeftButton, {}, {5, 5});
        clock->pass(1000);
    }

    QString gifFile(const char *name) const
    {
        return project->dataFolder() + QStringLiteral("billeder/") + QLatin1String(name) + QStringLiteral(".gif");
    }

    /// An executable script in the test folder.
    QString script(const char *name, const QString &body) const
    {
        // The name may contain a folder, as in "bin/kolourpaint", but that folder must exist
        // already, because opening a file for writing does not create it.
        const QString path = project->folder() + QLatin1String(name);
        QFile file(path);
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // only noted and the path is returned all the same.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body.toUtf8());
        // The file must be closed before anything runs it: the text has to be on disk, and Linux
        // refuses to execute a file that is still open for writing.
        file.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Each history entry is the name of a section in the undo file, and its UndoType key tells the
    // kind of step. The types come back in the order of the history.
    QStringList undoTypes() const
    {
        QStringList types;
        for (const QString &entry : editor::undoStore().history())
            types << editor::UndoIni().readString(entry, QStringLiteral("UndoType"), QString());
        return types;
    }

    /// A click on a box where the author aims: its mark.
    static void clickBox(QAbstractButton *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    core::ScopedScriptedDialogs messages;
    editor::TfmEgenskGif *window = nullptr;
    controls::TGif *g1 = nullptr;
    controls::TGif *g2 = nullptr;
};

TEST_F(GifWindow, APressOnAGifFillsItAndItsPopUpBoxesWriteTheKeys)
{
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmEgenskGif")), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Rediger \"Gif\""));
    EXPECT_EQ(editor::GifFormClientSize(96), QSize(327, 145));
    // No GIF has been pressed yet: the box shows its resting state, ticked but disabled.
    EXPECT_TRUE(window->cbCloseOnPageChange->isChecked());
    EXPECT_FALSE(window->cbCloseOnPageChange->isEnabled());

    click(g1);
    // These follow G1S1's keys: ShowPopUp=1 ticks the first box and enables the second, which
    // CloseOnPageChange=0 leaves unticked.
    EXPECT_TRUE(window->cbShowInPopup->isChecked());
    EXPECT_FALSE(window->cbCloseOnPageChange->isChecked());
    EXPECT_TRUE(window->cbCloseOnPageChange->isEnabled());

    window->show();
    // The boxes are on the second tab, which has to be in front before a mouse click can land on
    // them.
    window->PageControl1->setCurrentIndex(1);
    clickBox(window->cbCloseOnPageChange);
    // The default passed here is the opposite of what is expected, so a key that was never written
    // fails the check. The ShowPopUp check below does the same with true.
    EXPECT_TRUE(form->ProjectIni().readBool(QStringLiteral("G1S1"), QStringLiteral("CloseOnPageChange"), false));
    clickBox(window->cbShowInPopup);
    EXPECT_FALSE(form->ProjectIni().readBool(QStringLiteral("G1S1"), QStringLiteral("ShowPopUp"), true));
    // Closing on page change has a meaning only for a pop-up, so its box is disabled again once
    // the pop-up box is unticked.
    EXPECT_FALSE(window->cbCloseOnPageChange->isEnabled());

    // With a picture selected the boxes say so and write nothing.
    click(form->findChild<QWidget *>(QStringLiteral("B1S1")));
    clickBox(window->cbShowInPopup);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Klik først på et GIF-billede")});
    // Asks whether the key exists instead of reading its value, since even a stored 0 would be a
    // wrong write to the picture.
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("B1S1"), QStringLiteral("ShowPopUp")));
}

TEST_F(GifWindow, InsertTurnsEverySelectedGifIntoAPicture)
{
    window->show();
    // The selection is set directly, without clicks, because two GIFs have to be selected at once.
    form->setMeSelectList({QStringLiteral("G1S1"), QStringLiteral("G2S1")});
    form->SelectObject().Ctrl = g1;
    // A copy of the object names from before, so that the new ones can be found by comparison
    // whatever numbers they were given.
    const QStringList before = form->meObject();
    QTest::mouseClick(window->btnInsert, Qt::LeftButton);
    QStringList added;
    for (const QString &name : form->meObject())
        if (!before.contains(name))
            added << name;
    // One new object for each selected GIF. Their names must begin with B, as B1S1 does, and not
    // with G.
    ASSERT_EQ(added.size(), 2) << added.join(QLatin1Char(' ')).toStdString();
    for (const QString &name : added)
        EXPECT_TRUE(name.startsWith(QLatin1Char('B'))) << name.toStdString();
    EXPECT_TRUE(messages.shown().isEmpty());

    // Only a GIF in the selection is taken; outside edit mode nothing happens.
    form->setMeSelectList({QStringLiteral("B1S1")});
    QTest::mouseClick(window->btnInsert, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Klik først på et GIF-billede")});
    // A GIF is selected this time, so the unchanged number of objects is due to edit mode being
    // off and not to the selection.
    form->setEditMode(false);
    form->setMeSelectList({QStringLiteral("G1S1")});
    const int count = int(form->meObject().size());
    QTest::mouseClick(window->btnInsert, Qt::LeftButton);
    EXPECT_EQ(form->meObject().size(), count);
}

TEST_F(GifWindow, TheOutsideEditorsGifTakesTheControlsSizeAndKeys)
{
    // At 40 x 30 it differs from the 20 x 20 control in both directions, so width and height
    // cannot be mixed up unnoticed.
    const QString bigger = project->folder() + QStringLiteral("bigger.gif");
    {
        QFile file(bigger);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(twoFrameGif(40, 30));
    }
    // The fake editor copies the bigger GIF over the file named in its first argument, as a real
    // program does when it saves. The quotes keep paths with spaces whole.
    core::SettingsIni().writeString(kTemp, QStringLiteral("GifEditor"),
                                    script("fake-gif-editor.sh", QStringLiteral("#!/bin/sh\ncp '%1' \"$1\"\n").arg(bigger)));
    click(g1);
    window->show();
    QTest::mouseClick(window->btnEdit, Qt::LeftButton);
    // No time is passed on the test clock first, so the editor must have run and its result been
    // taken in by the time the click returns.
    EXPECT_EQ(g1->size(), QSize(40, 30));
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("G1S1"), QStringLiteral("width"), 0), 40);
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("G1S1"), QStringLiteral("height"), 0), 30);
    // The whole edit leaves exactly one undo step, although picture, width and height all change.
    EXPECT_EQ(undoTypes(), QStringList{QStringLiteral("CutGif")});
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(GifWindow, AnEditorThatCannotRunLeavesTheGifAndSaysSo)
{
    click(g1);
    window->show();
    // The bytes of the GIF before any attempt. They are compared after each failed start, so even
    // a rewrite at the same size would be noticed.
    const QByteArray before = [&] {
        QFile file(gifFile("G1S1"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // A proper script text, but written without the right to execute, unlike the files made by
    // script().
    const QString notExecutable = project->folder() + QStringLiteral("plain.sh");
    {
        QFile file(notExecutable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    // Three kinds of program that cannot start: a folder, a file without execute permission and a
    // path where nothing exists. Each must give one warning and leave the control at 20 x 20.
    for (const QString &program : {project->folder(), notExecutable, project->folder() + QStringLiteral("missing")}) {
        messages.reset();
        core::SettingsIni().writeString(kTemp, QStringLiteral("GifEditor"), program);
        QTest::mouseClick(window->btnEdit, Qt::LeftButton);
        const QStringList warnings = messages.texts(Kind::Warning);
        ASSERT_EQ(warnings.size(), 1) << program.toStdString();
        EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("Billedprogrammet kunne ikke startes:")));
        EXPECT_EQ(g1->size(), QSize(20, 20));
        QFile file(gifFile("G1S1"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }

    // The default picture editor flattens animations: a warning first, naming it.
    messages.reset();
    const QString bin = project->folder() + QStringLiteral("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    script("bin/kolourpaint", QStringLiteral("#!/bin/sh\n"));
    // Program lookup sees only this folder, so the default picture editor is the fake kolourpaint
    // whatever the machine has installed. The assertion that follows makes sure of it before the
    // test builds on it.
    test::ScopedProgramPath path({bin});
    ASSERT_EQ(core::DefaultPictureEditor(), bin + QStringLiteral("/kolourpaint"));
    core::SettingsIni().writeString(kTemp, QStringLiteral("GifEditor"), core::DefaultPictureEditor());
    QTest::mouseClick(window->btnEdit, Qt::LeftButton);
    // Only the first note is examined, as the warning has to come before anything else is said.
    const QStringList notes = messages.texts(Kind::Information);
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_TRUE(notes.first().startsWith(QStringLiteral("NB!! \"Gif\" animationer")));
    EXPECT_TRUE(notes.first().contains(QFileInfo(core::DefaultPictureEditor()).fileName()));

    // Outside edit mode only the message.
    messages.reset();
    // The GIF is still selected and the editor still set, so edit mode is the only thing that
    // holds the button back.
    form->setEditMode(false);
    QTest::mouseClick(window->btnEdit, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
}

TEST_F(GifWindow, WithNoPictureProgramInstalledEditSaysNoneIsChosenAndOpensTheChoice)
{
    const QString empty = project->folder() + QStringLiteral("no-programs");
    ASSERT_TRUE(QDir().mkpath(empty));
    // An empty folder as the whole search path means that no picture program can be found, even on
    // a machine that has one.
    test::ScopedProgramPath path({empty});
    QStringList shownDialogs;
    // Notes the class of each dialog and turns it down at once, so the choice opens but leaves the
    // settings as they were.
    editor::setModalRunner([&](QDialog *dialog) {
        shownDialogs << dialog->metaObject()->className();
        return int(QDialog::Rejected);
    });
    // Nothing stored, and a Paint stored on Windows, both stand for the default: here none.
    for (const char *stored : {static_cast<const char *>(nullptr), "C:\\WINDOWS\\system32\\mspaint.exe"}) {
        // A null pointer cannot be printed as text, so the first pass gets a name of its own in
        // the failure output.
        SCOPED_TRACE(stored ? stored : "nothing stored");
        messages.reset();
        shownDialogs.clear();
        // The null pass removes the key altogether, which is a different case from storing an
        // empty text.
        if (stored)
            core::SettingsIni().writeString(kTemp, QStringLiteral("GifEditor"), QLatin1String(stored));
        else
            core::SettingsIni().deleteKey(kTemp, QStringLiteral("GifEditor"));
        click(g1);
        window->show();
        QTest::mouseClick(window->btnEdit, Qt::LeftButton);
        EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Der er ikke valgt redigeringsprogram!!")});
        EXPECT_TRUE(messages.texts(Kind::Warning).isEmpty()) << "no attempt to start a program";
        // Exactly one dialog opens in each pass, and it is the editor choice. The class name from
        // Qt includes the namespaces.
        EXPECT_EQ(shownDialogs, QStringList{QStringLiteral("quorelle::editor::TfmEditor")});
        // The history is not emptied between the passes, so this covers both: without a program to
        // start, no undo step may be made.
        EXPECT_TRUE(undoTypes().isEmpty());
    }
}

TEST_F(GifWindow, StandardAndSaveLeaveNoGifEditorAndEditOpensTheChoice)
{
    // The machine's standard editor, whatever is installed: the desktop names none (its own
    // `xdg-mime` on the path) and kolourpaint is there.
    const QString bin = project->folder() + QStringLiteral("standard");
    ASSERT_TRUE(QDir().mkpath(bin));
    script("standard/xdg-mime", QStringLiteral("#!/bin/sh\nexit 1\n"));
    // The full path is kept because the picture editor field and the stored setting must both
    // match it exactly.
    const QString standard = script("standard/kolourpaint", QStringLiteral("#!/bin/sh\n"));
    test::ScopedProgramPath path({bin});
    QStringList shownDialogs;
    // Serves both openings of the choice. It presses the standard button, which leaves the GIF
    // field empty, then saves, and passes on the dialog's own result as the real modal loop would.
    editor::setModalRunner([&](QDialog *dialog) {
        shownDialogs << dialog->metaObject()->className();
        if (auto *choice = qobject_cast<editor::TfmEditor *>(dialog)) {
            EXPECT_EQ(choice->windowTitle(), QStringLiteral("ProgramValg"));
            EXPECT_EQ(choice->edPictureEditor->text(), standard);
            QTest::mouseClick(choice->btnDefault, Qt::LeftButton);
            EXPECT_TRUE(choice->edGifEditor->text().isEmpty());
            QTest::mouseClick(choice->btnSaveExit, Qt::LeftButton);
            return choice->result();
        }
        return int(QDialog::Rejected);
    });
    editor::ShowEditorChoice();
    EXPECT_EQ(core::SettingsIni().readString(kTemp, QStringLiteral("GifEditor"), QStringLiteral("<none>")), QString());
    EXPECT_EQ(core::SettingsIni().readString(kTemp, QStringLiteral("Billededitor"), QString()), standard);

    click(g1);
    window->show();
    QTest::mouseClick(window->btnEdit, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Der er ikke valgt redigeringsprogram!!")});
    // The first opening is the direct call above, the second comes from the edit button, which
    // finds the stored GIF editor empty and does not fall back on the picture editor.
    EXPECT_EQ(shownDialogs.size(), 2) << "the choice opens again";
    EXPECT_TRUE(undoTypes().isEmpty());
}

TEST_F(GifWindow, BrowsingStoresALaunchersProgramAndRefusesWhatCannotRun)
{
    // A runnable program, used both directly and as the target of the launcher below.
    const QString program = script("gif-editor", QStringLiteral("#!/bin/sh\n"));
    const QString launcher = project->folder() + QStringLiteral("Gif editor.desktop");
    {
        QFile file(launcher);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The Exec line has a quoted path, an option and the %f placeholder, and only the path may
        // end up in the field. The launcher's own file name contains a space as well.
        file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Gif editor\nExec=\"%1\" --new %f\n")
                       .arg(program)
                       .toUtf8());
    }
    const QString noExec = project->folder() + QStringLiteral("broken.desktop");
    {
        QFile file(noExec);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A launcher without an Exec line names no program, so there is nothing it can be resolved
        // to.
        file.write("[Desktop Entry]\nType=Application\nName=Broken\n");
    }
    const QString plain = project->folder() + QStringLiteral("notes.txt");
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("tekst");
    }
    // Only a path: no file is created there. Windows shortcuts get a message of their own, which
    // asks for the program file itself.
    const QString psp = project->folder() + QStringLiteral("Paint Shop Pro 7.lnk");

    const struct
    {
        // An empty stored text means that the choice is refused and the field keeps its old
        // content. A null message means that nothing may be said.
        QString chosen;
        QString stored; // empty: refused
        const char *message;
    } cases[] = {
        {launcher, program, nullptr},
        {program, program, nullptr},
        {psp, QString(), "Vælg programfilen direkte"},
        {noExec, QString(), "Filen er ikke et program, der kan startes"},
        {plain, QString(), "Filen er ikke et program, der kan startes"},
        {project->folder(), QString(), "Filen er ikke et program, der kan startes"},
    };
    for (const auto &c : cases) {
        messages.reset();
        // Set before the dialog opens, because the browse button asks for a file at once and is
        // given this path as the user's answer.
        messages.answerOpenFile(c.chosen);
        editor::setModalRunner([&](QDialog *dialog) {
            auto *choice = qobject_cast<editor::TfmEditor *>(dialog);
            if (!choice)
                return int(QDialog::Rejected);
            // A known text put in first, so a refusal can be seen as an unchanged field and not
            // confused with one that was emptied.
            choice->edGifEditor->setText(QStringLiteral("before"));
            QTest::mouseClick(choice->btnBrowseGif, Qt::LeftButton);
            EXPECT_EQ(choice->edGifEditor->text(), c.stored.isEmpty() ? QStringLiteral("before") : c.stored)
                << c.chosen.toStdString();
            // The choice is saved after a refusal too, so the setting must then hold "before" and
            // not the refused path.
            QTest::mouseClick(choice->btnSaveExit, Qt::LeftButton);
            return choice->result();
        });
        editor::ShowEditorChoice();
        EXPECT_EQ(core::SettingsIni().readString(kTemp, QStringLiteral("GifEditor"), QString()),
                  c.stored.isEmpty() ? QStringLiteral("before") : c.stored);
        // The file dialog is asked for once only, so a refused choice does not bring it up again.
        ASSERT_EQ(messages.texts(Kind::OpenFile).size(), 1);
        EXPECT_EQ(messages.shown().first().title, QStringLiteral("Find programmet eller en genvej til programmet"));
        // Compares the full list of information messages, so an accepted program must pass in
        // silence and a refused one must give its single text.
        EXPECT_EQ(messages.texts(Kind::Information),
                  c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.chosen.toStdString();
    }
    // The same lookup called directly, with null for the second argument, must give the program
    // behind the launcher.
    EXPECT_EQ(editor::BrowsedEditorProgram(launcher, nullptr), program);
}

} // namespace
