/*
 * Moves words from the page's buttons and text fields into the current answer field, and judges
 * the text a pupil puts in a field. A changed field is saved where allowed and, outside edit mode,
 * checked against its `RightText`; the result sets off sounds, shown and hidden objects, page
 * changes and timelines. The rules for each object are read from the project section with its
 * name, while the count of wrong words lives in the settings store. Two timers of the main form
 * hold back new checks and double clicks for a while after an answer.
 */
#include "editor/mainwindow/text_answers.h"

#include "controls/rich_edit_with_links.h"
#include "controls/zel_button.h"
#include "core/answer_rules.h"
#include "core/font_substitution.h"
#include "core/ini_document.h"
#include "core/settings_store.h"
#include "editor/common/main_window_services.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/event_sounds.h"
#include "editor/mainwindow/main_form.h"
#include "editor/mainwindow/main_form_timers.h"
#include "editor/mainwindow/object_mouse.h"
#include "editor/mainwindow/text_field_mouse.h"
#include "editor/objects/text_field_content.h"
#include "media/event_sound_rule.h"
#include "platform/timer.h"

#include <QPointer>
#include <QTextCursor>

namespace quorelle::editor {

namespace {

const QString kTemp = QStringLiteral("QTB/Temp");
const QString kCountWrong = QStringLiteral("countWrong");
// Stands for "no right answer set" and is the fallback when `RightText` is missing.
// CheckTextAnswer compares it with a lower-cased text, so it must stay in lower case.
const QString kNoAnswer = QStringLiteral("xyzv");

void startTimer(platform::Timer *MainFormTimers::*which)
{
    if (TMainForm *form = MainForm())
        if (platform::Timer *t = form->timers().*which)
            t->start();
}

// A missing form or timer counts as not running, so the callers then go on as if nothing were
// blocked.
bool timerRuns(platform::Timer *MainFormTimers::*which)
{
    TMainForm *form = MainForm();
    const platform::Timer *t = form ? form->timers().*which : nullptr;
    return t && t->isActive();
}

// A name other than these three leaves the field's alignment alone. SendTextToReceiver relies on
// this: its fallback "taLeft" matches none of them, so a field without `stAlignment` keeps what it
// has.
void applyAlignment(controls::TRichEditWithLinks *field, const QString &alignment)
{
    if (alignment == QLatin1String("taCenter"))
        field->setAlignment(Qt::AlignHCenter);
    else if (alignment == QLatin1String("taLeftJustify"))
        field->setAlignment(Qt::AlignLeft);
    else if (alignment == QLatin1String("taRightJustify"))
        field->setAlignment(Qt::AlignRight);
}

// Each key falls back to the value a new StoredWordButton starts with, so a button with only some
// keys stored still gets a complete look.
core::StoredWordButton storedLook(const core::IniDocument &ini, const QString &name)
{
    core::StoredWordButton stored;
    stored.width = ini.readInteger(name, QStringLiteral("width"), stored.width);
    stored.height = ini.readInteger(name, QStringLiteral("height"), stored.height);
    stored.fontSize = ini.readInteger(name, QStringLiteral("FontSize"), stored.fontSize);
    stored.fontColor = ini.readInteger(name, QStringLiteral("FontColor"), stored.fontColor);
    stored.color = ini.readInteger(name, QStringLiteral("Color"), stored.color);
    return stored;
}

/// The page's buttons: those of the form that stand for a project object.
QList<controls::TZelbutton *> pageButtons(MainWindowServices *w)
{
    QList<controls::TZelbutton *> buttons;
    if (QWidget *form = w->Form())
        for (controls::TZelbutton *b : form->findChildren<controls::TZelbutton *>())
            if (!b->objectName().isEmpty() && w->ProjectIni().sectionExists(b->objectName()))
                buttons << b;
    return buttons;
}

// The font is rebuilt from the family and style the button has now, so only its size follows the
// look. A highlighted button is also raised, to keep its neighbours from covering it.
void applyLook(MainWindowServices *w, controls::TZelbutton *b, const core::WordButtonLook &look)
{
    b->setGeometry(look.geometry);
    b->setFontColor(look.fontColor);
    b->setColor(look.color);
    const QFont now = b->font();
    b->setFont(core::fontFromStoredSize(now.family(), look.fontSize, core::fontStyleBits(now), w->PixelsPerInch()));
    if (look.highlighted)
        b->raise();
}

// The editor shows stored sizes as they are.
int unscaled(int value)
{
    return value;
}

} // namespace

// Every page button gets a look, not just the one with the word: the core rule is given caption,
// `SendText` and word, and decides for each. The base look is read from the project each time, not
// from the button's present font and colours.
void HighlightExpectedWordButton(const QString &word)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const core::IniDocument &ini = w->ProjectIni();
    for (controls::TZelbutton *b : pageButtons(w)) {
        const QString name = b->objectName();
        applyLook(w, b,
                  core::HighlightedWordButton(b->geometry(), storedLook(ini, name), b->caption(),
                                              ini.readBool(name, QStringLiteral("SendText"), false), word, unscaled));
    }
}

// The counterpart of HighlightExpectedWordButton: the same walk over the buttons, with a look
// worked out from the stored values and no word to match.
void RestoreWordButtons()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const core::IniDocument &ini = w->ProjectIni();
    for (controls::TZelbutton *b : pageButtons(w))
        applyLook(w, b, core::RestoredWordButton(b->geometry(), storedLook(ini, b->objectName()), unscaled));
}

// The order matters here: the receiver may be emptied first, then its text is read, the core rule
// decides, the count and the buttons are brought up to date, and only then is an accepted word
// inserted.
void SendTextToReceiver(QWidget *sender, const QString &text)
{
    MainWindowServices *w = mainWindow();
    if (!w || !sender || w->EditMode())
        return;
    core::IniDocument &ini = w->ProjectIni();
    const QString from = sender->objectName();
    // The fallback for `SendText` depends on the sender: a text field without the key sends, a
    // button without it does not.
    const bool isField = qobject_cast<controls::TRichEditWithLinks *>(sender) != nullptr;
    if (!ini.readBool(from, QStringLiteral("SendText"), isField))
        return;
    // Tildes are taken out before the word is judged, so "ab~c" is sent as "abc". A text that is
    // empty, or only "~", becomes one space.
    QString word = text;
    word.remove(QLatin1Char('~'));
    if (word.isEmpty())
        word = QStringLiteral(" ");
    // A field that is itself the answer field sends nothing, otherwise it would add its own text
    // to itself.
    auto *receiver = qobject_cast<controls::TRichEditWithLinks *>(w->AnswerField());
    if (!receiver || receiver == sender)
        return;
    // This must come before `r.text` is read below, so that the rule and the later slicing see the
    // emptied field. The field is cleared even if the word is then refused.
    if (ini.readBool(from, QStringLiteral("ClearText"), false))
        receiver->clear();

    const QString to = receiver->objectName();
    core::AnswerReceiver r;
    r.text = receiver->toPlainText();
    r.rightText = ini.readString(to, QStringLiteral("RightText"), kNoAnswer);
    r.acceptOr = ini.readBool(to, QStringLiteral("AcceptOR"), false);
    r.addSpace = ini.readBool(to, QStringLiteral("AddSpace"), true);
    r.insertFirst = ini.readBool(to, QStringLiteral("InsertFirst"), false);
    core::SettingsStore &settings = core::SettingsIni();
    const core::AnswerSendOutcome out
        = core::SendWordToAnswer(r, word, settings.readInteger(kTemp, kCountWrong, 0));
    // A count of zero is stored by removing the key; the read above falls back to 0, so both mean
    // the same.
    if (out.countWrong > 0)
        settings.writeInteger(kTemp, kCountWrong, out.countWrong);
    else if (settings.valueExists(kTemp, kCountWrong))
        settings.deleteKey(kTemp, kCountWrong);
    // Highlighting comes first, so if both flags are set the buttons end up restored.
    if (out.highlightExpected)
        HighlightExpectedWordButton(out.expected);
    if (out.restoreButtons)
        RestoreWordButtons();
    // A refused word stops only here, after the count and the buttons have been updated.
    if (!out.inserted)
        return;

    applyAlignment(receiver, ini.readString(to, QStringLiteral("stAlignment"), QStringLiteral("taLeft")));
    // Inserting through the cursor keeps the formatting the field already has.
    QTextCursor cursor(receiver->document());
    // `out.text` is the whole new text, but only the added part is inserted. Put first, "cat"
    // becoming "the cat" gives left(7 - 3), "the "; put last, "the" becoming "the cat" gives
    // mid(3), " cat". Both need the old text to stand unchanged at the other end.
    if (r.insertFirst) {
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(out.text.left(out.text.size() - r.text.size()));
    } else {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(out.text.mid(r.text.size()));
    }
    // The field's own cursor goes to the end even when the word was put first, so further typing
    // continues after the text.
    QTextCursor end = receiver->textCursor();
    end.movePosition(QTextCursor::End);
    receiver->setTextCursor(end);
}

void SendButtonCaption(QWidget *button)
{
    if (auto *b = qobject_cast<controls::TZelbutton *>(button))
        SendTextToReceiver(button, b->caption());
}

// `origin` tells typing from an explicit request. Typing is by default ignored for both right and
// wrong texts, and then only an explicit request sets anything off. The waits process messages, so
// the state must be tested again after each of them.
void CheckTextAnswer(QWidget *field, const QString &origin)
{
    MainWindowServices *w = mainWindow();
    auto *memo = qobject_cast<controls::TRichEditWithLinks *>(field);
    if (!w || !memo)
        return;
    // Started before the right text is looked up, so a double click is held back even on a field
    // that has no answer.
    startTimer(&MainFormTimers::tiDblClickBlocked);
    core::IniDocument &ini = w->ProjectIni();
    const QString name = memo->objectName();
    const QString right = ini.readString(name, QStringLiteral("RightText"), kNoAnswer);
    if (right.toLower() == kNoAnswer)
        return;
    if (TMainForm *form = MainForm())
        form->AnsweredField = name;
    const bool typing = origin == QLatin1String(kAnswerFromTyping);
    ClickNeighbourServices &actions = clickNeighbours();
    // The field can be destroyed while messages are handled during a wait; the guard then turns
    // null, and `memo` must not be used before it has been tested.
    QPointer<controls::TRichEditWithLinks> guarded(memo);
    const int page = w->CurrentPage();
    // A wait lets the pupil leave the page or close the project; nothing then goes on.
    auto waitStillHere = [&](int ms) {
        actions.WaitWithMessages(ms);
        return guarded && w->CurrentPage() == page && !w->Closing() && !w->EditMode();
    };
    // Equal lists, including two missing ones, mean that the hide step is skipped and the objects
    // are not hidden and shown in turn.
    auto listsDiffer = [&](const char *hide, const char *show) {
        return ini.readString(name, QLatin1String(hide), QString()) != ini.readString(name, QLatin1String(show), QString());
    };
    // "0" means no timeline, and a missing key reads as "0". The start call comes before the stop
    // call.
    auto timelines = [&](const char *start, const char *stop) {
        const QString a = ini.readString(name, QLatin1String(start), QStringLiteral("0"));
        const QString b = ini.readString(name, QLatin1String(stop), QStringLiteral("0"));
        if (a != QLatin1String("0"))
            actions.StartTimeline(a);
        if (b != QLatin1String("0"))
            actions.StopTimeline(b);
    };

    if (!core::TextAnswerIsRight(memo->toPlainText(), right)) {
        // A half-written answer is wrong at nearly every keystroke. Without this return, which
        // applies unless the key is set to false, typing would clear the field again and again.
        if (typing && ini.readBool(name, QStringLiteral("ExecuteOnlyWrongOnOkButton"), true))
            return;
        if (!waitStillHere(100))
            return;
        memo->clear();
        PlayEventSound(QStringLiteral("WrongText"), name);
        // The pointer stays where it is: the objects only appear.
        if (!ini.readString(name, QStringLiteral("ErrorVis"), QString()).isEmpty())
            actions.ShowObjectsFromKey(name, QStringLiteral("ErrorVis"));
        // Here the hide call comes after the show call, so it has the last word on an object named
        // in both lists. After a right answer the order is the reverse.
        if (listsDiffer("ErrorSkjul", "ErrorVis"))
            actions.HideObjectsFromKey(name, QStringLiteral("ErrorSkjul"));
        actions.ChangePageOnEvent(QStringLiteral("GoToErrorPage"));
        timelines("StartTimelineError", "StopTimelineError");
        // While this timer runs, TextFieldChanged saves but starts no new check.
        startTimer(&MainFormTimers::tiRightText);
        return;
    }

    if (typing && ini.readBool(name, QStringLiteral("ExecuteOnlyRightOnOkButton"), true))
        return;
    if (typing) {
        if (!waitStillHere(100))
            return;
    } else {
        // The button is disabled during the half second so that a second click cannot start
        // another check inside the wait. It may vanish with its page, hence the guarded pointer,
        // and it is enabled again before `here` is tested, so an early return never leaves it
        // disabled.
        QPointer<QWidget> ok = w->Form()->findChild<QWidget *>(QStringLiteral("btnOkRightText"));
        if (ok)
            ok->setEnabled(false);
        const bool here = waitStillHere(500);
        if (ok)
            ok->setEnabled(true);
        if (!here)
            return;
    }
    PlayEventSound(QStringLiteral("RightText"), name);
    // Looks again every 100 ms and gives up when the page is left. A flag that is set after 250 ms
    // is seen at 300 ms, and only then is the answer itself played.
    while (!SoundFree().AnswerSoundFree) {
        if (!waitStillHere(100))
            return;
    }
    // Read after the waits and kept, so the sound and both sends below use the same text even if
    // the field changes.
    const QString answer = memo->toPlainText();
    PlayEventSound(QStringLiteral("Caption"), answer);
    if (ini.readBool(name, QStringLiteral("SendTextOnRight"), false))
        SendTextToReceiver(memo, answer);
    // Without `AlternativText` the answer itself is sent. With this key and `SendTextOnRight` both
    // set, the receiver is offered two texts, one after the other.
    if (ini.readBool(name, QStringLiteral("SendAlternativText"), false))
        SendTextToReceiver(memo, ini.readString(name, QStringLiteral("AlternativText"), answer));
    if (listsDiffer("SuccesSkjul", "SuccesVis"))
        actions.HideObjectsFromKey(name, QStringLiteral("SuccesSkjul"));
    if (!ini.readString(name, QStringLiteral("SuccesVis"), QString()).isEmpty())
        actions.ShowObjectsFromKey(name, QStringLiteral("SuccesVis"));
    // From the hide step above onwards only `name`, a copy, is used and no longer `memo`, as a
    // page change may take the field with it.
    actions.ChangePageOnEvent(QStringLiteral("GoToSuccesPage"));
    timelines("StartTimelineSucces", "StopTimelineSucces");
    mouseNeighbours().ScorePointEvent(name + QStringLiteral("_RT"));
    startTimer(&MainFormTimers::tiRightText);
}

// Saving comes before the check, because a wrong answer may clear the field. In test mode a field
// without a `Readonly` key counts as read-only and is not saved.
void TextFieldChanged(QWidget *field)
{
    MainWindowServices *w = mainWindow();
    auto *memo = qobject_cast<controls::TRichEditWithLinks *>(field);
    if (!w || !memo)
        return;
    const QString name = memo->objectName();
    // In test mode only a field the pupil may write in is saved, so an authored text
    // never takes what a page build or an answer did to it.
    const bool save = w->EditMode() ? !w->MultiPasteRunning()
                                    : !w->ProjectIni().readBool(name, QStringLiteral("Readonly"), true);
    if (save)
        (void)SaveTextFieldContent(memo);
    if (w->EditMode() || timerRuns(&MainFormTimers::tiRightText))
        return;
    CheckTextAnswer(memo, QLatin1String(kAnswerFromTyping));
}

void TextFieldDoubleClicked(QWidget *field)
{
    MainWindowServices *w = mainWindow();
    auto *memo = qobject_cast<controls::TRichEditWithLinks *>(field);
    if (!w || !memo || timerRuns(&MainFormTimers::tiDblClickBlocked))
        return;
    // In edit mode a double click opens the text properties, unless a target is being picked or
    // the multi-select key is down, when the click belongs to that action.
    if (w->EditMode()) {
        const TMainForm *form = MainForm();
        if (!mouseNeighbours().TargetPickerVisible() && !(form && form->MultiSelectKeyDown))
            textFieldMouseNeighbours().ShowTextPropertyWindow();
        return;
    }
    // Uses the selection the double click has made in the field. If no word characters remain,
    // SendTextToReceiver turns the empty word into a space.
    const QString word = core::KeepWordChars(memo->textCursor().selectedText()).trimmed();
    if (w->ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("ClickPasteWordDblClick"), true))
        SendTextToReceiver(memo, word);
}

} // namespace quorelle::editor
