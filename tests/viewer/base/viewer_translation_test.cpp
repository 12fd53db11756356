/*
 * Checks how the Viewer turns its Danish texts into English: the two tables, the lookup of
 * captions and messages, the About text and the captions of the page list. The Danish text is the
 * key of a lookup, and a text without a row comes back in Danish. The language is shared state
 * outside the fixture, so TearDown puts Danish back after each test, and a test that expects
 * Danish can start without choosing it.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_translation.h"

#include <QListWidget>
#include <QSet>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::viewer;

namespace {

class ViewerLanguage : public ::testing::Test
{
protected:
    void TearDown() override { setViewerUILanguage(Language::Danish); }
};

// A row with an empty side or a Danish text listed twice would make a lookup depend on
// the order of the rows.
TEST_F(ViewerLanguage, TablesHaveOneRowPerDanishText)
{
    for (const core::TranslationTable &table : {viewerTextTable(), viewerMessageTable()}) {
        // A new set for each table: the same Danish text may stand in both tables, and only a
        // repeat within one of them fails.
        QSet<QString> seen;
        for (const core::TranslationRow &row : table) {
            EXPECT_FALSE(row.danish.isEmpty());
            EXPECT_FALSE(row.english.isEmpty()) << qPrintable(row.danish.toString());
            EXPECT_FALSE(seen.contains(row.danish.toString())) << qPrintable(row.danish.toString());
            seen.insert(row.danish.toString());
        }
    }
    // A row added to or removed from a table needs its count changed here too.
    EXPECT_EQ(viewerTextTable().size(), 27u);
    EXPECT_EQ(viewerMessageTable().size(), 11u);
}

TEST_F(ViewerLanguage, TextsInEnglishMatchExactly)
{
    setViewerUILanguage(Language::English);
    // Case and blanks count: "pause" has a row and becomes "paused", while "Pause" and "pause "
    // match none and come back unchanged.
    const struct
    {
        const char *danish;
        const char *shown;
    } cases[] = {
        {"pause", "paused"},
        {"Pause", "Pause"},
        {"Bekræft Lukning!!", "Confirm??"},
        {"Vil du lukke programmet?", "Close the project ??"},
        {"Ingen række her", "Ingen række her"},
        {"pause ", "pause "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TranslateViewerText(QString::fromUtf8(c.danish)), QString::fromUtf8(c.shown)) << c.danish;
}

TEST_F(ViewerLanguage, DanishLeavesEveryTextAlone)
{
    // No language is set here: the test relies on Danish being in force, as TearDown leaves it.
    for (const core::TranslationRow &row : viewerTextTable())
        EXPECT_EQ(TranslateViewerText(row.danish.toString()), row.danish.toString());
    EXPECT_EQ(ViewerMessageText(QStringLiteral("Klik på knap")), QString::fromUtf8("Klik på knap"));
}

// A message without an English row used to show nothing at all in English; the user now
// reads it in Danish rather than miss it.
TEST_F(ViewerLanguage, MessageWithoutRowIsShownInDanish)
{
    core::ScopedScriptedDialogs dialogs;
    setViewerUILanguage(Language::English);
    ShowViewerMessage(QStringLiteral("Der eksisterer ingen lyd"));
    ShowViewerMessage(QStringLiteral("En ny besked"));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              (QStringList{QStringLiteral("No sound exists"), QStringLiteral("En ny besked")}));
}

// The maker's site was written into the Viewer; the editor read it from the settings.
TEST_F(ViewerLanguage, AboutTextNamesTheBuildDateAndTheSiteOfTheSettings)
{
    // No address is stored yet, so the text ends after the project line, without the passage about
    // downloading.
    EXPECT_EQ(AboutMessageText(QStringLiteral("08-09-2022")),
              QStringLiteral("Zereduvir (08-09-2022)\nDette projekt er lavet med Quorelle"));
    // Stored with a closing slash, which the texts expected below no longer have.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"),
                                    QStringLiteral("https://maker.invalid/"));
    EXPECT_EQ(AboutMessageText(QStringLiteral("08-09-2022")),
              QString::fromUtf8("Zereduvir (08-09-2022)\nDette projekt er lavet med Quorelle\n\n"
                                "Programmet kan downloades på Quorelles hjemmeside!\nhttps://maker.invalid"));
    setViewerUILanguage(Language::English);
    EXPECT_EQ(AboutMessageText(QStringLiteral("08-09-2022")),
              QStringLiteral("Viewer (08-09-2022)\nThis project is created with Quorelle\n\n"
                             "The application can be downloaded from: \nhttps://maker.invalid"));
    // The first check above needs the key to be absent, so it must not stay in the settings. The
    // checks are EXPECTs, so this line is reached even when one of them fails.
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"));
}

TEST_F(ViewerLanguage, PageListCaptionsFollowTheLanguage)
{
    TfmSideliste form;
    setViewerUILanguage(Language::English);
    TranslatePageListForm(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pagelist"));
    EXPECT_EQ(form.olSideNavn()->toolTip(), QStringLiteral("Double click page name to change pange"));
    // The same form goes back from English to Danish, so its captions must not depend on which
    // language they were in before.
    setViewerUILanguage(Language::Danish);
    TranslatePageListForm(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Sideliste"));
    EXPECT_EQ(form.olSideNavn()->toolTip(), QString::fromUtf8("Dobbeltklik på sidenavn for sideskift."));
}

} // namespace
