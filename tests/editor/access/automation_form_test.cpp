// The task-template window on the real main window: the template list and its panels, the
// shared symbols and sound effects, and the feedback timelines a template asks for, played
// in test mode on the test clock.

#include "editor/events/page_display_fixture.h"

#include "core/files/folders.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/project/timeline_store.h"
#include "core/text/ui_language.h"
#include "core/write_faults.h"
#include "editor/access/automation_form.h"
#include "editor/common/object_selection.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/timelines/timelines.h"
#include "editor/tools/tools_window.h"
#include "media/sound/event_sound_player.h"
#include "media/wav_file.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace quorelle::test {
namespace {

// Fixture for the tests of the template window. SetUp leaves page 1 on show, the window made but
// not yet shown, and both sound boxes naming real files. Tests that click in the list therefore
// call window->show() first, while those that call a handler directly can leave the window hidden.
// TearDown undoes what outlives a test: timers, hooks, the window and the language.
class AutomationWindow : public PageDisplay
{
protected:
    void SetUp() override
    {
        PageDisplay::SetUp();
        open();
        show(1);
        window = editor::fmAutomation();
        // Zero is the value for these tests;
        // TheGeneratorWritesThePagesTimelinesOnceAndReusesItsSymbols sets 500 so that a non-zero
        // value is run as well.
        window->FeedbackSettleMs = 0;
        // The window keeps the sound paths of the settings store it was made with.
        window->edRightSound->setText(soundFile("plop.wav"));
        // Both effects lie in `effekter`, so whatever lydFiles() finds was put in `lyd` by the
        // code under test or by the test itself.
        window->edWrongSound->setText(soundFile("piano.wav"));
    }

    void TearDown() override
    {
        // Timers go first, while the window and the page they may act on still exist.
        editor::FreeTimelineTimers();
        editor::setAutomationSoundChooser(nullptr);
        // The hook can hold a reference to a local of the test body, as `launched` in
        // ThePuzzleLauncherWantsAPicture, and that local is gone by now. Clearing it keeps a later
        // test from calling into it.
        editor::setAutomationPuzzleLauncher(nullptr);
        // Deleting null does nothing, so this also holds when no window exists. `window` dangles
        // from here on; the next test is a new fixture object and fetches its own in SetUp.
        delete editor::existingFmAutomation();
        // EnglishNamesChooseTheSamePanels switches the language for the whole program, and the
        // other tests compare Danish texts.
        core::setUILanguage(core::Language::Danish);
        PageDisplay::TearDown();
    }

    /// A short real wave in the data folder (outside `lyd`), as a chosen effect would be.
    QString soundFile(const char *name) const
    {
        return project->writeDataFile(QStringLiteral("effekter/") + QLatin1String(name), wavBytes(100));
    }

    // Picks a template the way a user does, with a mouse click on its entry, so the window must be
    // showing. The ASSERT leaves this helper but not the calling test, which goes on with the
    // former choice.
    void choose(const QString &entry)
    {
        const QList<QListWidgetItem *> items = window->ListBox1->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << entry.toStdString();
        // visualItemRect answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the list itself.
        const QRect at = window->ListBox1->visualItemRect(items.first());
        QTest::mouseClick(window->ListBox1->viewport(), Qt::LeftButton, {}, at.center());
    }

    // A missing key comes back as a null string, which compares equal to an empty one, so a
    // comparison with "" would not tell the two apart.
    QString key(const QString &section, const char *name) const
    {
        return form->ProjectIni().readString(section, QLatin1String(name), QString());
    }

    /// The page's picture objects marked with `marker`.
    QStringList marked(const char *marker) const
    {
        // The names keep the order of meObject(). An object without the marker key counts as
        // unmarked, and a name that does not start with B is left out whatever its keys say.
        QStringList names;
        for (const QString &name : form->meObject())
            if (name.startsWith(QLatin1Char('B')) && form->ProjectIni().readBool(name, QLatin1String(marker), false))
                names << name;
        return names;
    }

    // Without an argument this is the folder itself, with its closing slash. dataFolder() must end
    // in a slash too, since the parts are simply joined.
    QString lyd(const QString &file = QString()) const { return project->dataFolder() + QStringLiteral("lyd/") + file; }

    // Sorted by name with case counting, so capitals come first: "Wrong_5_E2.wav" stands before
    // "rightside.wav". Expected lists must be written in that order. A folder that does not exist
    // gives an empty list.
    QStringList lydFiles() const { return QDir(lyd()).entryList(QDir::Files, QDir::Name); }

    editor::TfmAutomation *window = nullptr;
};

TEST_F(AutomationWindow, IsMadeAtItsSizeAndReachedFromTheToolWindow)
{
    // The sizes below are pixels at 96 dots per inch; at another density they would mean nothing,
    // so the test stops here.
    ASSERT_EQ(form->PixelsPerInch(), 96);
    // At least its size at creation; the Close on its face may make it taller.
    EXPECT_EQ(window->width(), 609);
    EXPECT_GE(window->height(), 200);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->cbRightTimeline->isChecked() && window->cbWrongTimeline->isChecked() &&
                window->cbPointTimeline->isChecked());
    // isHidden() is asked because the window is not yet on screen: isVisible() would be false for
    // every child, whereas isHidden() is true just for those hidden in their own right.
    EXPECT_TRUE(window->cbRightTimeline->isHidden());

    editor::TTools1 *tools = editor::Tools1();
    ASSERT_NE(tools->btnAutomation, nullptr);
    QTest::mouseClick(tools->btnAutomation, Qt::LeftButton);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Auto-funktioner"));
    EXPECT_EQ(window->ListBox1->count(), 8);
    EXPECT_EQ(window->ListBox1->item(0)->text(), QStringLiteral("Klik og stav"));
    EXPECT_EQ(window->ListBox1->item(7)->text(), QStringLiteral("Udskær dele af billede"));
    EXPECT_TRUE(window->meInfo->toPlainText().startsWith(
        QStringLiteral("De automatiske funktioner er skabeloner, der udføres delvist automatisk.")));
    EXPECT_EQ(window->meInfo->textInteractionFlags(), Qt::NoTextInteraction) << "no caret and no selection";
    EXPECT_EQ(window->meInfo->palette().color(QPalette::Base), QColor(255, 255, 185));
    // Measured again because filling in and showing the window must not change its width.
    EXPECT_EQ(window->width(), 609);
    EXPECT_GE(window->height(), 200);
}

TEST_F(AutomationWindow, ChoosingATemplateShowsItsPanelAndKeepsTypedWords)
{
    window->show();
    ASSERT_FALSE(window->SpeedButton15->isHidden());
    choose(QStringLiteral("Klik og stav"));
    EXPECT_TRUE(window->pnlKlikStav->isVisible());
    // The panels that say "read more in the manual" keep the "?" that opens it.
    EXPECT_FALSE(window->SpeedButton15->isHidden());
    EXPECT_TRUE(window->meInfo->toPlainText().startsWith(
        QStringLiteral("Med \"Klik og stav\" kan man lave opgaver, hvor et ord eller en sætning skal staves.")));
    // QRect::bottom() is y + height - 1, so the + 1 gives the first row below the panel. The list
    // must end level with the panel: with a panel at y 100 and 50 high, bottom() is 149, and a
    // list at y 10 must be 140 high.
    EXPECT_EQ(window->ListBox1->height(), window->pnlKlikStav->geometry().bottom() + 1 - window->ListBox1->y());
    // The "?" stands 5 pixels below the help text and the panel 5 pixels below the "?", so the
    // three move together when the help text changes height.
    EXPECT_EQ(window->SpeedButton15->y(), window->meInfo->geometry().bottom() + 1 + 5);
    EXPECT_EQ(window->pnlKlikStav->y(), window->SpeedButton15->geometry().bottom() + 1 + 5);
    QTest::keyClicks(window->meClickWrite, QStringLiteral("hest"));

    // Choosing the template already chosen empties the help text but leaves the panel's fields
    // alone. Going to another template and back, as below, does the reverse: the words are cleared
    // and the help returns.
    choose(QStringLiteral("Klik og stav"));
    EXPECT_EQ(window->meClickWrite->toPlainText(), QStringLiteral("hest")) << "a second choice keeps the words";
    EXPECT_TRUE(window->meInfo->toPlainText().isEmpty());

    choose(QStringLiteral("Lyde"));
    EXPECT_TRUE(window->pnlTimelines->isVisible());
    EXPECT_FALSE(window->pnlKlikStav->isVisible());
    EXPECT_GE(window->height(), window->pnlTimelines->geometry().bottom()) << "the window grows with its panel";
    choose(QStringLiteral("Klik og stav"));
    EXPECT_TRUE(window->meClickWrite->toPlainText().isEmpty());
    EXPECT_FALSE(window->meInfo->toPlainText().isEmpty());

    // Another showing starts afresh, with its help.
    window->hide();
    window->show();
    EXPECT_FALSE(window->pnlKlikStav->isVisible());
    EXPECT_FALSE(window->SpeedButton15->isHidden());
}

TEST_F(AutomationWindow, EnglishNamesChooseTheSamePanels)
{
    // The window was made in SetUp under Danish, so its texts must follow a language change made
    // afterwards, not just the language at creation.
    core::setUILanguage(core::Language::English);
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Auto functions"));
    EXPECT_EQ(window->meInfo->toPlainText().section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("These automatic functions are templates, which will run partly automatically."));
    const struct
    {
        const char *entry;
        // A pointer to member, so that the table names the panel and the loop looks it up in the
        // current window.
        QFrame *editor::TfmAutomation::*panel;
        // Read only for rows whose panel is pnlExecute, which crosswords and jigsaw puzzles share;
        // it tells which of the two launchers must show.
        bool crossword;
        const char *firstLine;
    } cases[] = {
        {"Click and spell", &editor::TfmAutomation::pnlKlikStav, false,
         "With \"Click and spell\" you can create tasks where a word or phrase must be spelled."},
        {"Crosswords", &editor::TfmAutomation::pnlExecute, true, "Create crossword puzzles."},
        {"Jigsaw puzzle", &editor::TfmAutomation::pnlExecute, false, "Create jigsaw puzzle of a picture."},
        {"Sounds", &editor::TfmAutomation::pnlTimelines, false,
         "1. Here you can change the sound effects used in the function."},
        {"Extract parts of an image", &editor::TfmAutomation::pnlCutField, false,
         "This function allows multiple parts of an image to be extracted and inserted as separate images."},
    };
    // Empty until the first row with pnlExecute. Crosswords records its button's place, and the
    // jigsaw row is then compared with it.
    std::optional<QPoint> launcherPlace;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        choose(QLatin1String(c.entry));
        EXPECT_TRUE((window->*c.panel)->isVisible());
        EXPECT_EQ(window->meInfo->toPlainText().section(QLatin1Char('\n'), 0, 0), QLatin1String(c.firstLine));
        if (window->*c.panel == window->pnlExecute) {
            EXPECT_EQ(window->btnCrossword->isVisible(), c.crossword);
            EXPECT_EQ(window->btnPuzzle->isVisible(), !c.crossword);
            // The one launcher shown stands where the other stood.
            const QPoint place = (c.crossword ? window->btnCrossword : window->btnPuzzle)->pos();
            if (launcherPlace)
                EXPECT_EQ(place, *launcherPlace);
            launcherPlace = place;
        }
    }
    EXPECT_EQ(window->Label23->text(), QStringLiteral("Change all \"right\" - sound effects in the project"));
}

TEST_F(AutomationWindow, ThePuzzleLauncherWantsAPicture)
{
    int launched = 0;
    editor::setAutomationPuzzleLauncher([&launched] { ++launched; });
    window->show();
    choose(QStringLiteral("Puslespil"));
    // Nothing is selected yet, so the click must end in the message, with the window still open
    // and the launcher not called.
    QTest::mouseClick(window->btnPuzzle, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Klik først på et billede")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(launched, 0);

    // With two of the three boxes off, the run makes the right timeline alone, which gives the
    // page one picture object to select.
    window->cbWrongTimeline->setChecked(false);
    window->cbPointTimeline->setChecked(false);
    window->lbAddRightWrongTimelinesDblClick();
    ASSERT_EQ(marked("imgRight").size(), 1);
    selectObject(marked("imgRight").first().toLatin1().constData());
    window->show();
    choose(QStringLiteral("Puslespil"));
    QTest::mouseClick(window->btnPuzzle, Qt::LeftButton);
    EXPECT_EQ(launched, 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(AutomationWindow, TheGeneratorWritesThePagesTimelinesOnceAndReusesItsSymbols)
{
    // The page already names a timeline. The run must keep it and append its own three, each
    // ending in the page number: "Mine_1 Right_1 Wrong_1 Point_1".
    form->ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("TimelineStr"), QStringLiteral("Mine_1"));
    // Same base name as the sound about to be written but another extension. Simply copying the
    // wave would leave both files in the folder.
    project->writeDataFile(QStringLiteral("lyd/Right_1_E2.mp3"), "old right");
    window->FeedbackSettleMs = 500;
    window->lbAddRightWrongTimelinesDblClick();

    // Read from the project file and not through the form, which shows that the run has saved its
    // work.
    const core::IniDocument onDisk(project->projectFile());
    EXPECT_EQ(onDisk.readString(QStringLiteral("Side1"), QStringLiteral("TimelineStr"), QString()),
              QStringLiteral("Mine_1 Right_1 Wrong_1 Point_1"));
    const QStringList right = marked("imgRight");
    const QStringList wrong = marked("imgWrong");
    ASSERT_EQ(right.size(), 1);
    ASSERT_EQ(wrong.size(), 1);
    EXPECT_EQ(key(right.first(), "top"), QStringLiteral("30"));
    // Centred across the page with whole-number division, so an odd remainder puts the symbol half
    // a pixel to the left.
    EXPECT_EQ(key(right.first(), "left"), QString::number((form->width() - window->rightSymbol().width()) / 2));
    EXPECT_TRUE(form->ProjectIni().readBool(right.first(), QStringLiteral("Locked"), false));
    EXPECT_FALSE(form->ProjectIni().readBool(right.first(), QStringLiteral("VisObjekt"), true));
    // Event E0 of the right and wrong timelines names the symbol object and E2 the sound. The
    // point timeline has no symbol, and its sound is E1, as the file names below show.
    EXPECT_EQ(key(QStringLiteral("Right_1_E0"), "TimelineInfo"), right.first());
    EXPECT_EQ(key(QStringLiteral("Wrong_1_E0"), "TimelineInfo"), wrong.first());
    EXPECT_EQ(key(QStringLiteral("Right_1_E2"), "TimelineInfo"), QStringLiteral("plop.wav - 0 sec"));
    EXPECT_EQ(lydFiles(), (QStringList{QStringLiteral("Point_1_E1.wav"), QStringLiteral("Right_1_E2.wav"),
                                       QStringLiteral("Wrong_1_E2.wav")}))
        << "the old right sound in another format is replaced";
    EXPECT_EQ(fileBytes(lyd(QStringLiteral("Wrong_1_E2.wav"))), fileBytes(window->edWrongSound->text()));

    window->lbAddRightWrongTimelinesDblClick();
    EXPECT_EQ(marked("imgRight"), right) << "a second run reuses the symbols";
    EXPECT_EQ(marked("imgWrong"), wrong);

    // The author deletes the right symbol; the next run makes it again.
    form->setMeSelectList({right.first()});
    editor::Tools1()->btnSletClick(false);
    ASSERT_TRUE(marked("imgRight").isEmpty());
    window->lbAddRightWrongTimelinesDblClick();
    EXPECT_EQ(marked("imgRight").size(), 1);
    // The wrong symbol keeps its object name, so the run replaced the missing symbol and nothing
    // else.
    EXPECT_EQ(marked("imgWrong"), wrong);
    // Covers all three runs, since the messages are not reset between them.
    EXPECT_TRUE(messages.texts(Kind::Warning).isEmpty()) << messages.texts(Kind::Warning).join('\n').toStdString();
}

TEST_F(AutomationWindow, PointOnlyMakesNoSymbolsAndAMissingSoundIsNamed)
{
    window->cbRightTimeline->setChecked(false);
    window->cbWrongTimeline->setChecked(false);
    const QString gone = project->dataFolder() + QStringLiteral("effekter/gone.wav");
    // This path leads to plop.wav, which SetUp has written, so it is refused for its ".." and not
    // because the file is missing. The third path in the loop exists too, but is a folder.
    const QString climbing = project->dataFolder() + QStringLiteral("effekter/../effekter/plop.wav");
    for (const QString &bad : {gone, climbing, project->dataFolder() + QStringLiteral("effekter")}) {
        SCOPED_TRACE(bad.toStdString());
        // Each round expects exactly one warning, so those of the round before must go.
        messages.reset();
        window->edRightSound->setText(bad);
        window->lbAddRightWrongTimelinesDblClick();
        EXPECT_EQ(messages.texts(Kind::Warning), QStringList{QStringLiteral("Lydeffekten findes ikke: ") + bad});
        EXPECT_TRUE(lydFiles().isEmpty()) << "nothing is copied";
        // The timeline is made although its sound is not, and stays a single entry after the
        // second and third runs. The warning names edRightSound's path with the right timeline
        // switched off: the point timeline takes its sound from that box.
        EXPECT_EQ(key(QStringLiteral("Side1"), "TimelineStr"), QStringLiteral("Point_1"));
        EXPECT_EQ(key(QStringLiteral("Point_1"), "Eventstr"), QStringLiteral("E0 E1 "));
        EXPECT_EQ(key(QStringLiteral("Point_1_E1"), "EType"), QStringLiteral("etSound"));
    }
    EXPECT_TRUE(marked("imgRight").isEmpty());
    EXPECT_TRUE(marked("imgWrong").isEmpty());
}

TEST_F(AutomationWindow, ANewSymbolIsStoredAt43PixelsAndUsedByTheNextRun)
{
    window->show();
    choose(QStringLiteral("Lyde"));
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(QColor(20, 40, 200));
    const QString picture = project->dataFolder() + QStringLiteral("effekter/flag.png");
    QDir().mkpath(QFileInfo(picture).absolutePath());
    ASSERT_TRUE(wide.save(picture));
    messages.answerOpenFile(picture);
    QTest::mouseDClick(window->imgRight, Qt::LeftButton);

    const QString stored = core::GetDataFolder() + QStringLiteral("symboler/succes.png");
    // The 200 x 100 picture is brought to a height of 43 in proportion: 200 * 43 / 100 = 86 wide.
    EXPECT_EQ(QImage(stored).size(), QSize(86, 43));
    EXPECT_EQ(window->imgRight->pixmap().size(), QSize(86, 43));

    // A file that is no picture leaves the symbol as it was.
    const QString notPicture = project->writeDataFile(QStringLiteral("effekter/notes.png"), "no picture");
    messages.answerOpenFile(notPicture);
    QTest::mouseDClick(window->imgRight, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Warning),
              QStringList{QStringLiteral("Billedet kunne ikke indlæses: ") + notPicture});
    EXPECT_EQ(window->rightSymbol().width(), 86);
    // An answer without a value stands for a cancelled dialog. The wrong symbol must then keep its
    // 43 x 43 size.
    messages.answerOpenFile(std::nullopt);
    QTest::mouseDClick(window->imgWrong, Qt::LeftButton);
    EXPECT_EQ(QSize(window->wrongSymbol().width(), window->wrongSymbol().height()), QSize(43, 43)) << "a cancelled dialog changes nothing";

    window->lbAddRightWrongTimelinesDblClick();
    const QStringList right = marked("imgRight");
    ASSERT_EQ(right.size(), 1);
    EXPECT_EQ(key(right.first(), "width"), QStringLiteral("86"));
    EXPECT_EQ(key(right.first(), "left"), QString::number((form->width() - 86) / 2));
    // The symbol is stored under core::GetDataFolder(), so it is removed here to keep later runs
    // from picking up the 86 pixel picture.
    QFile::remove(stored);
}

TEST_F(AutomationWindow, SoundBoxesPlayChooseAndStoreTheirSound)
{
    window->show();
    choose(QStringLiteral("Lyde"));
    const QString chosen = soundFile("ding.wav");
    // Captures the path by value, because the hook stays set until it is replaced below.
    editor::setAutomationSoundChooser([chosen] { return std::optional<QString>(chosen); });
    QTest::mouseClick(window->btnWrongSound, Qt::LeftButton);
    EXPECT_EQ(window->edWrongSound->text(), chosen);
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("edWrongSound"), QString()), chosen);
    // The default "-" comes back, so the key was never written: choosing the wrong sound stores
    // that one alone, and setText in SetUp stores nothing.
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("edRightSound"), QStringLiteral("-")),
              QStringLiteral("-"));
    editor::setAutomationSoundChooser([] { return std::optional<QString>(); });
    QTest::mouseDClick(window->edWrongSound, Qt::LeftButton);
    EXPECT_EQ(window->edWrongSound->text(), chosen) << "a cancelled browser changes nothing";

    // A single click plays the sound, while the double click above opened the browser.
    QTest::mouseClick(window->edWrongSound, Qt::LeftButton);
    ASSERT_NE(form->MediaPlayer1(), nullptr);
    EXPECT_EQ(form->MediaPlayer1()->fileName(), chosen);

    // No object is selected, so the command stops at its message.
    QTest::mouseClick(window->Label15, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Vælg mindst 2 objekter med lyd")});
}

TEST_F(AutomationWindow, ChangingAllRightSoundsReplacesOnlyTheTimelinesOwnSounds)
{
    // Four files to tell apart: the right and point sounds must both follow the right effect, the
    // wrong sound must not, and rightside.wav only resembles a timeline's sound by its first
    // letters.
    project->writeDataFile(QStringLiteral("lyd/Right_5_E2.wav"), "right");
    project->writeDataFile(QStringLiteral("lyd/rightside.wav"), "author's own");
    project->writeDataFile(QStringLiteral("lyd/Point_5_E1.wav"), "point");
    project->writeDataFile(QStringLiteral("lyd/Wrong_5_E2.wav"), "wrong");
    window->edRightSound->setText(project->writeDataFile(QStringLiteral("effekter/new.mp3"), "new mp3"));
    window->show();
    choose(QStringLiteral("Lyde"));
    QTest::mouseClick(window->Label23, Qt::LeftButton);

    // The replaced files take the new effect's extension and the .wav files of the same base name
    // are gone, so no timeline is left with two sounds.
    EXPECT_EQ(lydFiles(), (QStringList{QStringLiteral("Point_5_E1.mp3"), QStringLiteral("Right_5_E2.mp3"),
                                       QStringLiteral("Wrong_5_E2.wav"), QStringLiteral("rightside.wav")}));
    EXPECT_EQ(fileBytes(lyd(QStringLiteral("Right_5_E2.mp3"))), QByteArray("new mp3"));
    EXPECT_EQ(fileBytes(lyd(QStringLiteral("rightside.wav"))), QByteArray("author's own"));
    EXPECT_TRUE(messages.texts(Kind::Warning).isEmpty());

    // A sound path that names no file copies nothing.
    window->edWrongSound->setText(project->dataFolder() + QStringLiteral("lyd"));
    QTest::mouseClick(window->Label24, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Warning),
              QStringList{QStringLiteral("Lydeffekten findes ikke: ") + project->dataFolder() + QStringLiteral("lyd")});
    EXPECT_EQ(fileBytes(lyd(QStringLiteral("Wrong_5_E2.wav"))), QByteArray("wrong"));
}

TEST_F(AutomationWindow, AReadOnlySoundFolderKeepsEveryOldSoundAndSaysSo)
{
    project->writeDataFile(QStringLiteral("lyd/Right_5_E2.wav"), "right");
    project->writeDataFile(QStringLiteral("lyd/Point_5_E1.wav"), "point");
    window->edRightSound->setText(project->writeDataFile(QStringLiteral("effekter/new.mp3"), "new mp3"));
    // Write permission is missing for the owner as well, since an ordinary user running the tests
    // owns these folders.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // When root runs the tests, file access is checked as another user, who must be able to pass
    // through these folders and read new.mp3. Otherwise the replacement would fail for a reason
    // other than the locked `lyd`.
    for (const QString &folder : {project->folder(), project->dataFolder(), project->dataFolder() + "effekter"})
        QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner);
    // Without write permission on the folder no file in it can be created, renamed or removed,
    // whatever the files' own permissions are.
    QFile::setPermissions(lyd(), readOnly);
    {
        FilePermissionsApply permissions;
        if (!permissions.active()) {
            // GTEST_SKIP returns from the test, so the line after the block is not reached and the
            // folder must be made writable here for the clean-up.
            QFile::setPermissions(lyd(), readOnly | QFileDevice::WriteOwner);
            GTEST_SKIP() << "file permissions cannot be made to apply here";
        }
        // Called directly, so the file work happens on this thread, the one whose file access was
        // switched.
        window->Label23Click();
    }
    QFile::setPermissions(lyd(), readOnly | QFileDevice::WriteOwner);
    EXPECT_EQ(lydFiles(), (QStringList{QStringLiteral("Point_5_E1.wav"), QStringLiteral("Right_5_E2.wav")}));
    EXPECT_EQ(fileBytes(lyd(QStringLiteral("Right_5_E2.wav"))), QByteArray("right"));
    // One message lists both sounds, by base name without extension, in place of a warning for
    // each file.
    EXPECT_EQ(messages.texts(Kind::Warning),
              QStringList{QStringLiteral("Disse lydfiler kunne ikke erstattes: Point_5_E1, Right_5_E2")});
}

// Adds the step from editing to test mode. The tests first let the generator write the timelines
// in edit mode, then call startTestMode(), then start a timeline by name and move the test clock
// on.
class FeedbackInTestMode : public AutomationWindow
{
protected:
    // A name that belongs to no widget reads as not visible, so a check for a hidden object needs
    // a matching check that it shows at some point.
    bool visible(const QString &name) const
    {
        const QWidget *object = form->findChild<QWidget *>(name);
        return object && object->isVisible();
    }

    // The page is shown last, so that it is built in test mode and with no memory of an earlier
    // visit.
    void startTestMode()
    {
        form->setEditMode(false);
        editor::ClearVisitedPages();
        show(1);
    }
};

TEST_F(FeedbackInTestMode, TheRightTimelineFlashesTheSymbolAndPlaysItsSound)
{
    window->lbAddRightWrongTimelinesDblClick();
    const QString right = marked("imgRight").value(0);
    const QString wrong = marked("imgWrong").value(0);
    startTestMode();
    // The generator stores the symbol with VisObjekt off, so it must be hidden until its timeline
    // runs.
    ASSERT_FALSE(visible(right));
    editor::StartTimeline(QStringLiteral("Right_1"));
    pass(40);
    EXPECT_TRUE(visible(right));
    EXPECT_EQ(QFileInfo(form->MediaPlayer1()->fileName()).fileName(), QStringLiteral("Right_1_E2.wav"));
    // The clock now stands at 40 + 1280 = 1320 and the symbol still shows; the next 40 bring it to
    // 1360, by which time it must be gone.
    pass(1280);
    EXPECT_TRUE(visible(right));
    pass(40);
    EXPECT_FALSE(visible(right));

    editor::StartTimeline(QStringLiteral("Wrong_1"));
    pass(40);
    EXPECT_TRUE(visible(wrong));
    EXPECT_EQ(QFileInfo(form->MediaPlayer1()->fileName()).fileName(), QStringLiteral("Wrong_1_E2.wav"));
    // Here the clock reaches 40 + 1300 = 1340 after the start, and the wrong symbol must already
    // be hidden.
    pass(1300);
    EXPECT_FALSE(visible(wrong));
    EXPECT_EQ(form->CurrentPage(), 1);
}

TEST_F(FeedbackInTestMode, ThePointTimelineTurnsToTheNextPage)
{
    const struct
    {
        const char *variant;
        core::FeedbackVariant value;
        // `before` is the time at which page 1 must still be showing, `after` the further time by
        // which page 2 must be. Normal turns between 1320 and 1360; for memory, 0 skips the first
        // check and the page must turn within 40.
        int before;
        int after;
    } cases[] = {
        {"normal", core::FeedbackVariant::Normal, 1320, 40},
        {"memory", core::FeedbackVariant::Memory, 0, 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.variant);
        // The previous round ended in test mode on page 2, so edit mode and page 1 are restored
        // before the generator runs again. That run must also replace the timing of the Point_1
        // already there.
        form->setEditMode(true);
        show(1);
        window->lbAddRightWrongTimelinesDblClick(c.value);
        startTestMode();
        editor::StartTimeline(QStringLiteral("Point_1"));
        if (c.before) {
            pass(c.before);
            EXPECT_EQ(form->CurrentPage(), 1);
        }
        pass(c.after);
        EXPECT_EQ(form->CurrentPage(), 2);
        // Stops what the round left running and lets 500 pass, so that no late event turns the
        // page during the next round.
        editor::FreeTimelineTimers();
        pass(500);
    }
}

} // namespace
} // namespace quorelle::test
