#include "core/text/translate.h"
#include "core/text/ui_language.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// Every test leaves the program in Danish, whatever it switched to.
class LanguageTest : public ::testing::Test
{
protected:
    void SetUp() override { setUILanguage(Language::Danish); }
    void TearDown() override { setUILanguage(Language::Danish); }
};

QString inLanguage(Language language, const QString &text)
{
    setUILanguage(language);
    const QString result = TranslateText(text);
    setUILanguage(Language::Danish);
    return result;
}

QString trailingBlanks(QStringView s)
{
    qsizetype n = 0;
    while (n < s.size() && s.at(s.size() - 1 - n) == QLatin1Char(' '))
        ++n;
    return QString(n, QLatin1Char(' '));
}

// Rows whose English text the editor's windows already state as a shorter message on
// fewer lines; every other row keeps the line layout of its Danish text.
bool keepsFewerLines(QStringView danish)
{
    return danish.startsWith(u"Projektet er skrivebeskyttet, måske fordi")
        || danish.startsWith(u"NB!!   Vælg først de objekter der skal justeres.");
}

} // namespace

// ---------------------------------------------------------------------------------------
// The table itself

TEST(TranslationTable, HasEveryRowOnceWithAnEnglishText)
{
    const TranslationTable table = translationTable();
    ASSERT_EQ(table.size(), 333u);

    QSet<QStringView> seen;
    for (const TranslationRow &row : table) {
        EXPECT_FALSE(row.danish.isEmpty());
        EXPECT_FALSE(row.english.trimmed().isEmpty()) << row.danish.toString().toStdString();
        // Two rows with one Danish text would make the earlier one dead.
        EXPECT_FALSE(seen.contains(row.danish)) << "duplicate: " << row.danish.toString().toStdString();
        seen.insert(row.danish);
    }
}

// Any change to a Danish text, to the order or to the number of rows shows here. Callers
// write these texts character for character, so a slip in one row silently leaves that
// message untranslated.
TEST(TranslationTable, DanishTextsAreUnchanged)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const TranslationRow &row : translationTable()) {
        hash.addData(row.danish.toString().toUtf8());
        hash.addData(QByteArray(1, '\0'));
    }
    EXPECT_EQ(hash.result().toHex(),
              QByteArray("d1c565f004e6c34b161ec5d7bfc48760672a5e1802afdc6deeff8634dccbc6e0"));

    const TranslationTable table = translationTable();
    EXPECT_EQ(table.begin()->danish, u"Klik: ");
    EXPECT_EQ((table.end() - 1)->danish, u"Forhold denne skærm:");
}

// A line break inside a text is one line feed; an escape left behind by a transcription
// ("\n" as two characters, a carriage return) would never match what callers pass.
TEST(TranslationTable, HoldsNoEscapesOrCarriageReturns)
{
    int withLineBreak = 0;
    for (const TranslationRow &row : translationTable()) {
        for (QStringView text : {row.danish, row.english}) {
            EXPECT_FALSE(text.contains(u'\\')) << text.toString().toStdString();
            EXPECT_FALSE(text.contains(u'\r')) << text.toString().toStdString();
        }
        if (row.danish.contains(u'\n'))
            ++withLineBreak;
    }
    EXPECT_EQ(withLineBreak, 24);
}

// Messages are joined from translated parts, so the English part must keep the blanks at
// its ends, the open quote a name follows or the closing quote after it, the "~" that
// splits a button caption into lines, and the line breaks.
TEST(TranslationTable, EnglishTextsKeepTheShapeOfTheirKeys)
{
    for (const TranslationRow &row : translationTable()) {
        const std::string key = row.danish.toString().toStdString();
        const QStringView d = row.danish;
        const QStringView e = row.english;
        EXPECT_EQ(d.startsWith(u' '), e.startsWith(u' ')) << key;
        EXPECT_EQ(d.endsWith(u' '), e.endsWith(u' ')) << key;
        EXPECT_EQ(d.count(u'~'), e.count(u'~')) << key;
        if (!keepsFewerLines(d))
            EXPECT_EQ(d.count(u'\n'), e.count(u'\n')) << key;
        if (d.endsWith(u" \""))
            EXPECT_TRUE(e.endsWith(u'"')) << key;
        if (d.startsWith(u"\" "))
            EXPECT_TRUE(e.startsWith(u"\" ")) << key;
    }
}

// The texts the rest of the program relies on word for word: the special page targets
// must equal the labels of the English page-change list, since a chosen label is turned
// back into a target by comparing it with these translations.
TEST(TranslationTable, GivesTheFixedEnglishTexts)
{
    const struct
    {
        const char16_t *danish;
        const char16_t *english;
    } cases[] = {
        {u"#Sidst besøgte", u"#Last visited"},
        {u"#Sidste + 1", u"#Last visited + 1"},
        {u"#Frem", u"#Forward"},
        {u"#Tilbage", u"#Back"},
        {u"#Tilfældig", u"#Random Page"},
        {u"Slut", u"End"},
        {u"SideVis", u"Page show"},
        {u"MusInd", u"On Mouse Enter"},
        {u"MusUd", u"OnMouse Leave"},
        {u"MusKlik", u"On Mouse Click"},
        {u"Klik: ", u"Click: "},
        {u"Slet siden: ", u"Delete the page "},
        {u"Vis objekt: ", u"Show object: "},
        {u"Skjul objekt: ", u"Hide object "},
        {u"Vil du slette disse ", u"Do you want to delete these  "},
        {u" objekter??", u" objects??"},
        {u"Oplæs~ tekstfelt~", u"Read~ textbox~"},
        {u"Projektet er ikke i \"Redigeringstilstand\"", u"The project is not in edit mode"},
        {u"Klik først på et objekt", u"Select an object"},
        {u"Bekræft sletning!!", u"Confirm!!"},
        {u"Resizening gennemført", u"Done!!"},
        {u"Styresystemet understøttes ikke. Programmet afsluttes.",
         u"Operation system not supported. The application is terminating."},
        {u"Quorelle er allerede startet", u"Quorelle is already started"},
        {u"Standard", u"Standard"},
        {u"Side", u"Page"},
        {u"Projekt1", u"Project1"},
        {u"pause", u"paused"},
    };
    for (const auto &c : cases) {
        const QString danish = QString::fromUtf16(c.danish);
        EXPECT_EQ(inLanguage(Language::English, danish), QString::fromUtf16(c.english))
            << danish.toStdString();
    }
}

// ---------------------------------------------------------------------------------------
// Translation

TEST_F(LanguageTest, EmptyTextStaysEmpty)
{
    EXPECT_EQ(inLanguage(Language::Danish, QString()), QString());
    EXPECT_EQ(inLanguage(Language::English, QString()), QString());
    EXPECT_EQ(inLanguage(Language::English, QStringLiteral("")), QString());
}

TEST_F(LanguageTest, OnlyTheWholeExactTextMatches)
{
    const QString editMode = QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"");
    ASSERT_EQ(inLanguage(Language::English, editMode), QStringLiteral("The project is not in edit mode"));

    const QString nearMisses[] = {
        editMode + QLatin1Char(' '),
        QLatin1Char(' ') + editMode,
        editMode.toUpper(),
        QStringLiteral("projektet er ikke i \"Redigeringstilstand\""),
        editMode.left(editMode.size() - 1),
        QStringLiteral("Slet siden:"),                     // the key has a blank after the colon
        QStringLiteral("slut"),
        QStringLiteral("SLUT"),
        QStringLiteral("Vil du fjerne krydsordet?\r\nDet kan ikke fortrydes."),
        QStringLiteral("Vil du fjerne krydsordet? Det kan ikke fortrydes."),
        QStringLiteral("Klik"),                           // a prefix of "Klik: "
        QStringLiteral("Klik: Pil Ned"),                  // a key followed by more text
    };
    for (const QString &text : nearMisses)
        EXPECT_EQ(inLanguage(Language::English, text), text) << text.toStdString();
}

TEST_F(LanguageTest, DanishShowsTextsAsTheyAreExceptTriggerNames)
{
    const struct
    {
        const char16_t *text;
        const char16_t *danish;
        const char16_t *english;
    } cases[] = {
        {u"MusKlik", u"Ved Mus Klik", u"On Mouse Click"},
        {u"MusInd", u"Ved Mus Ind", u"On Mouse Enter"},
        {u"MusUd", u"Ved Mus Ud", u"OnMouse Leave"},
        {u"SideVis", u"Ved Side Vis", u"Page show"},
        {u"Klik: ", u"Klik: ", u"Click: "},
        {u"Slut", u"Slut", u"End"},
        {u"Standard", u"Standard", u"Standard"},
        // Trigger names without a row are shown as stored in both languages.
        {u"OnScore", u"OnScore", u"OnScore"},
        {u"PageVisited", u"PageVisited", u"PageVisited"},
        {u"LinkKlik", u"LinkKlik", u"LinkKlik"},
        {u"DragDrop", u"DragDrop", u"DragDrop"},
        // A Danish phrase stays itself in Danish; in English it reads as the trigger's English
        // (the points tab's check boxes carry the phrases as their captions).
        {u"Ved Mus Klik", u"Ved Mus Klik", u"On Mouse Click"},
        {u"musklik", u"musklik", u"musklik"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(inLanguage(Language::Danish, text), QString::fromUtf16(c.danish)) << text.toStdString();
        EXPECT_EQ(inLanguage(Language::English, text), QString::fromUtf16(c.english)) << text.toStdString();
    }
}

TEST_F(LanguageTest, MessagesAreTranslatedPartByPartBeforeJoining)
{
    setUILanguage(Language::English);

    const QString page = QStringLiteral("Side3");
    EXPECT_EQ(TranslateText(QStringLiteral("Slet siden: ")) + page
                  + TranslateText(QStringLiteral(" ??  Det kan ikke fortrydes")),
              QStringLiteral("Delete the page Side3 ??  It cannot be undone"));
    EXPECT_EQ(TranslateText(QStringLiteral("Vil du slette disse ")) + QString::number(4)
                  + TranslateText(QStringLiteral(" objekter??")),
              QStringLiteral("Do you want to delete these  4 objects??"));

    // Joined first, nothing matches: the whole question stays Danish.
    const QString joined[] = {
        QStringLiteral("Vil du slette logfilen: ") + QStringLiteral("Anna.ini"),
        QStringLiteral("Slet siden: ") + page,
        QStringLiteral("Vil du slette disse 4 objekter??"),
    };
    for (const QString &text : joined)
        EXPECT_EQ(TranslateText(text), text) << text.toStdString();
}

// A text written in the code is read as UTF-8: its Danish letters find the row, in both languages.
TEST_F(LanguageTest, TextsWrittenInTheCodeFindTheirRows)
{
    const struct
    {
        const char *code;
        const char16_t *english;
    } cases[] = {
        {"#Tilfældig", u"#Random Page"},
        {"Styresystemet understøttes ikke. Programmet afsluttes.",
         u"Operation system not supported. The application is terminating."},
        {"Bekræft sletning!!", u"Confirm!!"},
        {"MusKlik", u"On Mouse Click"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.code);
        setUILanguage(Language::English);
        EXPECT_EQ(TranslateText(c.code), QString::fromUtf16(c.english)) << c.code;
        setUILanguage(Language::Danish);
        EXPECT_EQ(TranslateText(c.code), TranslateText(text)) << c.code;
    }
}

TEST_F(LanguageTest, SwitchingLanguageTakesEffectAtTheNextCall)
{
    const QString end = QStringLiteral("Slut");
    setUILanguage(Language::English);
    EXPECT_EQ(TranslateText(end), QStringLiteral("End"));
    setUILanguage(Language::Danish);
    EXPECT_EQ(TranslateText(end), end);
    setUILanguage(Language::English);
    EXPECT_EQ(TranslateText(end), QStringLiteral("End"));
}

// ---------------------------------------------------------------------------------------
// The stored language

TEST(UILanguageSetting, OnlyExactlyEngStartsInEnglish)
{
    EXPECT_EQ(UILanguageFromStoredSetting(QStringLiteral("eng")), Language::English);

    const QString danish[] = {
        QStringLiteral("dan"),
        QStringLiteral("NotSelected"),   // what a store without the key reads as
        QStringLiteral("ENG"),
        QStringLiteral("Eng"),
        QStringLiteral(" eng"),
        QStringLiteral("eng "),
        QStringLiteral("english"),
        QStringLiteral("1"),
        QStringLiteral(""),
        QString(),
    };
    for (const QString &stored : danish)
        EXPECT_EQ(UILanguageFromStoredSetting(stored), Language::Danish) << stored.toStdString();
}

TEST(UILanguageSetting, StoredValueRoundTrips)
{
    // Other parts of the program keep the language as the byte 0 or 1.
    static_assert(sizeof(Language) == 1);
    static_assert(static_cast<int>(Language::Danish) == 0 && static_cast<int>(Language::English) == 1);

    EXPECT_EQ(storedSettingForLanguage(Language::Danish), QStringLiteral("dan"));
    EXPECT_EQ(storedSettingForLanguage(Language::English), QStringLiteral("eng"));
    for (Language language : {Language::Danish, Language::English})
        EXPECT_EQ(UILanguageFromStoredSetting(storedSettingForLanguage(language)), language);
}

// Messages of our own making read in English too, and never shadow a row of the fixed table.
TEST(OwnTexts, TranslatedInEnglishAndNeverOverrideTheInterfaceTable)
{
    const auto keys = [](const TranslationTable &t) {
        QSet<QString> set;
        for (const TranslationRow &row : t)
            set.insert(row.danish.toString());
        return set;
    };
    EXPECT_FALSE(keys(ownTextsTable()).intersects(keys(translationTable())));
    setUILanguage(Language::English);
    for (const TranslationRow &row : ownTextsTable())
        EXPECT_EQ(TranslateText(row.danish.toString()), row.english.toString());
    setUILanguage(Language::Danish);
    for (const TranslationRow &row : ownTextsTable())
        EXPECT_EQ(TranslateText(row.danish.toString()), row.danish.toString());
}
