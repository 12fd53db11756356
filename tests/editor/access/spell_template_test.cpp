// The click-and-spell panel of the task-template window on the real main window: words
// typed into its word box and the click on "Udfør" make the spelling pages, their objects
// and keys in the project file and the page list; the pages then play in test mode.

#include "task_template_fixture.h"

#include "controls/objects/zel_button.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/project/settings_store.h"
#include "core/text/font_substitution.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/access/spell_template.h"
#include "editor/common/object_selection.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/timelines/timelines.h"
#include "editor/mainwindow/editing/page_insert.h"
#include "editor/open_main_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_load.h"
#include "media/wav_file.h"
#include "support/file_opener.h"
#include "support/play_screens.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace quorelle::test {
namespace {

const char *kSpellPages = R"([ScreenRes]
Height=600
Width=1024
[Siden]
MaxSidetal=7
[Side1]
Objstr=K1S1
[K1S1]
left=100
top=100
width=120
height=40
Caption=Videre
[Side2]
Objstr=
[Side7]
Objstr=
)";

class SpellTemplate : public PageDisplay
{
protected:
    void SetUp() override
    {
        PageDisplay::SetUp();
        project = std::make_unique<TestProject>(QString::fromUtf8(kSpellPages));
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nMidte\r\nSyv\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n7\r\n1000000\r\n");
        form = test::StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        form->setEditMode(true);
        form->resize(1024, 600);
        form->setProjectScale(1.0);
        show(7);
        ASSERT_EQ(form->CurrentPage(), 7);
        window = editor::fmAutomation();
        window->FeedbackSettleMs = 0;
        window->edRightSound->setText(project->writeDataFile(QStringLiteral("effekter/plop.wav"), wavBytes(100)));
        spell = window->ClickSpell;
    }

    void TearDown() override
    {
        editor::FreeTimelineTimers();
        delete editor::existingFmAutomation();
        core::setUILanguage(core::Language::Danish);
        PageDisplay::TearDown();
    }

    void choose(const char *entry) { chooseTemplate(window, entry); }

    /// Chooses the template, types the lines into the word box and clicks "Udfør"; the
    /// question whether the current page takes the last line's name is answered `rename`.
    void spellWords(const QStringList &lines, bool rename = true)
    {
        messages.answerQuestion(rename);
        choose("Klik og stav");
        ASSERT_TRUE(window->pnlKlikStav->isVisible());
        window->meClickWrite->setFocus();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(window->meClickWrite, Qt::Key_Return);
            QTest::keyClicks(window->meClickWrite, lines.at(i));
        }
        QTest::mouseClick(spell->btnClickWriteEx, Qt::LeftButton);
    }

    void clickBox(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    QString key(const QString &section, const char *name) const
    {
        return form->ProjectIni().readString(section, QLatin1String(name), QStringLiteral("<none>"));
    }
    QStringList objects(int page) const
    {
        return key(QStringLiteral("Side%1").arg(page), "Objstr").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    /// The page's objects whose key has the value.
    QStringList withKey(int page, const char *name, const QString &value) const
    {
        QStringList found;
        for (const QString &object : objects(page))
            if (key(object, name) == value)
                found << object;
        return found;
    }
    /// The key button of a page whose caption is the character.
    QString keyFor(int page, const QString &character) const
    {
        const QStringList found = withKey(page, "Caption", character + QLatin1Char('~'));
        return found.isEmpty() ? QString() : found.first();
    }
    int stored(const QString &object, const char *name) const { return key(object, name).toInt(); }

    editor::TfmAutomation *window = nullptr;
    editor::TSpellPanel *spell = nullptr;
};

TEST_F(SpellTemplate, ThreeWordsOnPageSevenMakeThreePagesInTheirOrder)
{
    spellWords({QStringLiteral("kat"), QStringLiteral("hund"), QStringLiteral("fugl")});
    EXPECT_TRUE(messages.texts(Kind::Information).isEmpty()) << messages.texts(Kind::Information).join('|').toStdString();

    // fugl stays on page 7; hund and kat come before it, in the order of the box.
    const auto lists = core::ReadPageListFiles(project->dataFolder());
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->names, (QStringList{"Forside", "Midte", "kat", "hund", "fugl", "Slut"}));
    EXPECT_EQ(lists->numbers.at(4), QStringLiteral("7"));
    const int hund = lists->numbers.at(3).toInt();
    const int kat = lists->numbers.at(2).toInt();
    EXPECT_EQ(form->CurrentPage(), kat) << "the first word's page is made last";

    const core::IniDocument onDisk(project->projectFile());
    for (const auto &[page, word] : {std::pair{7, "fugl"}, std::pair{hund, "hund"}, std::pair{kat, "kat"}}) {
        SCOPED_TRACE(word);
        const QString side = QStringLiteral("Side%1").arg(page);
        const QStringList fields = withKey(page, "RightText", QLatin1String(word));
        ASSERT_EQ(fields.size(), 1);
        const QString field = fields.first();
        EXPECT_TRUE(field.startsWith(QLatin1Char('T')));
        EXPECT_EQ(key(side, "TextTarget"), field);
        EXPECT_EQ(key(field, "SletTekst"), QStringLiteral("1"));
        EXPECT_EQ(key(field, "AcceptOR"), QStringLiteral("1"));
        EXPECT_EQ(key(field, "stAlignment"), QStringLiteral("taCenter"));
        EXPECT_EQ(key(field, "StartTimelineSucces"), QStringLiteral("Point_%1").arg(page));
        EXPECT_EQ(key(side, "TimelineStr"), QStringLiteral("Point_%1").arg(page));
        // The help button shows the word when the picture field is clicked.
        const QStringList help = withKey(page, "Caption", QLatin1String(word));
        ASSERT_EQ(help.size(), 1);
        EXPECT_EQ(key(help.first(), "VisObjekt"), QStringLiteral("0"));
        EXPECT_EQ(withKey(page, "MusKlikVis", help.first()).size(), 1) << "the picture field shows it";
        EXPECT_EQ(withKey(page, "AKey", QStringLiteral("1")).size(), 30) << "29 letters and the space bar";
        EXPECT_EQ(withKey(page, "KB_Button", QStringLiteral("key:swap")).size(), 1);
        EXPECT_EQ(objects(page).size(), 34);
        // Written once, at the end: the file holds every page.
        EXPECT_EQ(onDisk.readString(field, QStringLiteral("RightText"), QString()), QLatin1String(word));
    }

    // QWERTY as laid out, then moved as one group (the picture field was at 60), kept on the
    // page (the space bar lay at 685 to 735 on this page of 600) and clear of the page-turn
    // arrows as one keyboard: every key in its place relative to Q, all of them made smaller
    // by one factor where lifting was not enough.
    const QString q = keyFor(7, QStringLiteral("Q"));
    ASSERT_FALSE(q.isEmpty());
    const double f = stored(q, "width") / 85.0;
    EXPECT_GT(f, 0.6);
    EXPECT_LE(f, 1.0);
    const struct
    {
        const char16_t *caption;
        int left, top;
    } keys[] = {{u"Q", 5, 415}, {u"W", 95, 415}, {u"Å", 905, 415}, {u"Z", 70, 595}, {u"M", 610, 595}, {u" ", 265, 685}};
    for (const auto &k : keys) {
        const QString name = keyFor(7, QString::fromUtf16(k.caption));
        ASSERT_FALSE(name.isEmpty()) << QString::fromUtf16(k.caption).toStdString();
        // The factor read from Q's rounded width is itself a little off: a pixel per hundred.
        EXPECT_NEAR(stored(name, "left") - stored(q, "left"), (k.left - 5) * f, 2 + 0.01 * k.left) << name.toStdString();
        EXPECT_NEAR(stored(name, "top") - stored(q, "top"), (k.top - 415) * f, 2 + 0.01 * k.top) << name.toStdString();
        EXPECT_GE(stored(name, "top"), 379) << "below the picture field";
    }
    // The keys' font: Arial 36 bold, smaller with the keys made smaller to fit the page; the
    // help button's text 30.
    EXPECT_LT(key(q, "FontSize").toInt(), 36);
    EXPECT_GE(key(q, "FontSize").toInt(), 36 * 0.6);
    EXPECT_EQ(key(q, "FontName"), QStringLiteral("Arial"));
    EXPECT_EQ(key(q, "FontStyle"), QStringLiteral("1"));
    EXPECT_EQ(key(q, "Locked"), QStringLiteral("1"));
    EXPECT_EQ(key(withKey(7, "Caption", "fugl").first(), "FontSize"), QStringLiteral("30"));
    const QString space = keyFor(7, QStringLiteral(" "));
    EXPECT_NEAR(stored(space, "width"), 520 * f, 7);
    EXPECT_NEAR(stored(space, "height"), 50 * f, 2);
    EXPECT_LE(stored(space, "top") + stored(space, "height"), 600) << "on the page";
    const QString swap = withKey(7, "KB_Button", QStringLiteral("key:swap")).first();
    EXPECT_NEAR(stored(swap, "left") - stored(q, "left"), (700 - 5) * f, 9);
    EXPECT_NEAR(stored(swap, "top") - stored(q, "top"), (595 - 415) * f, 4);
    EXPECT_TRUE(QFileInfo(project->dataFolder() + QStringLiteral("billeder/") + swap + ".png").size() > 0);
}

// The page the author stood on used to take the last word as its name without a word.
TEST_F(SpellTemplate, ThePageKeepsItsNameUnlessTheAuthorAgreesToTheNewOne)
{
    spellWords({QStringLiteral("kat"), QStringLiteral("fugl")}, false);
    ASSERT_EQ(messages.texts(Kind::Question).size(), 1);
    EXPECT_EQ(messages.shown().first().text,
              QStringLiteral("Den aktuelle side \"Syv\" får navnet \"fugl\".\nVil du omdøbe siden?"));
    EXPECT_EQ(messages.shown().first().title, QStringLiteral("Klik og stav"));
    const auto lists = core::ReadPageListFiles(project->dataFolder());
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->names, (QStringList{"Forside", "Midte", "kat", "Syv", "Slut"})) << "the tasks are made all the same";
    EXPECT_EQ(withKey(7, "RightText", QStringLiteral("fugl")).size(), 1);

    // A page that has the word's name already is not asked about.
    show(7);
    messages.reset();
    core::setUILanguage(core::Language::English);
    window->meClickWrite->clear();
    spellWords({QStringLiteral("Syv")}, false);
    EXPECT_TRUE(messages.texts(Kind::Question).isEmpty());
    show(7);
    messages.reset();
    window->meClickWrite->clear();
    spellWords({QStringLiteral("ko")}, true);
    EXPECT_EQ(messages.texts(Kind::Question),
              QStringList{QStringLiteral("The current page \"Syv\" gets the name \"ko\".\nDo you want to rename the page?")});
    EXPECT_EQ(core::ReadPageListFiles(project->dataFolder())->names.at(3), QStringLiteral("ko"));
}

TEST_F(SpellTemplate, OutsideEditModeOneRefusalAndNothingMade)
{
    const QStringList before = form->meObject();
    choose("Klik og stav");
    form->setEditMode(false);
    spellWords({QStringLiteral("kat"), QStringLiteral("hund"), QStringLiteral("fugl")});
    EXPECT_EQ(messages.texts(Kind::Information),
              QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
    EXPECT_EQ(form->meObject(), before);
    EXPECT_EQ(editor::pageList().lists.names, (QStringList{"Forside", "Midte", "Syv", "Slut"}));
    EXPECT_EQ(key(QStringLiteral("Siden"), "MaxSidetal"), QStringLiteral("7"));
    EXPECT_EQ(objects(7), QStringList());
}

TEST_F(SpellTemplate, EmptyLinesArePassedByAndAnEmptyBoxOnlyWritesTheFile)
{
    spellWords({QStringLiteral("kat"), QString(), QStringLiteral("   "), QStringLiteral("fugl")});
    EXPECT_EQ(editor::pageList().lists.names, (QStringList{"Forside", "Midte", "kat", "fugl", "Slut"}));
    EXPECT_TRUE(withKey(form->CurrentPage(), "RightText", QString()).isEmpty());

    window->meClickWrite->clear();
    const QStringList before = form->meObject();
    QTest::mouseClick(spell->btnClickWriteEx, Qt::LeftButton);
    EXPECT_EQ(form->meObject(), before);
    EXPECT_EQ(editor::pageList().lists.names.size(), 5);
}

TEST_F(SpellTemplate, LettersFromTheWordGiveOneKeyPerDistinctCharacterThatShuffle)
{
    choose("Klik og stav");
    clickBox(spell->cbFromWord);
    EXPECT_FALSE(spell->cbQWERTY->isChecked()) << "the boxes are one choice";
    EXPECT_TRUE(spell->cbFromWord->isChecked());
    clickBox(spell->cbFromWord);
    EXPECT_TRUE(spell->cbFromWord->isChecked()) << "a click on the chosen box keeps it";

    const struct
    {
        const char16_t *word;
        QStringList captions;
    } cases[] = {
        {u"deed", {"d~", "e~"}},
        {u"Deed", {"D~", "e~", "d~"}},
        {u"et ord", {"e~", "t~", " ~", "o~", "r~", "d~"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.word).toStdString());
        // Each word on an empty page of its own.
        ASSERT_TRUE(editor::InsertNewPage(editor::PageInsertCaller::TaskTemplate, QStringLiteral("x"), false, false));
        window->meClickWrite->setPlainText(QString::fromUtf16(c.word));
        QTest::mouseClick(spell->btnClickWriteEx, Qt::LeftButton);
        const int page = form->CurrentPage();
        const QStringList letters = withKey(page, "AKey", QStringLiteral("1"));
        QStringList captions;
        for (const QString &letter : letters) {
            captions << key(letter, "Caption");
            EXPECT_EQ(key(letter, "Locked"), QStringLiteral("<none>")) << "shuffled keys are not locked";
            EXPECT_EQ(key(letter, "SendText"), QStringLiteral("1"));
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(key(QStringLiteral("Side%1").arg(page), "BLObjects"), letters.join(QLatin1Char(' ')));
        EXPECT_EQ(withKey(page, "KB_Button", QStringLiteral("key:swap")).size(), 1);
    }
}

TEST_F(SpellTemplate, EachKeyboardBoxGivesItsKeysAndWithoutHelpNoHelpButton)
{
    choose("Klik og stav");
    clickBox(spell->cbHelp);
    ASSERT_FALSE(spell->cbHelp->isChecked());
    const struct
    {
        QCheckBox *box;
        int keys;
        int swaps;
        int pictureSize;
    } cases[] = {
        {spell->cbAlfabet, 32, 1, 275}, // A to Å, the full stop, the comma and a blank
        {spell->cbNumbers, 10, 0, 322},
        {spell->cbQWERTY, 30, 1, 322},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        ASSERT_TRUE(editor::InsertNewPage(editor::PageInsertCaller::TaskTemplate, QStringLiteral("x"), false, false));
        clickBox(c.box);
        window->meClickWrite->setPlainText(QStringLiteral("ko"));
        QTest::mouseClick(spell->btnClickWriteEx, Qt::LeftButton);
        const int page = form->CurrentPage();
        EXPECT_EQ(withKey(page, "AKey", QStringLiteral("1")).size(), c.keys);
        EXPECT_EQ(withKey(page, "KB_Button", QStringLiteral("key:swap")).size(), c.swaps);
        EXPECT_TRUE(withKey(page, "Caption", QStringLiteral("ko")).isEmpty()) << "no help button";
        const QString field = key(QStringLiteral("Side%1").arg(page), "TextTarget");
        EXPECT_EQ(key(field, "RightText"), QStringLiteral("ko"));
        // The picture field: the one button that is neither a key nor the swap key.
        QStringList pictures;
        for (const QString &object : objects(page))
            if (object.startsWith(QLatin1Char('K')) && key(object, "AKey") == QStringLiteral("<none>") &&
                key(object, "KB_Button") == QStringLiteral("<none>"))
                pictures << object;
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_EQ(stored(pictures.first(), "width"), c.pictureSize);
        EXPECT_EQ(key(pictures.first(), "MusKlikVis"), QStringLiteral("<none>"));
    }
}

// On an 800 x 600 page the QWERTY keyboard put Z, and the letters of the word their swap key,
// under the back arrow as the Viewer and the browser show it on larger screens: a press on the
// key turned the page. Each keyboard keeps every key's middle, and here every key whole, off
// the arrows of every screen the page is played on, and stays one keyboard below the fields.
TEST_F(SpellTemplate, EveryKeyboardOnAnEightHundredPageKeepsItsKeysOffTheArrowsOfEveryScreen)
{
    form->resize(800, 600);
    form->setProjectScale(800 / 1024.0);
    choose("Klik og stav");
    const QList<QRect> arrows = test::ArrowsOnScreensALearnerMeets(form->ProjectIni(), QSize(800, 600));
    for (QCheckBox *box : {spell->cbQWERTY, spell->cbAlfabet, spell->cbNumbers, spell->cbFromWord}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_TRUE(editor::InsertNewPage(editor::PageInsertCaller::TaskTemplate, QStringLiteral("x"), false, false));
        clickBox(box);
        window->meClickWrite->setPlainText(QStringLiteral("zebra"));
        QTest::mouseClick(spell->btnClickWriteEx, Qt::LeftButton);
        EXPECT_TRUE(messages.texts(Kind::Information).isEmpty()) << messages.texts(Kind::Information).join('|').toStdString();
        const int page = form->CurrentPage();
        const QStringList keys = withKey(page, "AKey", QStringLiteral("1")) + withKey(page, "KB_Button", QStringLiteral("key:swap"));
        ASSERT_GE(keys.size(), 6);
        const QString field = key(QStringLiteral("Side%1").arg(page), "TextTarget");
        const QRect answer(stored(field, "left"), stored(field, "top"), stored(field, "width"), stored(field, "height"));
        int width = -1;
        for (const QString &name : keys) {
            const QRect place(stored(name, "left"), stored(name, "top"), stored(name, "width"), stored(name, "height"));
            EXPECT_EQ(editor::MainFormWidget(name)->geometry(), place) << name.toStdString();
            EXPECT_TRUE(QRect(0, 0, 800, 600).contains(place.center())) << name.toStdString();
            EXPECT_FALSE(place.intersects(answer)) << name.toStdString();
            for (const QRect &arrow : arrows)
                EXPECT_FALSE(place.intersects(arrow)) << key(name, "Caption").toStdString() << " " << name.toStdString()
                                                      << " lies under the arrow " << arrow.x() << "," << arrow.y() << " "
                                                      << arrow.width();
            if (key(name, "Caption") != QStringLiteral(" ~")) {
                if (width < 0)
                    width = place.width();
                EXPECT_EQ(place.width(), width) << "the keys stay one size";
            }
        }
        EXPECT_GE(width, 50) << "keys a finger can press";
    }
}

/// The keys of long lines on the page: a suite of its own, each of its pages made by the
/// whole template.
class SpellTemplateOnThePage : public SpellTemplate
{
};

// Letters from a phrase stood in one row with no wrap: from twelve different characters on,
// keys lay off the page ("elephant and giraffe" on 1024 x 768 lost E and F; the pangram on
// 800 x 600 lost 16 of its 27 keys) and the learner could not finish. The rows wrap within
// the page, below the fields and clear of the arrows of every screen.
TEST_F(SpellTemplateOnThePage, LongPhrasesWrapTheirKeysWithinThePageClearOfTheArrows)
{
    const struct
    {
        QSize page;
        const char *phrase;
        int keys;
    } cases[] = {
        {{1024, 768}, "elephant and giraffe", 13},
        {{800, 600}, "elephant and giraffe", 13},
        {{1024, 768}, "the quick brown fox jumps over the lazy dog", 27},
        {{800, 600}, "the quick brown fox jumps over the lazy dog", 27},
    };
    choose("Klik og stav");
    clickBox(spell->cbFromWord);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.page.width()) + " " + c.phrase);
        form->resize(c.page);
        const double scale = c.page.width() / 1024.0;
        form->setProjectScale(scale);
        // The editor's own arrows where a project of this size has them.
        editor::SizePageArrows();
        const QList<QRect> arrows = test::ArrowsOnScreensALearnerMeets(form->ProjectIni(), c.page);
        ASSERT_TRUE(editor::InsertNewPage(editor::PageInsertCaller::TaskTemplate, QStringLiteral("x"), false, false));
        const int page = form->CurrentPage();
        messages.reset();
        messages.answerQuestion(false);
        window->meClickWrite->clear();
        window->meClickWrite->setFocus();
        QTest::keyClicks(window->meClickWrite, QLatin1String(c.phrase));
        QTest::mouseClick(spell->btnClickWriteEx, Qt::LeftButton);
        EXPECT_TRUE(messages.texts(Kind::Information).isEmpty() && messages.texts(Kind::Warning).isEmpty())
            << messages.texts(Kind::Information).join('|').toStdString() << messages.texts(Kind::Warning).join('|').toStdString();
        ASSERT_EQ(form->CurrentPage(), page);
        const QStringList letters = withKey(page, "AKey", QStringLiteral("1"));
        EXPECT_EQ(letters.size(), c.keys);
        const QStringList keys = letters + withKey(page, "KB_Button", QStringLiteral("key:swap"));
        const QString field = key(QStringLiteral("Side%1").arg(page), "TextTarget");
        const QRect answer(stored(field, "left"), stored(field, "top"), stored(field, "width"), stored(field, "height"));
        for (const QString &name : keys) {
            const QRect place(stored(name, "left"), stored(name, "top"), stored(name, "width"), stored(name, "height"));
            const std::string what = key(name, "Caption").toStdString() + " " + name.toStdString();
            EXPECT_EQ(editor::MainFormWidget(name)->geometry(), place) << what;
            EXPECT_TRUE(QRect(QPoint(0, 0), c.page).contains(place)) << what << " lies at " << place.x() << ","
                                                                     << place.y() << " " << place.width();
            EXPECT_FALSE(place.intersects(answer)) << what;
            for (const QRect &arrow : arrows)
                EXPECT_FALSE(place.intersects(arrow)) << what << " lies under the arrow " << arrow.x() << "," << arrow.y();
            EXPECT_GE(place.width(), int(core::SpellKeySize(scale) * core::kSpellSmallestKeys)) << what;
            // A key made smaller keeps its letter whole: its 36-point font goes with it.
            if (letters.contains(name))
                EXPECT_LE(key(name, "FontSize").toInt(), std::lround(36.0 * place.width() / core::SpellKeySize(scale)) + 1)
                    << what;
        }
    }
}

// A line whose keys no page could hold is told before any page is made, in the author's
// language, and nothing of the run is made: not the lines before it either.
TEST_F(SpellTemplateOnThePage, ALineTheKeysOfWhichThePageCannotHoldIsToldAndNothingIsMade)
{
    form->resize(800, 600);
    form->setProjectScale(800 / 1024.0);
    editor::SizePageArrows();
    choose("Klik og stav");
    clickBox(spell->cbFromWord);
    core::setUILanguage(core::Language::English);
    const QString crowded = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÆØÅabcdefghijklmnopqrstuvwxyzæøå0123456789.,!?-+*/()"
                                           "àáâãäçèéêëìíîïñòóôõöùúûüý");
    ASSERT_GT(core::SpellWordCharacters(crowded).size(), 100);
    const QStringList before = form->meObject();
    window->meClickWrite->setPlainText(QStringLiteral("ko\n") + crowded + QStringLiteral("\nhest"));
    messages.answerQuestion(true);
    QTest::mouseClick(spell->btnClickWriteEx, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Warning),
              QStringList{QStringLiteral("The keys for \"%1\" cannot fit on the page clear of the page-turn arrows. "
                                         "Write fewer different characters on the line, choose another keyboard or "
                                         "make the page larger.")
                              .arg(crowded)});
    EXPECT_TRUE(messages.texts(Kind::Question).isEmpty()) << "told before the page is renamed";
    EXPECT_EQ(form->meObject(), before);
    EXPECT_EQ(editor::pageList().lists.names, (QStringList{"Forside", "Midte", "Syv", "Slut"}));
    EXPECT_EQ(key(QStringLiteral("Siden"), "MaxSidetal"), QStringLiteral("7"));
}


// A keyboard the page cannot hold clear of the page-turn arrows is told once, in the author's
// language, before anything is made: no page of keys under the arrows is left behind.
TEST_F(SpellTemplate, AKeyboardThePageCannotKeepClearOfTheArrowsIsToldBeforeAnythingIsMade)
{
    const struct
    {
        const char *what;
        double scale;
        QCheckBox *keyboard;
        core::Language language;
    } cases[] = {
        {"the alphabet at 1.3 times", 1.3, spell->cbAlfabet, core::Language::Danish},
        {"the alphabet at 1.3 times, in English", 1.3, spell->cbAlfabet, core::Language::English},
    };
    form->resize(800, 600);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        core::setUILanguage(core::Language::Danish);
        form->setProjectScale(c.scale);
        choose("Klik og stav");
        ASSERT_TRUE(editor::InsertNewPage(editor::PageInsertCaller::TaskTemplate, QStringLiteral("x"), false, false));
        if (!c.keyboard->isChecked())
            clickBox(c.keyboard);
        ASSERT_TRUE(c.keyboard->isChecked());
        messages.reset();
        core::setUILanguage(c.language);
        window->meClickWrite->setPlainText(QStringLiteral("zebra"));
        QTest::mouseClick(spell->btnClickWriteEx, Qt::LeftButton);

        EXPECT_TRUE(messages.texts(Kind::Information).isEmpty()) << messages.texts(Kind::Information).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(messages.texts(Kind::Warning).size(), 1);
        EXPECT_TRUE(withKey(form->CurrentPage(), "AKey", QStringLiteral("1")).isEmpty()) << "nothing made";
    }
}

TEST_F(SpellTemplate, AtScaleTwoAKeyIsTwiceAsWideAndTheGapTen)
{
    // The page a project of scale 2 has: twice 1024 x 768.
    form->resize(2048, 1536);
    form->setProjectScale(2.0);
    editor::SizePageArrows();
    spellWords({QStringLiteral("ko")});
    const QString q = keyFor(7, QStringLiteral("Q"));
    const QString w = keyFor(7, QStringLiteral("W"));
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(stored(q, "width"), 170);
    EXPECT_EQ(stored(q, "height"), 170);
    EXPECT_EQ(stored(w, "left") - (stored(q, "left") + 170), 10);
}

TEST_F(SpellTemplate, PanelCaptionsInEitherLanguageAndItsHelpTopic)
{
    choose("Klik og stav");
    EXPECT_EQ(spell->Label19->text(), QStringLiteral("Skriv ord eller sætninger under hinanden"));
    EXPECT_EQ(spell->cbQWERTY->text(), QStringLiteral("Indsæt QWERTY tastatur"));
    EXPECT_EQ(spell->cbHelp->text(), QStringLiteral("Indsæt hjælpetekst (Vises ved klik på billedfelt)"));
    EXPECT_EQ(spell->btnClickWriteEx->text(), QStringLiteral("Udfør"));
    EXPECT_TRUE(spell->cbQWERTY->isChecked());
    EXPECT_TRUE(spell->cbHelp->isChecked());
    EXPECT_FALSE(spell->imgSwap->isVisible());
    EXPECT_FALSE(spell->mbClick->isVisible());
    // Arial, 36 point, bold, through the font table.
    EXPECT_EQ(spell->mbClick->font().pixelSize(), core::fontPixelSize(36));
    EXPECT_EQ(spell->mbClick->font().family(), core::substituteFontFamily(QStringLiteral("Arial")));
    EXPECT_TRUE(spell->mbClick->font().bold());

    window->hide();
    core::setUILanguage(core::Language::English);
    window->show();
    EXPECT_EQ(spell->Label19->text(), QStringLiteral("Enter words or phrases below each other"));
    EXPECT_EQ(spell->cbAlfabet->text(), QStringLiteral("Insert alphabetical keyboard"));
    EXPECT_EQ(spell->cbFromWord->text(), QStringLiteral("Insert only letters from words"));
    EXPECT_EQ(spell->cbNumbers->text(), QStringLiteral("Insert numbers (0...9)"));
    EXPECT_EQ(spell->cbHelp->text(), QStringLiteral("Insert a help text (Appears when clicking on the image)"));
    EXPECT_EQ(spell->btnClickWriteEx->text(), QStringLiteral("Execute"));

    FileOpener files;
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"),
                                    QStringLiteral("file:///maker/"));
    QTest::mouseClick(spell->imgInfo, Qt::LeftButton);
    ASSERT_EQ(files.opened.size(), 1);
    EXPECT_TRUE(files.opened.first().toString().contains(QStringLiteral("40")));
}

TEST_F(SpellTemplate, ADoubleClickOnTheSwapPictureAddsALoneSwapKeyReplacingAnOlderBitmap)
{
    // The next button's name is not known in advance: older bitmaps under every likely name.
    QStringList bitmaps;
    for (int k = 1; k <= 6; ++k) {
        const QString name = QStringLiteral("K%1S7").arg(k);
        project->writeDataFile(QStringLiteral("billeder/") + name + QStringLiteral(".bmp"), "BM");
        bitmaps << name;
    }
    choose("Klik og stav");
    QTest::mouseDClick(spell->Image5, Qt::LeftButton);
    const QStringList swaps = withKey(7, "KB_Button", QStringLiteral("key:swap"));
    ASSERT_EQ(swaps.size(), 1);
    const QString swap = swaps.first();
    EXPECT_EQ(stored(swap, "left"), 100);
    EXPECT_EQ(stored(swap, "top"), 100);
    EXPECT_EQ(stored(swap, "width"), 1024 / 12);
    EXPECT_EQ(key(swap, "Margen"), QStringLiteral("10"));
    EXPECT_EQ(key(swap, "TAlignV"), QStringLiteral("0"));
    EXPECT_EQ(key(swap, "FontSize"), QStringLiteral("8"));
    EXPECT_EQ(key(swap, "Locked"), QStringLiteral("1"));
    const QString pictures = project->dataFolder() + QStringLiteral("billeder/");
    EXPECT_FALSE(QFile::exists(pictures + swap + ".bmp"));
    EXPECT_TRUE(QImage(pictures + swap + ".png").width() > 0);
    auto *button = form->findChild<controls::TZelbutton *>(swap);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->caption().isEmpty());
    EXPECT_FALSE(button->buttonPng().isNull()) << "the picture lies on the key";
}

TEST_F(SpellTemplate, WithoutTheSwapPictureInTheProgramDataTheKeyGetsADrawnOne)
{
    EXPECT_FALSE(editor::SpellSwapKeyPicture(QStringLiteral("/nonexistent/swapkey.png")).isNull());
    EXPECT_FALSE(editor::SpellSwapKeyPicture(project->writeDataFile(QStringLiteral("not-a-picture.png"), "text"))
                     .isNull());
    spell->imgSwap->setPixmap(QPixmap());
    spellWords({QStringLiteral("kat")});
    const QStringList swaps = withKey(7, "KB_Button", QStringLiteral("key:swap"));
    ASSERT_EQ(swaps.size(), 1);
    const QImage stored(project->dataFolder() + QStringLiteral("billeder/") + swaps.first() + ".png");
    ASSERT_FALSE(stored.isNull());
    EXPECT_NE(stored.pixelColor(stored.width() / 2, stored.height() / 2).alpha(), 0);
}

TEST_F(SpellTemplate, LongLinesWithEqualSignsAndBracketsNameTheirPageAndStayTheAnswer)
{
    const QString line = QStringLiteral("[Side2] a=b ") + QString(10 * 1024, QLatin1Char('x')) + QStringLiteral(" [");
    choose("Klik og stav");
    window->meClickWrite->setPlainText(line + QStringLiteral("\nko"));
    messages.answerQuestion(true);
    QTest::mouseClick(spell->btnClickWriteEx, Qt::LeftButton);
    const core::IniDocument onDisk(project->projectFile());
    const int page = form->CurrentPage();
    EXPECT_EQ(onDisk.readString(withKey(page, "RightText", line).value(0), QStringLiteral("RightText"), QString()), line);
    EXPECT_EQ(onDisk.readString(QStringLiteral("Side2"), QStringLiteral("Objstr"), QStringLiteral("<none>")), QString())
        << "the line opened no section of its own";
    const auto lists = core::ReadPageListFiles(project->dataFolder());
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->names, (QStringList{"Forside", "Midte", line, "ko", "Slut"}));
}

class SpellPagesInTestMode : public SpellTemplate
{
};

TEST_F(SpellPagesInTestMode, SpellingKatWithThePagesKeysTurnsToTheNextPageAfter1333Ms)
{
    spellWords({QStringLiteral("kat"), QStringLiteral("hund")});
    window->hide();
    const int kat = form->CurrentPage();
    const int hund = 7;
    form->setEditMode(false);
    editor::ClearVisitedPages();
    show(kat);
    ASSERT_EQ(form->CurrentPage(), kat);
    for (const char *letter : {"K", "A", "T"}) {
        QString name = keyFor(kat, QLatin1String(letter));
        ASSERT_FALSE(name.isEmpty()) << letter;
        auto *button = form->findChild<QWidget *>(name);
        ASSERT_TRUE(button && button->isVisible()) << letter;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        pass(50);
    }
    const QString field = key(QStringLiteral("Side%1").arg(kat), "TextTarget");
    auto *answer = form->findChild<QWidget *>(field);
    ASSERT_NE(answer, nullptr);
    pass(1200);
    EXPECT_EQ(form->CurrentPage(), kat) << "still on the page before 1333 ms";
    pass(300);
    EXPECT_EQ(form->CurrentPage(), hund) << "the point timeline turns to the next page";
}

// The last page solved: the point timeline's page turn goes past the last page to the end
// panel. The panel stood under the page built afresh (answer empty, keys shuffled anew),
// so none of its buttons could be pressed.
TEST_F(SpellPagesInTestMode, SolvedAsTheLastPageTheEndPanelStandsUsableOverAnEmptyPage)
{
    spellWords({QStringLiteral("kat")});
    window->hide();
    const int kat = form->CurrentPage();
    ASSERT_EQ(kat, 7);
    form->setEditMode(false);
    editor::ClearVisitedPages();
    show(kat);
    for (const char *letter : {"K", "A", "T"}) {
        auto *button = form->findChild<QWidget *>(keyFor(kat, QLatin1String(letter)));
        ASSERT_TRUE(button && button->isVisible()) << letter;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        pass(50);
    }
    pass(3000);
    expectEndPanelOverEmptyPage(objects(kat), kat);
}

} // namespace
} // namespace quorelle::test

