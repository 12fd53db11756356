#pragma once

#include "core/play/answer_rules.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace quorelle::core {
class IniDocument;
class SettingsStore;
} // namespace quorelle::core

namespace quorelle::controls {
class TRichEditWithLinks;
class TZelbutton;
} // namespace quorelle::controls

namespace quorelle::media {

/// The origin of an answer check made by a change of the field's text; any other origin
/// is the OK button.
inline const char *const kAnswerFromTyping = "MemoChange";

/// True when [name] `RightText` holds an answer: absent, and the stored "xyzv" in any
/// letter case, hold none.
bool HasRightText(const core::IniDocument &ini, const QString &name);
/// The stored right answer, "xyzv" when there is none.
QString RightTextOf(const core::IniDocument &ini, const QString &name);

/// A word button's stored look from its section (`width`, `height`, `FontSize`,
/// `FontColor`, `Color`).
core::StoredWordButton ReadStoredWordButton(const core::IniDocument &ini, const QString &name);

/// Gives a page button a look: place, size, colours and font size (a stored size, shown at
/// `pixelsPerInch`); a highlighted button comes to the front.
void ApplyWordButtonLook(controls::TZelbutton *button, const core::WordButtonLook &look, int pixelsPerInch);

/// The hint after two wrong words: the button sending `expected` grows red on yellow, every
/// other button takes its stored colours.
void HighlightWordButtons(const QList<controls::TZelbutton *> &buttons, const core::IniDocument &ini,
                          const QString &expected, const core::WordButtonScale &scale, int pixelsPerInch);
/// Every button gets its stored size, font size and colours back.
void RestoreWordButtons(const QList<controls::TZelbutton *> &buttons, const core::IniDocument &ini,
                        const core::WordButtonScale &scale, int pixelsPerInch);

/// What sending a text into the receiving field needs of the program around it.
struct AnswerSendHost
{
    core::IniDocument *ini = nullptr;
    /// Holds the wrong sends in a row (`countWrong` of "QTB/Temp").
    core::SettingsStore *settings = nullptr;
    /// The field that receives sent texts; none when the page has none.
    controls::TRichEditWithLinks *receiver = nullptr;
    std::function<void(const QString &expected)> highlight;
    std::function<void()> restoreButtons;
};

/// Sends a word or caption from `sender` (a text field or a button) into the receiving
/// field: `SendText` of the sender, "~" removed, `ClearText`, the word-by-word answers with
/// their hint, the field's alignment, in front or at the end; the caret goes to the end.
void SendTextToField(const AnswerSendHost &host, QWidget *sender, const QString &text);

/// The answer panel and its OK, delete and backspace buttons.
struct AnswerPanel
{
    QWidget *panel = nullptr;
    QWidget *ok = nullptr;
    QWidget *erase = nullptr;
    QWidget *backspace = nullptr;
};

/// The answer panel for a text field the mouse entered, placed at `at` (under the field)
/// and brought to the front: for an answer field every button by the field's
/// `ShowOkButton`, `ShowDeleteTextButton`, `ShowBackSpace` (no panel for an in-order
/// answer); for the receiving field the panel by the same keys without the OK button.
/// False, with nothing done, for any other field.
bool PlaceAnswerPanel(const AnswerPanel &panel, const core::IniDocument &ini, QWidget *field, bool receiving,
                      const QPoint &at);

/// What judging an answer needs of the program around it. Empty entries do nothing.
struct AnswerCheckHost
{
    core::IniDocument *ini = nullptr;
    std::function<void()> startDblClickBlocked;
    std::function<void()> startRightText;
    /// Remembers the field judged: its page changes and event sounds read the name.
    std::function<void(const QString &name)> rememberJudged;
    /// Waits with events flowing; false when the program, the page or the mode is gone
    /// (the field's own end is watched by the check).
    std::function<bool(int ms)> wait;
    std::function<void(const QString &event, const QString &name)> playEventSound;
    /// True once the answer's own sound ended.
    std::function<bool()> answerSoundDone;
    /// Shows or hides the objects listed in [section] key; the pointer stays where it is.
    std::function<void(const QString &section, const QString &key)> showObjects;
    std::function<void(const QString &section, const QString &key)> hideObjects;
    std::function<void(const QString &trigger)> changePage;
    std::function<void(const QString &name)> startTimeline;
    std::function<void(const QString &name)> stopTimeline;
    std::function<void(const QString &event)> score;
    /// Sends a text from the field to the receiving field.
    std::function<void(QWidget *field, const QString &text)> send;
    /// The answer panel's OK button (disabled for 500 ms after it asked); may be none.
    std::function<QWidget *()> okButton;
    /// The answer rule of the program: typed text against the stored right answer.
    std::function<bool(const QString &typed, const QString &right)> isRight;
    /// The name the "Caption" sound is looked up under (the typed text when empty).
    std::function<QString(const QString &typed)> captionName;
    /// The section whose `AlternativText` is sent (the field's own when empty).
    std::function<QString()> alternativeSection;
};

/// Judges the field's text against its `RightText` and runs its right or wrong actions;
/// a change made by typing (`kAnswerFromTyping`) judges only where the field allows it.
/// After each wait the check goes on only while the field exists.
void CheckTextAnswer(const AnswerCheckHost &host, controls::TRichEditWithLinks *field, const QString &origin);

} // namespace quorelle::media
