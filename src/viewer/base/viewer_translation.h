#pragma once

#include "core/text/translate.h"
#include "core/text/ui_language.h"

#include <QString>
#include <QStringView>

#include <cstddef>

class QObject;

namespace quorelle::viewer {

using core::Language;

/// The Viewer's own interface language (not the editor's): chosen once per start by the
/// project played and written only by SetViewerLanguage().
Language UILanguage();
/// Sets the language byte; the main window's SetViewerLanguage() also sets its captions.
void setViewerUILanguage(Language language);

/// The Viewer's text table, in its order.
core::TranslationTable viewerTextTable();
/// The table of the messages that ShowViewerMessage() shows.
core::TranslationTable viewerMessageTable();

/// The text to show for a Danish text: in English the English text of the last equal row
/// of the Viewer's table, else the text itself.
QString TranslateViewerText(const QString &text);

/// The text that ShowViewerMessage() shows: in English the English message of the equal
/// row; a text without a row is shown in Danish rather than not at all.
QString ViewerMessageText(const QString &text);

/// Shows a message box (through the dialog service) in the chosen language.
void ShowViewerMessage(const QString &text);

/// The first message of the about box: "Zereduvir (" + build date + ")" and the lines
/// that say where the program comes from (the site only when the settings name one,
/// core::makerWebAddress()).
QString AboutMessageText(const QString &buildDateText);

/// One caption of a window: the element's object name (empty for the window's own title),
/// what it sets, and its Danish and English texts.
struct CaptionRow
{
    QStringView element;
    enum class Kind { Text, Hint } kind;
    QStringView danish;
    QStringView english;
};

struct CaptionTable
{
    const CaptionRow *rows;
    std::size_t count;
    const CaptionRow *begin() const { return rows; }
    const CaptionRow *end() const { return rows + count; }
};

/// Caption tables of the Viewer's windows built so far.
CaptionTable mainFormCaptions();
CaptionTable pageListCaptions();

/// Sets the captions of a table on a window and its children (found by object name) for
/// the Viewer's language. Elements that the window does not have are skipped: a window
/// gains them when the part that owns them is built.
void ApplyCaptions(QObject *form, const CaptionTable &table);

/// The caption routines of this program's windows.
void TranslateViewerMainForm(QObject *mainForm);
void TranslatePageListForm(QObject *pageListForm);

} // namespace quorelle::viewer
