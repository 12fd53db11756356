// The memory-pairs and image-cutting panels of the task-template window on the real main
// window: commands run by clicks on their lines and buttons, the keys and files the project
// gets, the pieces cut from a picture file, and a memory page played in test mode.

#include "task_template_fixture.h"

#include "controls/objects/zel_button.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/access/memory_form.h"
#include "editor/access/pairs_cut_templates.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/timelines/timelines.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/object_writers.h"
#include "editor/png_bytes.h"
#include "media/wav_file.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace quorelle::test {
namespace {

/// A picture file 800 x 600 of four coloured quarters; `alpha`: the left half see-through.
QByteArray quarterPicture(bool alpha = false)
{
    // RGB32 carries no alpha channel, so a pixel's alpha of 0 would be lost in it; the see-through
    // variant needs ARGB32.
    QImage image(800, 600, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // The lower half adds 2 to the index and the right half adds 1. Pixel (500, 100) gives
            // 0 + 1, green; pixel (500, 400) gives 2 + 1, yellow. Later colour checks rely on this
            // layout: red and green on top, blue and yellow below.
            QColor c = colours[(y >= 300 ? 2 : 0) + (x >= 400 ? 1 : 0)];
            if (alpha && x < 400)
                c.setAlpha(0);
            image.setPixelColor(x, y, c);
        }
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so the array has to outlive it, and it holds the
    // whole PNG as soon as save() returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Base of the tests here. SetUp builds one page with cards and a picture, opens the template
// window and keeps pointers to its two panels. A test then selects objects, clicks a line or
// button and compares the page before and after, in the live object list, in the project keys or
// in the files of the data folder.
class PairsCutTemplates : public PageDisplay
{
protected:
    void SetUp() override
    {
        // The base set-up and open() come first, because everything below works through `form` and
        // `project`.
        PageDisplay::SetUp();
        open();
        // Page 1: K1S1 ("Videre"), four buttons K2S1 ... K5S1 and the picture B1S1, shown at
        // (300, 200) 400 x 300 from its 800 x 600 file: half its file size.
        core::IniDocument &ini = form->ProjectIni();
        // The buttons stand 130 apart and are 120 wide, from left 20 for K2S1 to left 410 for
        // K5S1. Their top of 560 is below the picture, which ends at 200 + 300 = 500, so a click
        // on a card or on the picture never meets the other.
        for (int k = 2; k <= 5; ++k) {
            const QString name = QStringLiteral("K%1S1").arg(k);
            ini.writeInteger(name, QStringLiteral("left"), 20 + 130 * (k - 2));
            ini.writeInteger(name, QStringLiteral("top"), 560);
            ini.writeInteger(name, QStringLiteral("width"), 120);
            ini.writeInteger(name, QStringLiteral("height"), 60);
            ini.writeString(name, QStringLiteral("Caption"), QStringLiteral("Kort %1").arg(k));
        }
        // Only the section and the file are made here; the picture joins the page through the
        // Objstr list below.
        writePicture(QStringLiteral("B1S1"), quarterPicture());
        ini.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"),
                        QStringLiteral("K1S1 K2S1 K3S1 K4S1 K5S1 B1S1"));
        // The page is shown once its keys, its object list and the picture file are all in place,
        // since showing it is what turns them into controls.
        show(1);
        window = editor::fmAutomation();
        window->FeedbackSettleMs = 0;
        // The path that writeDataFile returns goes straight into the edit field. Both sounds have
        // the same bytes, so a comparison of contents shows that a sound was copied but not which
        // of the two it was.
        window->edRightSound->setText(project->writeDataFile(QStringLiteral("effekter/plop.wav"), wavBytes(100)));
        window->edWrongSound->setText(project->writeDataFile(QStringLiteral("effekter/piano.wav"), wavBytes(100)));
        pairs = window->MemoryPairs;
        cut = window->CutField;
        pairs->TemplateWaitMs = 0;
        cut->TemplateWaitMs = 0;
    }

    void TearDown() override
    {
        // The timers go before the windows, and the base tear-down with the form comes last.
        // Either window may never have been made in a test; its pointer is then null and the
        // delete does nothing.
        editor::FreeTimelineTimers();
        delete editor::existingFmMemory();
        delete editor::existingFmAutomation();
        // The language is global to the process, so a test that switched to English would
        // otherwise change the messages the next test expects.
        core::setUILanguage(core::Language::Danish);
        PageDisplay::TearDown();
    }

    // Writes the keys and the file of a picture at the one fixed place. It overwrites what was
    // there and does not reload the page, so a caller that changes a picture already on the page
    // has to call show(1) afterwards.
    void writePicture(const QString &name, const QByteArray &bytes, const QString &extension = QStringLiteral(".png"))
    {
        core::IniDocument &ini = form->ProjectIni();
        ini.writeInteger(name, QStringLiteral("left"), 300);
        ini.writeInteger(name, QStringLiteral("top"), 200);
        ini.writeInteger(name, QStringLiteral("width"), 400);
        ini.writeInteger(name, QStringLiteral("height"), 300);
        ini.writeString(name, QStringLiteral("fileext"), extension);
        project->writeDataFile(QStringLiteral("billeder/") + name + extension, bytes);
    }

    void choose(const char *entry) { chooseTemplate(window, entry); }

    void clickLine(QWidget *line) { clickTemplateLine(line); }

    QString key(const QString &section, const char *name) const
    {
        return form->ProjectIni().readString(section, QLatin1String(name), QStringLiteral("<none>"));
    }
    bool has(const QString &section, const char *name) const
    {
        return form->ProjectIni().valueExists(section, QLatin1String(name));
    }
    // Null when the form has no such child; the tests use this to see that an object has left the
    // page.
    QWidget *control(const QString &name) const { return form->findChild<QWidget *>(name); }
    bool visible(const QString &name) const
    {
        const QWidget *object = control(name);
        return object && object->isVisible();
    }
    // The page's objects as stored in the project, in their stored order. This is a second view
    // beside form->meObject(), the live list; a removal has to show in both.
    QStringList pageObjects() const
    {
        return key(QStringLiteral("Side1"), "Objstr").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    /// Objects of the page that the command made: names not on the page before.
    QStringList newObjects(const QStringList &before) const
    {
        // The names keep the order of the live list, so in a test with several fields the result
        // at index i can be matched to field i.
        QStringList made;
        for (const QString &name : form->meObject())
            if (!before.contains(name))
                made << name;
        return made;
    }

    /// Selects the picture as a click on it does, then adds a cut field through the panel's
    /// line and places it at `rect`.
    QString addField(const QRect &rect, bool selectPicture = true)
    {
        // Both the selected object and the selection list are set, because a real click changes
        // both and the commands look at more than one of them.
        if (selectPicture) {
            editor::SelectObjectByName(QStringLiteral("B1S1"));
            form->setMeSelectList({QStringLiteral("B1S1")});
        }
        // The name of the new field is chosen by the command, so it is found by comparing the page
        // before and after the click.
        const QStringList before = form->meObject();
        QTest::mouseClick(cut->lbAddCutField, Qt::LeftButton, {}, QPoint(3, 3));
        const QStringList made = newObjects(before);
        // Anything but exactly one new object gives an empty name. Callers that depend on the
        // field assert that the name is not empty.
        if (made.size() != 1)
            return QString();
        // setGeometry moves only the control. The keys are written after it so that the project
        // holds the new place too, and not the one the command gave the field.
        control(made.first())->setGeometry(rect);
        editor::WriteShapeObjectKeys(control(made.first()));
        return made.first();
    }

    /// The author clicks the picture before "Udfør".
    void executeOnPicture()
    {
        // Needed after addField, because a new field becomes the only selected object, and a
        // selection of one field is refused as a source for the cut.
        editor::SelectObjectByName(QStringLiteral("B1S1"));
        form->setMeSelectList({QStringLiteral("B1S1")});
        QTest::mouseClick(cut->SpeedButton9, Qt::LeftButton);
    }

    QImage storedPicture(const QString &name) const
    {
        // A file that is missing or unreadable gives a null image of size 0 x 0, so a size check
        // fails cleanly before any pixel is read.
        return QImage(form->DataFolder() + QStringLiteral("billeder/") + name + QStringLiteral(".png"));
    }

    void startTestMode()
    {
        // Edit mode is switched off before the page is shown again, so that the page comes up in
        // its playing state.
        form->setEditMode(false);
        editor::ClearVisitedPages();
        show(1);
    }

    // None of these pointers owns anything. TearDown deletes the window, and the two panels belong
    // to it.
    editor::TfmAutomation *window = nullptr;
    editor::TMemoryPairsPanel *pairs = nullptr;
    editor::TCutFieldPanel *cut = nullptr;
};

TEST_F(PairsCutTemplates, BothPanelsShowTheirCaptionsInEitherLanguage)
{
    choose("Memoryspil");
    // Choosing an entry shows its panel and hides the one before; the second choice below checks
    // both halves of that.
    EXPECT_TRUE(window->pnlMemory->isVisible());
    EXPECT_EQ(pairs->lbAssignMemoryValues->text(), QStringLiteral("Tildel \"Memory\" - værdier"));
    EXPECT_EQ(pairs->Label27->text(), QStringLiteral("Giv samme værdi"));
    EXPECT_EQ(pairs->Button3->text(), QStringLiteral("Åben vinduet: \"Memory\""));
    choose("Udskær dele af billede");
    EXPECT_TRUE(window->pnlCutField->isVisible());
    EXPECT_FALSE(window->pnlMemory->isVisible());
    EXPECT_EQ(cut->lbAddCutField->text(), QStringLiteral("Indsæt udskæringsfelt"));
    EXPECT_EQ(cut->SpeedButton12->toolTip(), QStringLiteral("Indsæt udskæringsfelt"));
    EXPECT_EQ(cut->SpeedButton9->text(), QStringLiteral("Udfør"));
    EXPECT_EQ(cut->cbLock->text(), QStringLiteral("Lås billeder"));
    EXPECT_EQ(cut->cbRemoveOriginal->text(), QStringLiteral("Fjern original"));
    EXPECT_EQ(cut->cbAdd2Buttons->text(), QStringLiteral("Indsæt i knapper"));
    // Lock and remove start checked and buttons unchecked. The cutting tests that set no box
    // depend on these defaults.
    EXPECT_TRUE(cut->cbLock->isChecked());
    EXPECT_TRUE(cut->cbRemoveOriginal->isChecked());
    EXPECT_FALSE(cut->cbAdd2Buttons->isChecked());
    EXPECT_GE(window->height(), window->pnlCutField->geometry().bottom()) << "the window grows with the panel";

    // The window is hidden before the language changes and shown after it, so the test proves that
    // captions are renewed when the window appears, not at the moment of the switch.
    window->hide();
    core::setUILanguage(core::Language::English);
    window->show();
    EXPECT_EQ(pairs->lbAssignMemoryValues->text(), QStringLiteral("Assign Memory values"));
    EXPECT_EQ(pairs->Label27->text(), QStringLiteral("Assign the same values"));
    EXPECT_EQ(pairs->Button3->text(), QStringLiteral("Open \"Memory\" dialog box"));
    EXPECT_EQ(cut->lbAddCutField->text(), QStringLiteral("Add a cutting field"));
    EXPECT_EQ(cut->SpeedButton9->text(), QStringLiteral("Execute"));
    EXPECT_EQ(cut->cbLock->text(), QStringLiteral("Lock images"));
    EXPECT_EQ(cut->cbRemoveOriginal->text(), QStringLiteral("Remove original"));
    EXPECT_EQ(cut->cbAdd2Buttons->text(), QStringLiteral("Add as buttons"));
}

// Memory pairs.

TEST_F(PairsCutTemplates, FourSelectedObjectsBecomeTwoPairsOnAnOpenCardPage)
{
    choose("Memoryspil");
    // The order of this list makes the pairs: the first two names share value 1 as A and B, the
    // next two share value 2.
    form->setMeSelectList({QStringLiteral("K2S1"), QStringLiteral("K3S1"), QStringLiteral("K4S1"),
                           QStringLiteral("K5S1")});
    clickLine(pairs->lbAssignMemoryValues);

    const std::pair<const char *, const char *> expected[] = {{"1", "A"}, {"1", "B"}, {"2", "A"}, {"2", "B"}};
    // The file is read into a document of its own. Checks through form->ProjectIni() would also
    // pass for keys that were set in memory but never saved.
    const core::IniDocument onDisk(project->projectFile());
    for (int k = 2; k <= 5; ++k) {
        const QString name = QStringLiteral("K%1S1").arg(k);
        EXPECT_EQ(onDisk.readString(name, QStringLiteral("MemValue"), QString()), QLatin1String(expected[k - 2].first));
        EXPECT_EQ(onDisk.readString(name, QStringLiteral("MemAorB"), QString()), QLatin1String(expected[k - 2].second));
    }
    const QString page = QStringLiteral("Side1");
    EXPECT_EQ(onDisk.readString(page, QStringLiteral("MemoryPage"), QString()), QStringLiteral("1"));
    EXPECT_EQ(onDisk.readString(page, QStringLiteral("MemoryOpenCards"), QString()), QStringLiteral("1"));
    EXPECT_EQ(onDisk.readString(page, QStringLiteral("BlendMemoryCards"), QString()), QStringLiteral("2"));
    EXPECT_EQ(onDisk.readString(page, QStringLiteral("MemoryDelay"), QString()), QStringLiteral("1500"));
    EXPECT_EQ(onDisk.readString(page, QStringLiteral("StartTimelineMemory"), QString()), QStringLiteral("Point_1"));
    EXPECT_EQ(onDisk.readString(page, QStringLiteral("StartTimelineMemoryR"), QString()), QStringLiteral("Right_1"));
    EXPECT_EQ(onDisk.readString(page, QStringLiteral("StartTimelineMemoryW"), QString()), QStringLiteral("Wrong_1"));
    // The timelines are listed in the order right, wrong, point.
    EXPECT_EQ(onDisk.readString(page, QStringLiteral("TimelineStr"), QString()), QStringLiteral("Right_1 Wrong_1 Point_1"));
    // The memory variant: no sound events, the pairs' sound is the game's own.
    EXPECT_EQ(onDisk.readString(QStringLiteral("Right_1"), QStringLiteral("Eventstr"), QString()),
              QStringLiteral("E0 E1 E3"));
    EXPECT_EQ(onDisk.readString(QStringLiteral("Point_1_E0"), QStringLiteral("Left"), QString()), QStringLiteral("1"));
    // The bytes match the sound named in the window's right-sound field, so the file was copied
    // into the project unchanged.
    EXPECT_EQ(fileBytes(form->DataFolder() + QStringLiteral("lyd/1MR.wav")), wavBytes(100));
    EXPECT_FALSE(QFile::exists(form->DataFolder() + QStringLiteral("lyd/Right_1_E2.wav")));
    // An even number of objects leaves nothing to report.
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(PairsCutTemplates, OutsideEditModeNothingHappensAndNothingIsSaid)
{
    choose("Memoryspil");
    form->setMeSelectList({QStringLiteral("K2S1"), QStringLiteral("K3S1")});
    // Read while still in edit mode, so the comparison at the end covers the whole project file
    // and not just the two keys checked by name.
    const QByteArray before = fileBytes(project->projectFile());
    form->setEditMode(false);
    clickLine(pairs->lbAssignMemoryValues);
    EXPECT_FALSE(has(QStringLiteral("K2S1"), "MemValue"));
    EXPECT_FALSE(has(QStringLiteral("Side1"), "MemoryPage"));
    EXPECT_FALSE(QFile::exists(form->DataFolder() + QStringLiteral("lyd/1MR.wav")));
    EXPECT_EQ(fileBytes(project->projectFile()), before);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(PairsCutTemplates, EmptySelectionStillMakesTheMemoryPageAndKeepsAnOwnPairSound)
{
    // The page has its own right-pair sound: another extension beside it would change
    // which one plays.
    const QByteArray own = wavBytes(300);
    // The bytes differ from the window's own sounds, made with 100, so an overwrite would be seen.
    // That they are WAV bytes under an .mp3 name does not matter, as only the contents are
    // compared.
    project->writeDataFile(QStringLiteral("lyd/1MR.mp3"), own);
    choose("Memoryspil");
    // With no objects there are no values to give out, yet the page keys and the three timelines
    // are still made.
    form->setMeSelectList({});
    clickLine(pairs->lbAssignMemoryValues);
    EXPECT_EQ(key(QStringLiteral("Side1"), "MemoryPage"), QStringLiteral("1"));
    EXPECT_EQ(key(QStringLiteral("Side1"), "TimelineStr"), QStringLiteral("Right_1 Wrong_1 Point_1"));
    EXPECT_EQ(fileBytes(form->DataFolder() + QStringLiteral("lyd/1MR.mp3")), own);
    EXPECT_FALSE(QFile::exists(form->DataFolder() + QStringLiteral("lyd/1MR.wav")));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(PairsCutTemplates, FiveObjectsLeaveTheLastWithoutValueAndSaySo)
{
    // An old value is planted on the object that will be left over. The command has to remove it;
    // leaving it alone would keep a card with a value and no partner.
    form->ProjectIni().writeInteger(QStringLiteral("K1S1"), QStringLiteral("MemValue"), 4);
    choose("Memoryspil");
    // K1S1 is first on the page but last in the selection, which shows that the selection's order
    // decides who is left over.
    form->setMeSelectList({QStringLiteral("K2S1"), QStringLiteral("K3S1"), QStringLiteral("K4S1"),
                           QStringLiteral("K5S1"), QStringLiteral("K1S1")});
    clickLine(pairs->lbAssignMemoryValues);
    // The fourth object is the second half of the second pair, so its value is 2.
    EXPECT_EQ(key(QStringLiteral("K5S1"), "MemValue"), QStringLiteral("2"));
    EXPECT_FALSE(has(QStringLiteral("K1S1"), "MemValue"));
    EXPECT_FALSE(has(QStringLiteral("K1S1"), "MemAorB"));
    const QStringList said = messages.texts(Kind::Information);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("Det sidste objekt fik ingen memoryværdi (ulige antal)")))
        << said.first().toStdString();

    // Without the reset the Danish message from the first run would still be counted below.
    messages.reset();
    core::setUILanguage(core::Language::English);
    // Three objects are the smallest odd number that still makes a pair.
    form->setMeSelectList({QStringLiteral("K2S1"), QStringLiteral("K3S1"), QStringLiteral("K1S1")});
    clickLine(pairs->lbAssignMemoryValues);
    ASSERT_EQ(messages.texts(Kind::Information).size(), 1);
    EXPECT_TRUE(messages.texts(Kind::Information).first().startsWith(
        QStringLiteral("The last object got no memory value (odd number)")));
}

TEST_F(PairsCutTemplates, MemoryButtonShowsTheMemoryWindowAndClosesThisOne)
{
    choose("Memoryspil");
    QTest::mouseClick(pairs->Button3, Qt::LeftButton);
    // The memory window does not exist until something asks for it, so a non-null pointer shows
    // that the button opened it.
    ASSERT_NE(editor::existingFmMemory(), nullptr);
    EXPECT_TRUE(editor::existingFmMemory()->isVisible());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PairsCutTemplates, SameValueLineLeavesTheSelectionToTheMemoryWindow)
{
    choose("Memoryspil");
    const QStringList selection{QStringLiteral("K2S1"), QStringLiteral("K3S1")};
    core::IniDocument &ini = form->ProjectIni();
    // The two values differ, so a copy can be seen. The 4 also tells a copied value from a newly
    // numbered one, which would start at 1.
    ini.writeInteger(QStringLiteral("K2S1"), QStringLiteral("MemValue"), 4);
    ini.writeInteger(QStringLiteral("K3S1"), QStringLiteral("MemValue"), 2);
    form->setMeSelectList(selection);
    clickLine(pairs->Label27);
    ASSERT_NE(editor::existingFmMemory(), nullptr) << "the memory window's command ran";
    EXPECT_EQ(form->meSelectList(), selection);
    // The first selected card's value goes to every selected card.
    EXPECT_EQ(ini.readInteger(QStringLiteral("K3S1"), QStringLiteral("MemValue"), 0), 4);
    // Unlike the button that opens the memory window, this line leaves the template window open.
    EXPECT_TRUE(window->isVisible());
}

// Adds nothing to the fixture; its name gives the test-mode run a suite of its own in the test
// report.
class PairsCutInTestMode : public PairsCutTemplates
{
};

TEST_F(PairsCutInTestMode, MemoryPagePlaysWithItsFeedbackAndTurnsWhenAllPairsAreFound)
{
    choose("Memoryspil");
    form->setMeSelectList({QStringLiteral("K2S1"), QStringLiteral("K3S1"), QStringLiteral("K4S1"),
                           QStringLiteral("K5S1")});
    // The values are given out before test mode starts, because the command does nothing outside
    // edit mode.
    clickLine(pairs->lbAssignMemoryValues);
    // The symbols' object names are looked up while the page is still in edit mode; an empty
    // result means that the command put no such symbol on the page.
    const QString right = editor::FindSymbolPicture(QStringLiteral("imgRight"));
    const QString wrong = editor::FindSymbolPicture(QStringLiteral("imgWrong"));
    ASSERT_FALSE(right.isEmpty());
    ASSERT_FALSE(wrong.isEmpty());
    window->hide();

    startTestMode();
    ASSERT_TRUE(visible(QStringLiteral("K2S1")));
    // The symbol is on the page but has to start hidden, or the counters below would prove
    // nothing.
    ASSERT_FALSE(visible(right));
    // The pair's delay runs inside the click: the symbols come and go before it returns.
    ShowCounter rightShown(control(right));
    ShowCounter wrongShown(control(wrong));
    // Each click is followed by pass(100) before anything is checked, so that work left over from
    // the click can finish.
    auto clickCard = [this](const char *name) {
        QTest::mouseClick(control(QLatin1String(name)), Qt::LeftButton, {}, QPoint(5, 5));
        pass(100);
    };
    // K2S1 holds 1 A and K4S1 holds 2 A: the values differ, so this pair is wrong.
    clickCard("K2S1");
    clickCard("K4S1");
    EXPECT_GE(wrongShown.count, 1) << "a wrong pair shows the wrong symbol";
    EXPECT_EQ(rightShown.count, 0);
    EXPECT_TRUE(visible(QStringLiteral("K4S1"))) << "open cards stay";
    EXPECT_EQ(form->CurrentPage(), 1);

    // K2S1 and K3S1 are 1 A and 1 B, a right pair. K2S1 can be used again because the wrong pair
    // left it on the page.
    clickCard("K2S1");
    clickCard("K3S1");
    EXPECT_GE(rightShown.count, 1) << "a right pair shows the right symbol";
    EXPECT_FALSE(visible(QStringLiteral("K2S1")));
    EXPECT_FALSE(visible(QStringLiteral("K3S1")));
    // The pair with value 2 is still on the page, so a first right pair must not turn it.
    EXPECT_EQ(form->CurrentPage(), 1);

    // With the first pair gone, these two are the last cards. Finding them completes the page.
    clickCard("K4S1");
    clickCard("K5S1");
    pass(200);
    EXPECT_EQ(form->CurrentPage(), 2) << "the last pair turns the page at once";
}

// Cut fields.

TEST_F(PairsCutTemplates, NewCutFieldLiesOnThePictureSelectedWithItsLook)
{
    choose("Udskær dele af billede");
    editor::SelectObjectByName(QStringLiteral("B1S1"));
    // The picture is the selected object while the selection list is empty, so the command has to
    // find it without help from the list.
    form->setMeSelectList({});
    const QStringList before = form->meObject();
    QTest::mouseClick(cut->SpeedButton12, Qt::LeftButton);
    const QStringList made = newObjects(before);
    ASSERT_EQ(made.size(), 1);
    const QString field = made.first();
    // The field starts 10 right of and 10 below the picture's corner: (300, 200) becomes (310,
    // 210).
    EXPECT_EQ(control(field)->geometry(), QRect(310, 210, 100, 100));
    // The window remembers the picture the field was put on. The second field below depends on
    // this.
    EXPECT_EQ(window->CutSourceImage.data(), control(QStringLiteral("B1S1")));
    // The new field replaces the picture in the selection, so the picture has to be chosen again
    // before the cut.
    EXPECT_EQ(form->meSelectList(), QStringList{field});
    const core::IniDocument onDisk(project->projectFile());
    const std::pair<const char *, const char *> keys[] = {{"CutShape", "1"}, {"SurfaceType", "0"}, {"PColor", "255"},
                                                          {"OLWidth", "3"},  {"AShape", "1"},      {"left", "310"},
                                                          {"top", "210"}};
    for (const auto &[name, value] : keys)
        EXPECT_EQ(onDisk.readString(field, QLatin1String(name), QString()), QLatin1String(value)) << name;
    // Red and 3 wide on the page, the picture seen through it.
    const QImage look = control(field)->grab().toImage();
    // x = 1 lies inside the 3 wide left edge and y = 50 is halfway down, so this pixel belongs to
    // the frame and not to the picture behind it.
    EXPECT_EQ(look.pixelColor(1, 50), QColor(Qt::red));

    // A second field with nothing selected still goes onto the remembered picture.
    editor::ClearSelection();
    const QStringList before2 = form->meObject();
    QTest::mouseClick(cut->lbAddCutField, Qt::LeftButton, {}, QPoint(3, 3));
    const QStringList second = newObjects(before2);
    ASSERT_EQ(second.size(), 1);
    // The place comes from the picture alone; the field already lying there does not push the next
    // one aside.
    EXPECT_EQ(control(second.first())->pos(), QPoint(310, 210));
}

TEST_F(PairsCutTemplates, HalfSizePictureGivesDoubleSizedPieceFromTheFileCorner)
{
    choose("Udskær dele af billede");
    // The field starts at the picture's own corner, so the piece has to start at (0, 0) in the
    // file. The picture is shown at half size, so 100 x 100 on the page covers 200 x 200 in the
    // file.
    const QString field = addField(QRect(300, 200, 100, 100));
    ASSERT_FALSE(field.isEmpty());
    const QStringList before = form->meObject();
    executeOnPicture();
    EXPECT_TRUE(messages.shown().isEmpty());

    QStringList pieces;
    for (const QString &name : form->meObject())
        if (!before.contains(name))
            pieces << name;
    ASSERT_EQ(pieces.size(), 1);
    const QString piece = pieces.first();
    // The piece takes the field's place and size on the page, although its file holds twice as
    // many pixels each way.
    EXPECT_EQ(control(piece)->geometry(), QRect(300, 200, 100, 100));
    const QImage stored = storedPicture(piece);
    ASSERT_EQ(stored.size(), QSize(200, 200));
    // Both corners of the piece are checked. File pixels (0, 0) and (199, 199) lie in the red
    // quarter, which ends at 399 across and 299 down.
    EXPECT_EQ(stored.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(stored.pixelColor(199, 199), QColor(Qt::red));
    EXPECT_EQ(key(piece, "Locked"), QStringLiteral("1"));
    EXPECT_EQ(key(piece, "fileext"), QStringLiteral(".png"));
    // The field and the picture leave the page; their sections stay.
    EXPECT_EQ(pageObjects(), QStringList({QStringLiteral("K1S1"), QStringLiteral("K2S1"), QStringLiteral("K3S1"),
                                          QStringLiteral("K4S1"), QStringLiteral("K5S1"), piece}));
    EXPECT_FALSE(control(field));
    EXPECT_FALSE(control(QStringLiteral("B1S1")));
    EXPECT_TRUE(has(QStringLiteral("B1S1"), "fileext"));
    // Removing the original takes it off the page only; its file stays in the data folder.
    EXPECT_TRUE(QFile::exists(form->DataFolder() + QStringLiteral("billeder/B1S1.png")));
    // The remembered picture is dropped with its control, so a later cut cannot work on an object
    // that has gone.
    EXPECT_EQ(window->CutSourceImage.data(), nullptr);
}

TEST_F(PairsCutTemplates, ThreeFieldsBecomeThreePicturesOrThreeButtonsCarryingTheirPieces)
{
    // The second round runs on the same page, where the first one has removed B1S1 and left three
    // pieces.
    for (const bool buttons : {false, true}) {
        SCOPED_TRACE(buttons ? "buttons" : "pictures");
        if (buttons) {
            // A fresh picture on a fresh page state.
            writePicture(QStringLiteral("B1S1"), quarterPicture());
            // The shorter list drops the pieces of the first round and K2S1 to K5S1, and puts the
            // picture back. It takes effect at the show(1) below.
            form->ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"),
                                           QStringLiteral("K1S1 B1S1"));
            show(1);
        }
        choose("Udskær dele af billede");
        cut->cbAdd2Buttons->setChecked(buttons);
        // The lock is set opposite to the buttons box, so the Locked key is expected in the
        // picture round only.
        cut->cbLock->setChecked(!buttons);
        // Top-left, top-right and bottom-right quarters.
        const QRect fields[] = {{300, 200, 100, 100}, {600, 200, 100, 100}, {600, 400, 100, 100}};
        // The third field starts (300, 200) inside the picture, which is (600, 400) in the file.
        // Its 200 x 200 piece runs to (799, 599) and is yellow throughout. The second starts at
        // (600, 0) and is green.
        const QColor colours[] = {Qt::red, Qt::green, Qt::yellow};
        for (const QRect &rect : fields)
            ASSERT_FALSE(addField(rect).isEmpty());
        const QStringList before = form->meObject();
        executeOnPicture();
        const QStringList made = newObjects(before);
        ASSERT_EQ(made.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QString &piece = made[i];
            // Pieces made as buttons get names with K; in the picture round no name may begin with
            // it.
            EXPECT_EQ(piece.startsWith(QLatin1Char('K')), buttons) << piece.toStdString();
            EXPECT_EQ(control(piece)->geometry(), fields[i]);
            EXPECT_EQ(has(piece, "Locked"), !buttons);
            const QImage stored = storedPicture(piece);
            ASSERT_EQ(stored.size(), QSize(200, 200)) << piece.toStdString();
            // The middle of the 200 x 200 piece, well away from its edges.
            EXPECT_EQ(stored.pixelColor(100, 100), colours[i]);
            if (buttons) {
                auto *button = qobject_cast<controls::TZelbutton *>(control(piece));
                ASSERT_NE(button, nullptr);
                EXPECT_TRUE(has(piece, "Imgwidth"));
                // Only the hue is compared at the middle of the 100 x 100 button, so lighter or
                // darker drawing by the button does not fail the test.
                EXPECT_EQ(button->grab().toImage().pixelColor(50, 50).hue(), colours[i].hue());
            }
        }
        for (const QString &name : form->meObject()) {
            EXPECT_FALSE(name.startsWith(QLatin1Char('Q'))) << "every field left the page";
            EXPECT_NE(name, QStringLiteral("B1S1"));
        }
        EXPECT_TRUE(messages.shown().isEmpty());
    }
}

TEST_F(PairsCutTemplates, OneFieldAsTheSelectionIsNoPictureUntilThePictureIsChosenAgain)
{
    choose("Udskær dele af billede");
    const QString field = addField(QRect(300, 200, 100, 100));
    // The author clicked the new field last: it is the selection list's one name.
    form->setMeSelectList({field});
    const QStringList before = form->meObject();
    QTest::mouseClick(cut->SpeedButton9, Qt::LeftButton);
    // The remembered picture does not stand in here: a field as the one selected object leads to
    // the request for a picture.
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Klik først på et billede")});
    EXPECT_EQ(form->meObject(), before);
    EXPECT_TRUE(control(field));

    messages.reset();
    // The refused cut left the field in place, so choosing the picture is enough to carry on
    // without drawing the field again.
    executeOnPicture();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(newObjects(before).size(), 1);
    EXPECT_FALSE(control(field));
}

TEST_F(PairsCutTemplates, HotspotsAndFieldsOffThePictureMakeNoPiece)
{
    choose("Udskær dele af billede");
    // This field lies fully on the picture, 50 in from its left and top. In the file that is 100
    // to 299 both ways.
    const QString inside = addField(QRect(350, 250, 100, 100));
    // The picture ends at x = 700, so the left 50 of this field's 100 lie on it. Doubled, that
    // gives a piece 100 wide and 200 high.
    const QString half = addField(QRect(650, 200, 100, 100));
    // Right of the picture's edge at 700 and above its top at 200, so they share no pixel.
    const QString outside = addField(QRect(900, 50, 50, 50));
    const QString flat = addField(QRect(400, 300, 10, 100));
    // Sized to nothing on the page (the writers store at least 1).
    control(flat)->resize(0, 100);
    // A hotspot marked as a field by hand is no shape: nothing is cut from it.
    const QString hotspot = addField(QRect(300, 200, 100, 100));
    form->ProjectIni().writeBool(hotspot, QStringLiteral("AShape"), false);
    // Taken after all five fields are on the page, so only pieces count as new objects.
    const QStringList before = form->meObject();
    executeOnPicture();
    const QStringList made = newObjects(before);
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(storedPicture(made[0]).size(), QSize(200, 200));
    // Only the half on the picture is cut; the piece keeps the field's place.
    EXPECT_EQ(storedPicture(made[1]).size(), QSize(100, 200));
    // File columns 700 to 799 of the top half are green.
    EXPECT_EQ(storedPicture(made[1]).pixelColor(50, 50), QColor(Qt::green));
    const QStringList said = messages.texts(Kind::Information);
    // One message names every field that lay off the picture or had no size. The hotspot is not in
    // it, since it is skipped before its place matters.
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().contains(outside) && said.first().contains(flat)) << said.first().toStdString();
    EXPECT_FALSE(said.first().contains(hotspot));
    // Each of the five leaves the page, with or without a piece.
    for (const QString &name : {inside, half, outside, flat, hotspot})
        EXPECT_FALSE(control(name)) << name.toStdString() << " left the page";
}

TEST_F(PairsCutTemplates, TransparentPictureGivesTransparentPieces)
{
    writePicture(QStringLiteral("B1S1"), quarterPicture(true));
    // The page was loaded with the opaque picture in SetUp, so it has to be shown again to take in
    // the new file.
    show(1);
    choose("Udskær dele af billede");
    addField(QRect(300, 200, 100, 100));
    addField(QRect(600, 200, 100, 100));
    const QStringList before = form->meObject();
    executeOnPicture();
    const QStringList made = newObjects(before);
    ASSERT_EQ(made.size(), 2);
    const QImage clear = storedPicture(made[0]);
    // Without an alpha channel every pixel would read as opaque; this tells a lost channel from a
    // wrong pixel.
    ASSERT_TRUE(clear.hasAlphaChannel());
    // Only the alpha is compared, because the colour of a fully transparent pixel cannot be seen.
    EXPECT_EQ(clear.pixelColor(10, 10).alpha(), 0);
    // This piece starts at (600, 0) in the file, in the opaque right half, so its colour and full
    // alpha both have to survive.
    EXPECT_EQ(storedPicture(made[1]).pixelColor(10, 10), QColor(Qt::green));
}

TEST_F(PairsCutTemplates, KeepingTheOriginalLeavesThePictureOnThePage)
{
    choose("Udskær dele af billede");
    cut->cbRemoveOriginal->setChecked(false);
    const QString field = addField(QRect(300, 200, 100, 100));
    executeOnPicture();
    EXPECT_TRUE(visible(QStringLiteral("B1S1")));
    EXPECT_TRUE(pageObjects().contains(QStringLiteral("B1S1")));
    // The box decides about the picture alone; the field is used up by the cut in either case.
    EXPECT_FALSE(pageObjects().contains(field));
}

TEST_F(PairsCutTemplates, PictureGoneBeforeTheCutIsAskedForAgain)
{
    choose("Udskær dele af billede");
    struct Case
    {
        const char *what;
        // Takes away the remembered picture's control after a field has been laid on it.
        std::function<void()> loseIt;
    };
    const Case cases[] = {
        {"deleted", [] { editor::RemovePageObject(QStringLiteral("B1S1")); }},
        {"page left and shown again",
         [this] {
             // Leaving the page and coming back builds its controls anew. A picture with the same
             // name is then a different control, and the old choice must not pass to it.
             show(2);
             show(1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.reset();
        show(1);
        addField(QRect(300, 200, 100, 100));
        c.loseIt();
        // With nothing selected in either way, the remembered picture would be the only possible
        // source, and it has gone.
        editor::ClearSelection();
        form->setMeSelectList({});
        const QStringList before = form->meObject();
        QTest::mouseClick(cut->SpeedButton9, Qt::LeftButton);
        EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Klik først på et billede")});
        EXPECT_EQ(form->meObject(), before);
    }
}

TEST_F(PairsCutTemplates, PictureFileThatCannotBeReadIsNamedAndNothingIsCut)
{
    struct Case
    {
        const char *what;
        const char *extension;
        QByteArray bytes;
    };
    // The first case has bytes that are no picture under a normal name. The other two have good
    // picture bytes, so their failure comes from the extension in the key and not from the
    // contents.
    const Case cases[] = {
        {"no picture", ".png", QByteArray("this is no picture")},
        {"an extension that climbs out", "../x", quarterPicture()},
        {"an extension with a slash", ".exe/", quarterPicture()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.reset();
        // The key is changed before show(1), so the page and the command both meet the bad
        // extension.
        form->ProjectIni().writeString(QStringLiteral("B1S1"), QStringLiteral("fileext"), QLatin1String(c.extension));
        if (QLatin1String(c.extension) == QLatin1String(".png"))
            project->writeDataFile(QStringLiteral("billeder/B1S1.png"), c.bytes);
        else
            project->writeDataFile(QStringLiteral("x.png"), c.bytes);
        show(1);
        choose("Udskær dele af billede");
        // A field can still be laid on a picture whose file cannot be read; the fault is reported
        // only when the cut runs.
        addField(QRect(300, 200, 100, 100));
        const QStringList before = form->meObject();
        executeOnPicture();
        const QStringList warnings = messages.texts(Kind::Warning);
        // The failure is a warning, where a missing choice of picture is only an information
        // message.
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("Billedet kunne ikke indlæses: ")))
            << warnings.first().toStdString();
        EXPECT_EQ(form->meObject(), before) << "nothing cut, nothing removed";
    }
}

} // namespace
} // namespace quorelle::test

namespace quorelle::test {
namespace {

TEST_F(PairsCutTemplates, APieceThatCannotBeStoredLeavesThePageAsItWas)
{
    choose("Udskær dele af billede");
    // In button mode the button is made before its picture is written, so a failed write leaves
    // something to undo.
    cut->cbAdd2Buttons->setChecked(true);
    const QRect fields[] = {{300, 200, 100, 100}, {600, 200, 100, 100}, {600, 400, 100, 100}};
    for (const QRect &rect : fields)
        ASSERT_FALSE(addField(rect).isEmpty());
    const QStringList before = form->meObject();
    // Both copies are taken with the three fields already in place: that is the state the failed
    // cut has to return to.
    const QByteArray file = fileBytes(project->projectFile());
    // A piece's picture cannot be written once its button is made: folders have the names
    // the new buttons' pictures would take, from where this run's button counter stands.
    QStringList blocked;
    // The counter runs on across tests, so the names cannot be fixed in advance. Sixty numbers
    // from its present value are covered, and free names among them are blocked.
    const int first = core::objectNameCounters().buttonCounter();
    for (int i = first; i < first + 60; ++i) {
        const QString name = QStringLiteral("K%1S1").arg(i);
        const QString picture = form->DataFolder() + QStringLiteral("billeder/") + name + QStringLiteral(".png");
        // A name on the page or with a picture already there is passed over, so `blocked` lists
        // only names that had neither before the cut.
        if (before.contains(name) || QFileInfo::exists(picture))
            continue;
        // mkpath makes a folder called, for example, K9S1.png. A file cannot be written over a
        // folder, so storing the piece fails on every platform without changing access rights.
        ASSERT_TRUE(QDir().mkpath(picture));
        blocked << name;
    }
    executeOnPicture();
    EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::Warning), QStringList({"Billedet kunne ikke opdeles."}));
    EXPECT_EQ(form->meObject(), before) << "the button made went again; the fields and the picture stay";
    // The button's section has to go too, not just its control, or the project would keep keys for
    // an object that is on no page.
    for (const QString &name : blocked)
        EXPECT_FALSE(form->ProjectIni().sectionExists(name)) << name.toStdString();
    // The whole file is compared byte for byte, as text so that a failure prints readable
    // contents.
    EXPECT_EQ(fileBytes(project->projectFile()).toStdString(), file.toStdString());
}

} // namespace
} // namespace quorelle::test
