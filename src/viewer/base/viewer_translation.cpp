/*
 * Keeps the Viewer's interface language and turns its Danish texts into English ones. Running
 * texts and message texts are looked up in two separate tables with the Danish text as key, while
 * window captions come from tables keyed by object name. The lookups read the language at each
 * call, so they follow a change at once. Captions are written into the widgets, so after a
 * language change ApplyCaptions() must run again for each window. Danish is the fallback wherever
 * no English row is found.
 */
#include "viewer/base/viewer_translation.h"

#include "core/help/context_help.h"

#include "core/base/dialog_service.h"
#include "core/text/translation_lookup.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QObject>
#include <QWidget>

#include <iterator>

namespace quorelle::viewer {

namespace {

// Danish holds until setViewerUILanguage() is called. It is a plain variable without a lock, so it
// must be read and written on one thread.
Language g_language = Language::Danish;

// The Danish column is the lookup key, so a wording changed here must change in the calling code
// too, including details such as the space at the end of "Klik med: ". Otherwise the text stays
// Danish in the English interface, without an error.
const core::TranslationRow kTextRows[] = {
    {u"Ingen mikrofon fundet", u"Error! Check your microphone"},
    {u"Styresystemet understøttes ikke. Programmet afsluttes.",
     u"Operation system not supported. The application is terminating."},
    {u"Lydløs", u"Mute"},
    {u"Rapportering om fejl i \"Zurovazuzod\". Version: ", u"Rapport errors in Viewer. Version: "},
    {u"\"Zurovazuzod\" har registreret at der har været fejl i programmet.",
     u"Viewer has registered errors in the program."},
    {u"Skriv gerne en uddybende forklaring om hvornår fejlen optræder.",
     u"You can help us if you can explain when the error occoured."},
    {u"Den vedhæftede fil indeholder udelukkende tekniske oplysninger om fejl der er registreret automatisk.",
     u"The attached file contain technical information about the error."},
    {u"Træk", u"Drag"},
    {u"pause", u"paused"},
    {u"Klik med: ", u"Click with: "},
    {u"Denne tast er valg til skannefunktionen", u"This key is used by the scanner"},
    {u"Der er ingen lyd knyttet til denne \"hændelse\"", u"There is no sound attached to this \"event\""},
    {u"Vil du slette \"lyden\"", u"Delete the sound??"},
    {u"Bekræft sletning!!", u"Confirm??"},
    {u"Bekræft Lukning!!", u"Confirm??"},
    {u"Vil du lukke programmet?", u"Close the project ??"},
    {u"Slet alle ikke skrivebeskyttede tekster i projektet??",
     u"Delete all not write protected textboxes in the project??"},
    {u"Slet tekster??", u"Delete text??"},
    {u"Zereduvir version: ", u"Viewer version: "},
    {u"Dobbeltklik på sidenavn for sideskift.", u"Double click page name to change pange"},
    {u"Klik: Enter", u"Click: Enter"},
    {u"Klik: Pil ned", u"Click: Down Arrow"},
    {u"Klik: Venstre pil", u"Click: Left Arrow"},
    {u"Klik: Højre pil", u"Click: Right Arrow"},
    // The user window.
    {u"Bruger", u"User"},
    {u"Vælg bruger eller skriv brugernavn", u"Choose a user or type a user name"},
    {u"Vælg eller skriv bruger", u"Choose or type a user"},
};

// The download address in the video message names the media framework that plays videos
// on this platform.
const core::TranslationRow kMessageRows[] = {
    {u"Der eksisterer ingen lyd", u"No sound exists"},
    {u"\"Zurovazuzod\" registrerer automatisk hvis fejlmeddelelser vises i programmet.\n"
     u"Det er en stor hjælp for programudviklingen at disse fejl rapporteres.\n\n"
     u"Det kan gøres ved at klikke på \"Send fejl-rapport til Tessarin\" efter fejlen er opstået.\n\n"
     u"Der er ikke registreret fejl endnu.",
     u"Quorelle write all error messages to a logfile\n"
     u"You can help us a lot if you rapport these errors.\n\n"
     u"To to so click \"Rapport errors to Tessarin\n\n"
     u"No errors have been logged until this moment"},
    {u"Skærmindslillingen ændres\nVent 15 sek. hvis skærmen flimrer!!",
     u"Screen settings will be changed\nWait for 15 sec. if the screen flicker!!"},
    {u"Quorelleprojekter skal være pakkede for at kunne åbnes fra et projekt!!",
     u"Quorelle projects must be packed to be opened from a project!!"},
    {u"Dette projekt indeholder videoer. De kan ikke afspilles fordi Windows Media Player ikke er installeret. "
     u"Download den på https://gstreamer.freedesktop.org/download/",
     u"This project contain videos. They can´t be played because Windows Media Player is not installed. "
     u"You can download it at: https://gstreamer.freedesktop.org/download/"},
    {u"Stop lydoptageren", u"Stop the soundrecorder"},
    {u"Skærmindstillinger er gendannet. \nProjektet vises ikke korrekt",
     u"Screen settings are reset. \nThe project will not be shown correctly"},
    {u"Klik på knap", u"Click on a button"},
    {u"Der eksisterer en lyd. Slet den først!!", u"A sound exists. You must delete it to record another!!"},
    {u"Projektfilen mangler, er tom eller kan ikke læses:", u"The project file is missing, empty or cannot be read:"},
    {u"Der er intet program, der kan vise projektfilen som tekst", u"No program could be started to show the project file as text"},
};

using ViewerTranslationKind = CaptionRow::Kind;

// The first column must equal the element's object name. After a rename on one side only, the row
// finds nothing and the element silently keeps the caption it had.
const CaptionRow kMainFormCaptions[] = {
    {u"", ViewerTranslationKind::Text, u"Zereduvir 2.0", u"Viewer 2.0"},
    {u"btnTools", ViewerTranslationKind::Text, u"Menu", u"Menu"},
    {u"miTextToSpeech", ViewerTranslationKind::Text, u"Tekst Til Tale - indstillinger", u"Text To Speech - settings"},
    {u"ShowRecordingbuttons1", ViewerTranslationKind::Text, u"Vis optageknapper", u"Show recording buttons"},
    {u"ShowRecAtButton", ViewerTranslationKind::Text, u"Vis optageknapper", u"Show recording buttons"},
    {u"ShowRecAtGif", ViewerTranslationKind::Text, u"Vis optageknapper ved billede/animation",
     u"Show recording buttons at image/animation"},
    {u"miSLDFont", ViewerTranslationKind::Text, u"Tekstfont", u"Text font"},
    {u"miSLDAuto", ViewerTranslationKind::Text, u"Automatisk linieskift", u"Automatically line change"},
    {u"miSLDSpeed", ViewerTranslationKind::Text, u"Hastighed", u"Speed"},
    {u"miPlaySLDSound", ViewerTranslationKind::Text, u"Lydafspilning", u"Sound"},
    {u"miSLDPlaySound", ViewerTranslationKind::Text, u"Afspil indspillet lyd", u"Play recorded sound"},
    {u"miSLDPlayTTT", ViewerTranslationKind::Text, u"Aktiver \"Tekst Til Tale\"", u"Activate \"Text To Speech\""},
    {u"miUseInternTTT", ViewerTranslationKind::Text, u"Brug intern talesyntese (Sapi 5)", u"Use internal Text-to-speech (Sapi 5)"},
    {u"miUseExternTTT", ViewerTranslationKind::Text, u"Brug extern Tekst-Til-Tale software", u"Ese external Text-to-speech software"},
    {u"miSLD_LB", ViewerTranslationKind::Text, u"Store navigationsknapper", u"Use large navigation buttons"},
};

// The hint text also stands in kTextRows, and neither copy is derived from the other, so a new
// wording has to be entered twice.
const CaptionRow kPageListCaptions[] = {
    {u"", ViewerTranslationKind::Text, u"Sideliste", u"Pagelist"},
    {u"olSideNavn", ViewerTranslationKind::Hint, u"Dobbeltklik på sidenavn for sideskift.", u"Double click page name to change pange"},
};

// Taking the array by reference lets the compiler deduce N, so the row count follows when rows are
// added or removed. A plain pointer would not compile here, which rules out a wrong count.
template <typename Row, std::size_t N>
core::TranslationTable tableOf(const Row (&rows)[N])
{
    return {rows, N};
}

// Writes one text into one object, by the row's kind and the object's type. An object that fits no
// branch is left as it is.
void setCaption(QObject *target, const CaptionRow &row, const QString &text)
{
    // Only widgets take a hint here; a Hint row that names an action changes nothing, and it does
    // not fall through to the text branches.
    if (row.kind == ViewerTranslationKind::Hint) {
        if (auto *widget = qobject_cast<QWidget *>(target))
            widget->setToolTip(text);
        return;
    }
    // QMenu and QGroupBox are widgets too, so they must be tested before the general QWidget
    // branch; there their title would not be set, since neither shows a "text" property.
    if (auto *action = qobject_cast<QAction *>(target)) {
        action->setText(text);
    } else if (auto *menu = qobject_cast<QMenu *>(target)) {
        menu->setTitle(text);
    } else if (auto *group = qobject_cast<QGroupBox *>(target)) {
        group->setTitle(text);
    } else if (auto *widget = qobject_cast<QWidget *>(target)) {
        // An empty element name means the window itself, whose caption is its title. For other
        // widgets the property is set by name, which needs no cast per class; on a widget without
        // a "text" property it has no visible effect.
        if (row.element.isEmpty()) {
            widget->setWindowTitle(text);
            return;
        }
        // Buttons, labels and check boxes all have a "text" property.
        widget->setProperty("text", text);
    }
}

} // namespace

Language UILanguage()
{
    return g_language;
}

// Changes only what later lookups return; captions already set keep their language until they are
// applied again.
void setViewerUILanguage(Language language)
{
    g_language = language;
}

// The returned table refers to static rows, so it stays valid for the whole run and nobody has to
// free it.
core::TranslationTable viewerTextTable()
{
    return tableOf(kTextRows);
}

core::TranslationTable viewerMessageTable()
{
    return tableOf(kMessageRows);
}

// Puts the text together in the current language, without a table, because the build date and the
// address stand inside it. With an empty address the whole download paragraph is dropped, heading
// included.
QString AboutMessageText(const QString &buildDateText)
{
    // The maker's address is the editor's setting; without one the box names no site.
    QString address = core::makerWebAddress();
    // Removes one closing slash for display. An address that is only "/" becomes empty and then
    // counts as no address.
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (UILanguage() == Language::English)
        return QStringLiteral("Viewer (") + buildDateText + QStringLiteral(")\nThis project is created with Quorelle")
            + (address.isEmpty() ? QString() : QStringLiteral("\n\nThe application can be downloaded from: \n") + address);
    return QStringLiteral("Zereduvir (") + buildDateText + QStringLiteral(")\nDette projekt er lavet med Quorelle")
        + (address.isEmpty() ? QString()
                             : QStringLiteral("\n\nProgrammet kan downloades på Quorelles hjemmeside!\n") + address);
}

// Callers pass the Danish text in either language. In English "Træk" gives "Drag", while a text
// without a row comes back unchanged.
QString TranslateViewerText(const QString &text)
{
    if (UILanguage() != Language::English)
        return text;
    return core::LastMatchingEnglish(viewerTextTable(), text).value_or(text);
}

// Searches the message table only: "Der eksisterer ingen lyd" gives "No sound exists" here but
// stays Danish through TranslateViewerText(). The whole text is the key, so a variable part such
// as a file name must be added after the lookup.
QString ViewerMessageText(const QString &text)
{
    if (UILanguage() != Language::English)
        return text;
    return core::LastMatchingEnglish(viewerMessageTable(), text).value_or(text);
}

// Translates by itself, so pass the Danish text; an English one would find no row and be shown as
// it stands in both languages.
void ShowViewerMessage(const QString &text)
{
    core::dialogs().information(ViewerMessageText(text));
}

CaptionTable mainFormCaptions()
{
    return {kMainFormCaptions, std::size(kMainFormCaptions)};
}

CaptionTable pageListCaptions()
{
    return {kPageListCaptions, std::size(kPageListCaptions)};
}

// Walks the table once and writes each row's text for the current language. For the page list in
// English, the row with the empty name sets the window title to "Pagelist", and the olSideNavn row
// sets that list's tool tip. A null form is ignored, so callers need not check.
void ApplyCaptions(QObject *form, const CaptionTable &table)
{
    if (!form)
        return;
    const bool english = UILanguage() == Language::English;
    for (const CaptionRow &row : table) {
        const QString text = (english ? row.english : row.danish).toString();
        // findChildren() looks only at descendants, never at the form itself, so the form's own
        // caption needs this branch.
        if (row.element.isEmpty()) {
            setCaption(form, row, text);
            continue;
        }
        // One command may sit in more than one menu under the same name.
        for (QObject *target : form->findChildren<QObject *>(row.element.toString()))
            setCaption(target, row, text);
    }
}

// Menus and actions are reached only if they are descendants of the main window in the QObject
// tree.
void TranslateViewerMainForm(QObject *mainForm)
{
    ApplyCaptions(mainForm, mainFormCaptions());
}

// Call it again after a language change, as the list window does not follow the language by
// itself.
void TranslatePageListForm(QObject *pageListForm)
{
    ApplyCaptions(pageListForm, pageListCaptions());
}

} // namespace quorelle::viewer
