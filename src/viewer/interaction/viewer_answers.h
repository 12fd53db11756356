#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::viewer {

class TMainform;

/// Connects the answer panel's buttons and the answer timers of the window, and gives the
/// mouse road the sending of a released button's caption. The window makes it once.
void InstallViewerAnswers(TMainform &form);

/// Connects a page text field's change, double click and keys to the answer handlers.
void AttachViewerAnswerHandlers(controls::TRichEditWithLinks *field);

/// Puts a text from a button or text field into the page's receiving field (the text
/// target), word by word for an in-order answer.
void SendTextToTarget(QWidget *sender, const QString &text);

/// The source word of a check made by typing; any other word is the OK button's.
inline constexpr const char *kMemoChange = "MemoChange";

/// Judges the field's text against its right answer: both keep only their answer
/// characters, letter case ignored. Runs the field's right or wrong actions.
void CheckTextAnswer(QWidget *field, const QString &sourceWord);

/// The blank-delimited run of characters at the point (x, y in the field); the callers
/// clean it.
QString WordAtPosition(QWidget *field, int x, int y);
/// The text without every character that is not a word character (answer characters and "_").
QString StripNonWordChars(const QString &text);
/// Deletes every character that is not an answer character.
void KeepAnswerChars(QString &text);

/// Marks the page's button whose caption is the text: the hint of an in-order answer.
void HighlightMatchingButton(const QString &text);
/// Every button of the page gets its stored size, place and colours back.
void ResetSendTextButtons();

/// A text field changed: a writable field's text is saved, then the answer is checked.
void memo1Change(QWidget *sender);
/// A double click in a text field sends the selected word when the project picks words so.
void Memo3DblClick(QWidget *sender);
/// The release on a text field before the common release: the word at the point is sent
/// (when words are picked by a single click), the text spoken or the word spelled.
void TextFieldWordPick(QWidget *sender, const QPoint &pos);
/// The answer panel under an answer field or the receiving field the mouse entered.
void ShowAnswerPanelUnder(QWidget *field);

/// The answer panel's buttons.
void btnOkRightTextClick();
void btnSletTekstClick();
void btnBackspaceClick();

} // namespace quorelle::viewer
