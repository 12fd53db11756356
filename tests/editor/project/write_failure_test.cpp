// The editor writes the project on every command: when the drive goes (a pulled stick, a
// folder gone), the author is told at once, once, and nothing done meanwhile is lost when the
// drive is back, nor by leaving the project while it is away. Run through the tool window's
// "Indsæt figur" and "Afslut" on the real main window.

#include "controls/objects/rich_edit_with_links.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/text/rtf/rich_text_file.h"
#include "editor/common/files/save_project_as.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/tool_window_fixture.h"
#include "editor/tools/tools_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

const QString kGoneReason = QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?");
const QString kOfferSaveAs = QStringLiteral("Vil du gemme projektet et andet sted med \"Gem som\"?");
const QString kGoOnUnsaved = QStringLiteral("Vil du fortsætte uden at gemme? De seneste ændringer går tabt.");

const char *kPages = R"([Side3]
Objstr=K1S3
[K1S3]
left=10
top=20
width=120
height=40
Caption=Første
[Side5]
Objstr=T1S5
[T1S5]
left=10
top=100
width=300
height=100
Readonly=0
)";

class WriteFailure : public test::ToolWindowFixture
{
protected:
    WriteFailure()
        : ToolWindowFixture(test::PagesThreeAndFiveProject(kPages), {3, 5})
    {
        openEditor();
        messages.reset();
    }

    /// "Indsæt figur" clicked; the shape it made.
    QString insertShape()
    {
        const QStringList before = form->meObject();
        QTest::mouseClick(tools->btnShape, Qt::LeftButton);
        for (const QString &name : form->meObject())
            if (!before.contains(name))
                return name;
        return QString();
    }
    /// The warnings shown, once the command that met a failure has returned.
    QStringList warnings()
    {
        QCoreApplication::processEvents();
        return messages.texts(Kind::Warning);
    }
    /// The project's folder taken away and a file put in its place, as a drive gone.
    void pullTheDrive()
    {
        ASSERT_TRUE(QDir().rename(folder, away));
        QFile stand(folder);
        ASSERT_TRUE(stand.open(QIODevice::WriteOnly));
    }
    void putTheDriveBack()
    {
        ASSERT_TRUE(QFile::remove(folder));
        ASSERT_TRUE(QDir().rename(away, folder));
    }
    // A test that stopped at a failed assertion leaves nothing taken away behind it.
    ~WriteFailure() override
    {
        if (QFileInfo(away).isDir()) {
            QFile::remove(folder);
            QDir().rename(away, folder);
        }
    }

    const QString folder = QDir::cleanPath(project->folder());
    const QString away = folder + QStringLiteral("-borte");
};

} // namespace

TEST_F(WriteFailure, TheAuthorIsToldOnceAndTheNextWriteHoldsEveryChange)
{
    pullTheDrive();
    const QString first = insertShape();
    ASSERT_FALSE(first.isEmpty());
    QStringList told = warnings();
    ASSERT_EQ(told.size(), 1) << "a failed write is told once the command has returned";
    EXPECT_TRUE(told.first().contains(QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?")))
        << told.first().toStdString();
    // With the drive gone "Gem som" could only copy a hollow project: it is not offered.
    EXPECT_FALSE(told.first().contains(QStringLiteral("\"Gem som\""))) << told.first().toStdString();
    EXPECT_TRUE(form->ProjectIni().sectionExists(first)) << "the document in memory keeps the change";

    const QString second = insertShape();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(warnings().size(), 1) << "one message for the spell, not one a command";

    putTheDriveBack();
    const QString third = insertShape();
    ASSERT_FALSE(third.isEmpty());
    EXPECT_EQ(warnings().size(), 1);
    const core::IniDocument onDisk(project->projectFile());
    for (const QString &shape : {first, second, third})
        EXPECT_TRUE(onDisk.sectionExists(shape)) << shape.toStdString() << " is in the file";
    EXPECT_TRUE(onDisk.readString(QStringLiteral("Side3"), QStringLiteral("Objstr"), QString()).contains(first));

    // A new spell is told again.
    pullTheDrive();
    insertShape();
    EXPECT_EQ(warnings().size(), 2);
    putTheDriveBack();
}

// While a write is pending, leaving the project says it is not saved and why, and offers going
// on without saving or staying ("Gem som" not, while the drive is gone); on every road out: the
// tool window's "Filer" -> "Afslut", the window's close box, the desktop's request to end, and
// opening another project. Staying leaves everything as it was.
TEST_F(WriteFailure, LeavingWhileAWriteIsPendingSaysTheProjectIsNotSaved)
{
    pullTheDrive();
    const QString shape = insertShape();
    ASSERT_EQ(warnings().size(), 1);
    test::TestProject another(QStringLiteral("[Side1]\n"), QStringLiteral("Anden"));

    const struct
    {
        const char *road;
        std::function<void()> leave;
    } roads[] = {
        {"Filer, Afslut", [&] { tools->Afslut1->trigger(); }},
        {"the close box", [&] { form->close(); }},
        {"the desktop ends the session", [&] { form->ConfirmQuit(false); }},
        {"opening another project", [&] { editor::OpenProject(another.projectFile(), -1); }},
    };
    for (const auto &r : roads) {
        SCOPED_TRACE(r.road);
        messages.reset();
        messages.answerQuestion(false); // not without saving: stay
        r.leave();
        const auto asked = messages.shown();
        ASSERT_EQ(messages.texts(Kind::Question).size(), 1);
        const QString first = messages.texts(Kind::Question).first();
        EXPECT_TRUE(first.startsWith(QStringLiteral("Projektet \"Prove\" er ikke gemt.\n") + kGoneReason))
            << first.toStdString();
        EXPECT_FALSE(first.contains(kOfferSaveAs)) << first.toStdString();
        EXPECT_TRUE(first.endsWith(kGoOnUnsaved)) << first.toStdString();
        EXPECT_EQ(asked.constLast().title, QStringLiteral("Projektet er ikke gemt"));
        EXPECT_FALSE(form->Closing());
        EXPECT_EQ(form->ProjectName(), QStringLiteral("Prove"));
        EXPECT_TRUE(form->ProjectIni().sectionExists(shape));
    }

    // Going on without saving ends the program; nothing more is asked or told.
    messages.reset();
    messages.answerQuestion(true);
    QSignalSpy finished(form.get(), &editor::TMainForm::shutdownFinished);
    tools->Afslut1->trigger();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(form->Closing());
    EXPECT_TRUE(warnings().isEmpty());
    putTheDriveBack();
}

// "Gem som" once the drive is back, before a command has written again, saves what the author
// made while it was gone: the copy takes the project file still waiting to be written.
TEST_F(WriteFailure, SaveAsOnceTheDriveIsBackSavesWhatTheOldDriveWouldNotTake)
{
    pullTheDrive();
    const QString shape = insertShape();
    ASSERT_FALSE(shape.isEmpty());
    putTheDriveBack();
    const QTemporaryDir elsewhere;
    messages.reset();
    editor::SaveProjectAs(elsewhere.filePath(QStringLiteral("Reddet.qtb")));
    const core::IniDocument saved(elsewhere.filePath(QStringLiteral("Reddet/Reddet.qtb")));
    EXPECT_TRUE(saved.sectionExists(shape)) << "the copy holds the shape made while the drive was gone";
    EXPECT_TRUE(saved.readString(QStringLiteral("Side3"), QStringLiteral("Objstr"), QString()).contains(shape));
    EXPECT_EQ(form->ProjectName(), QStringLiteral("Reddet"));
}

// The copy "Gem som" makes takes the data files the old drive would not take too: a text field
// made while the drive was gone has no file there to be copied, only its write kept pending.
TEST_F(WriteFailure, SaveAsOnceTheDriveIsBackTakesTheDataFilesTheOldDriveWouldNotTake)
{
    pullTheDrive();
    const QStringList before = form->meObject();
    QTest::mouseClick(tools->btnMemo, Qt::LeftButton);
    QString field;
    for (const QString &name : form->meObject())
        if (!before.contains(name))
            field = name;
    ASSERT_FALSE(field.isEmpty());
    const QString text = QStringLiteral("tekster/") + field + QStringLiteral(".txt");
    const std::optional<QByteArray> pending = core::PendingContent(project->dataFolder() + text);
    ASSERT_TRUE(pending) << "the field's text is waiting to be written";
    putTheDriveBack();

    const QTemporaryDir elsewhere;
    messages.reset();
    editor::SaveProjectAs(elsewhere.filePath(QStringLiteral("Reddet.qtb")));
    const QString copied = elsewhere.filePath(QStringLiteral("Reddet/Reddet/")) + text;
    ASSERT_TRUE(QFile::exists(copied)) << "the field's text is in the copy";
    QFile file(copied);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), *pending);
    EXPECT_TRUE(core::IniDocument(elsewhere.filePath(QStringLiteral("Reddet/Reddet.qtb"))).sectionExists(field));
}

TEST_F(WriteFailure, RoomBackBeforeQuittingLeavesOnlyTheUsualQuestion)
{
    pullTheDrive();
    const QString shape = insertShape();
    putTheDriveBack();
    messages.reset();
    messages.answerQuestion(false);
    form->close();
    ASSERT_EQ(messages.texts(Kind::Question).size(), 1);
    EXPECT_TRUE(messages.texts(Kind::Question).first().startsWith(QStringLiteral("Vil du lukke programmet? ")));
    EXPECT_TRUE(core::IniDocument(project->projectFile()).sectionExists(shape)) << "written before asking";
}

// A page shown while the drive is out: its text field's file cannot be read, so the field is
// unread, not empty. It takes no typing ("a", an arrow), nothing of it is written or left
// pending, so the next command once the drive is back writes nothing over the text, and the
// page shown again shows the real text.
TEST_F(WriteFailure, APageShownWhileTheDriveIsOutLosesNoText)
{
    const QByteArray text = "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs28 Det her er Mathilde}";
    const QString textFile = project->dataFolder() + QStringLiteral("tekster/T1S5.txt");
    project->writeDataFile(QStringLiteral("tekster/T1S5.txt"), text);
    ASSERT_EQ(form->CurrentPage(), 3);
    const auto bytes = [&] {
        QFile file(textFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    const auto shownField = [&] { return form->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T1S5")); };

    pullTheDrive();
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    ASSERT_EQ(form->CurrentPage(), 5);
    controls::TRichEditWithLinks *field = shownField();
    ASSERT_TRUE(field);
    EXPECT_TRUE(core::isUnreadText(field->document()));
    EXPECT_TRUE(field->isReadOnly()) << "a text that could not be read takes no typing";
    QTest::mouseClick(field->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::keyClick(field, Qt::Key_A);
    QTest::keyClick(field, Qt::Key_Right);
    QCoreApplication::processEvents();
    EXPECT_TRUE(field->isReadOnly()) << "selecting the field for its properties leaves it so";
    EXPECT_TRUE(field->toPlainText().isEmpty());
    EXPECT_FALSE(core::PendingContent(textFile)) << "nothing of the field waits to be written";

    putTheDriveBack();
    ASSERT_FALSE(insertShape().isEmpty()) << "a command, which makes every pending write";
    EXPECT_EQ(bytes(), text);

    QTest::keyClick(form.get(), Qt::Key_PageUp);
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    ASSERT_EQ(form->CurrentPage(), 5);
    field = shownField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Det her er Mathilde"));
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_EQ(bytes(), text) << "showing the page writes nothing";
}
