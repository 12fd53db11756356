/*
 * Handles text answers on a page: sending words into a receiving field, hinting at the expected
 * word, placing the answer panel, and judging a field's text. A send reads the sender's and the
 * receiver's keys, lets the core answer rules decide, stores the count of wrong sends in the
 * settings, and then changes buttons and text. A check picks the right or the wrong branch and
 * runs its actions through the host's callbacks, which may include a send. The check waits with
 * events flowing, so the field can disappear in the middle of it.
 */
#include "media/play/text_answers.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/project/stored_sizes.h"
#include "core/text/font_substitution.h"

#include <QPointer>
#include <QTextCursor>

namespace quorelle::media {

namespace {

const QString kTemp = QStringLiteral("QTB/Temp");
const QString kCountWrong = QStringLiteral("countWrong");
// Doubles as the default for a missing key, so an absent answer and a stored marker look the same
// to callers. It must stay in lower case, because the test below lowers only the stored text.
const QString kNoAnswer = QStringLiteral("xyzv");

// A value other than these three leaves the field's alignment as it is.
void applyAlignment(controls::TRichEditWithLinks *field, const QString &alignment)
{
    if (alignment == QLatin1String("taCenter"))
        field->setAlignment(Qt::AlignHCenter);
    else if (alignment == QLatin1String("taLeftJustify"))
        field->setAlignment(Qt::AlignLeft);
    else if (alignment == QLatin1String("taRightJustify"))
        field->setAlignment(Qt::AlignRight);
}

// Calling an empty std::function throws, so optional host entries go through here.
template <typename F, typename... Args>
void textAnswersCall(const F &f, Args &&...args)
{
    if (f)
        f(std::forward<Args>(args)...);
}

} // namespace

QString RightTextOf(const core::IniDocument &ini, const QString &name)
{
    return ini.readString(name, QStringLiteral("RightText"), kNoAnswer);
}

bool HasRightText(const core::IniDocument &ini, const QString &name)
{
    return RightTextOf(ini, name).toLower() != kNoAnswer;
}

// The defaults of the core struct serve as fallbacks key by key, so a section that holds only
// `Color` still gives a complete look.
core::StoredWordButton ReadStoredWordButton(const core::IniDocument &ini, const QString &name)
{
    core::StoredWordButton stored;
    const QRect bounds = core::ReadObjectBounds(ini, name, stored.width, stored.height);
    stored.width = bounds.width();
    stored.height = bounds.height();
    stored.fontSize = ini.readInteger(name, QStringLiteral("FontSize"), stored.fontSize);
    stored.fontColor = ini.readInteger(name, QStringLiteral("FontColor"), stored.fontColor);
    stored.color = ini.readInteger(name, QStringLiteral("Color"), stored.color);
    return stored;
}

void ApplyWordButtonLook(controls::TZelbutton *b, const core::WordButtonLook &look, int pixelsPerInch)
{
    b->setGeometry(look.geometry);
    b->setFontColor(look.fontColor);
    b->setColor(look.color);
    // Family and style are carried over from the current font; only the size comes from the look.
    const QFont now = b->font();
    b->setFont(core::fontFromStoredSize(now.family(), look.fontSize, core::fontStyleBits(now), pixelsPerInch));
    if (look.highlighted)
        b->raise();
}

// Every button is recomputed, not just the expected one, so a button highlighted for an earlier
// word loses its highlight when the hint moves on.
void HighlightWordButtons(const QList<controls::TZelbutton *> &buttons, const core::IniDocument &ini,
                          const QString &expected, const core::WordButtonScale &scale, int pixelsPerInch)
{
    for (controls::TZelbutton *b : buttons) {
        const QString name = b->objectName();
        ApplyWordButtonLook(b,
                            core::HighlightedWordButton(b->geometry(), ReadStoredWordButton(ini, name), b->caption(),
                                                        ini.readBool(name, QStringLiteral("SendText"), false),
                                                        expected, scale),
                            pixelsPerInch);
    }
}

void RestoreWordButtons(const QList<controls::TZelbutton *> &buttons, const core::IniDocument &ini,
                        const core::WordButtonScale &scale, int pixelsPerInch)
{
    for (controls::TZelbutton *b : buttons)
        ApplyWordButtonLook(b, core::RestoredWordButton(b->geometry(), ReadStoredWordButton(ini, b->objectName()), scale),
                            pixelsPerInch);
}

bool PlaceAnswerPanel(const AnswerPanel &p, const core::IniDocument &ini, QWidget *field, bool receiving,
                      const QPoint &at)
{
    if (!p.panel || !field)
        return false;
    const QString name = field->objectName();
    const bool answer = HasRightText(ini, name);
    if (!answer && !receiving)
        return false;
    const bool ok = ini.readBool(name, QStringLiteral("ShowOkButton"), true);
    const bool back = ini.readBool(name, QStringLiteral("ShowBackSpace"), true);
    const bool erase = ini.readBool(name, QStringLiteral("ShowDeleteTextButton"), true);
    p.panel->move(at);
    p.panel->raise();
    // A field that both has an answer and receives texts is treated as an answer field. The result
    // stays true even if the keys keep the panel hidden.
    if (answer) {
        p.panel->setVisible((ok || back || erase) && !ini.readBool(name, QStringLiteral("AcceptOR"), false));
        if (p.ok)
            p.ok->setVisible(ok);
        if (p.backspace)
            p.backspace->setVisible(back);
        if (p.erase)
            p.erase->setVisible(erase);
    } else {
        p.panel->setVisible(ok || back || erase);
        if (p.ok)
            p.ok->hide();
    }
    return true;
}

void SendTextToField(const AnswerSendHost &host, QWidget *sender, const QString &text)
{
    if (!host.ini || !sender)
        return;
    core::IniDocument &ini = *host.ini;
    const QString from = sender->objectName();
    // The sender's kind sets the default: a text field sends unless `SendText` forbids it, a
    // button sends only when `SendText` allows it.
    const bool isField = qobject_cast<controls::TRichEditWithLinks *>(sender) != nullptr;
    if (!ini.readBool(from, QStringLiteral("SendText"), isField))
        return;
    QString word = text;
    word.remove(QLatin1Char('~'));
    // A text that is empty, or made up of "~" alone, is sent as one space.
    if (word.isEmpty())
        word = QStringLiteral(" ");
    controls::TRichEditWithLinks *receiver = host.receiver;
    if (!receiver || receiver == sender)
        return;
    // Must come before the receiver's text is read below, so that the word is judged and inserted
    // against an empty field.
    if (ini.readBool(from, QStringLiteral("ClearText"), false))
        receiver->clear();

    const QString to = receiver->objectName();
    core::AnswerReceiver r;
    r.text = receiver->toPlainText();
    r.rightText = RightTextOf(ini, to);
    r.acceptOr = ini.readBool(to, QStringLiteral("AcceptOR"), false);
    r.addSpace = ini.readBool(to, QStringLiteral("AddSpace"), true);
    r.insertFirst = ini.readBool(to, QStringLiteral("InsertFirst"), false);
    core::SettingsStore &settings = host.settings ? *host.settings : core::SettingsIni();
    const core::AnswerSendOutcome out = core::SendWordToAnswer(r, word, settings.readInteger(kTemp, kCountWrong, 0));
    // The count is kept between sends in the settings. A zero is stored by removing the key, which
    // the next read turns back into 0.
    if (out.countWrong > 0)
        settings.writeInteger(kTemp, kCountWrong, out.countWrong);
    else if (settings.valueExists(kTemp, kCountWrong))
        settings.deleteKey(kTemp, kCountWrong);
    // Hint and restore come before the insertion test because a refused word can still change the
    // buttons.
    if (out.highlightExpected)
        textAnswersCall(host.highlight, out.hint);
    if (out.restoreButtons)
        textAnswersCall(host.restoreButtons);
    if (!out.inserted)
        return;

    // The default "taLeft" matches none of the known names, so a field without the key keeps its
    // present alignment.
    applyAlignment(receiver, ini.readString(to, QStringLiteral("stAlignment"), QStringLiteral("taLeft")));
    // Inserting through the cursor keeps the formatting the field already has.
    QTextCursor cursor(receiver->document());
    // The outcome holds the whole new text, and only the part beyond the old length is inserted.
    // With "the" in the field and "cat the" as outcome, left(7 - 3) gives "cat "; at the end, "the
    // cat" gives mid(3), " cat".
    if (r.insertFirst) {
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(out.text.left(out.text.size() - r.text.size()));
    } else {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(out.text.mid(r.text.size()));
    }
    QTextCursor end = receiver->textCursor();
    end.movePosition(QTextCursor::End);
    receiver->setTextCursor(end);
}

// `host` and its `ini` are used again after waits that handle events, so the caller must keep both
// alive until this returns.
void CheckTextAnswer(const AnswerCheckHost &host, controls::TRichEditWithLinks *memo, const QString &origin)
{
    if (!host.ini || !memo)
        return;
    textAnswersCall(host.startDblClickBlocked);
    core::IniDocument &ini = *host.ini;
    const QString name = memo->objectName();
    if (!HasRightText(ini, name))
        return;
    const QString right = RightTextOf(ini, name);
    // Must precede the page changes and sounds below, which look up the judged field by this name.
    textAnswersCall(host.rememberJudged, name);
    const bool typing = origin == QLatin1String(kAnswerFromTyping);
    QPointer<controls::TRichEditWithLinks> guarded(memo);
    // A wait lets the user leave the page, close the program or remove the field; nothing
    // then goes on.
    auto waitStillHere = [&](int ms) {
        // The field is tested after the wait, since it may be deleted during it. Without a `wait`
        // entry the check goes on at once.
        const bool here = host.wait ? host.wait(ms) : true;
        return here && guarded;
    };
    // Two equal lists, including two empty ones, mean that the hide step is left out.
    auto listsDiffer = [&](const char *hide, const char *show) {
        return ini.readString(name, QLatin1String(hide), QString()) != ini.readString(name, QLatin1String(show), QString());
    };
    // "0", also the default for a missing key, means no timeline.
    auto timelines = [&](const char *start, const char *stop) {
        const QString a = ini.readString(name, QLatin1String(start), QStringLiteral("0"));
        const QString b = ini.readString(name, QLatin1String(stop), QStringLiteral("0"));
        if (a != QLatin1String("0"))
            textAnswersCall(host.startTimeline, a);
        if (b != QLatin1String("0"))
            textAnswersCall(host.stopTimeline, b);
    };
    const bool isRight = host.isRight ? host.isRight(memo->toPlainText(), right)
                                      : core::TextAnswerIsRight(memo->toPlainText(), right);

    if (!isRight) {
        // By default typing does not trigger the wrong actions; otherwise a half-typed answer
        // judged wrong would be emptied under the user's hands.
        if (typing && ini.readBool(name, QStringLiteral("ExecuteOnlyWrongOnOkButton"), true))
            return;
        if (!waitStillHere(100))
            return;
        // The guard comes before the field is emptied: emptying it is a change of its text,
        // which a field judged while typing would judge again, and again, without end.
        textAnswersCall(host.startRightText);
        memo->clear();
        textAnswersCall(host.playEventSound, QStringLiteral("WrongText"), name);
        if (!ini.readString(name, QStringLiteral("ErrorVis"), QString()).isEmpty())
            textAnswersCall(host.showObjects, name, QStringLiteral("ErrorVis"));
        // Here hiding follows showing, while the right branch hides first and shows afterwards.
        if (listsDiffer("ErrorSkjul", "ErrorVis"))
            textAnswersCall(host.hideObjects, name, QStringLiteral("ErrorSkjul"));
        textAnswersCall(host.changePage, QStringLiteral("GoToErrorPage"));
        timelines("StartTimelineError", "StopTimelineError");
        return;
    }

    if (typing && ini.readBool(name, QStringLiteral("ExecuteOnlyRightOnOkButton"), true))
        return;
    if (typing) {
        if (!waitStillHere(100))
            return;
    } else {
        // The disabled button cannot start a second check during the wait. The guard is needed
        // because the button itself may be deleted meanwhile.
        QPointer<QWidget> ok = host.okButton ? host.okButton() : nullptr;
        if (ok)
            ok->setEnabled(false);
        const bool here = waitStillHere(500);
        // Done before the early return, so the button does not stay disabled when the field is
        // gone.
        if (ok)
            ok->setEnabled(true);
        if (!here)
            return;
    }
    textAnswersCall(host.playEventSound, QStringLiteral("RightText"), name);
    // Polls every 100 ms so that the caption sound below does not start over the answer's sound.
    // The pause comes from `wait`, so a host that supplies this entry needs that one too.
    while (host.answerSoundDone && !host.answerSoundDone()) {
        if (!waitStillHere(100))
            return;
    }
    // Read after the waits, so this is the field's present text, which is then spoken and sent.
    const QString answer = memo->toPlainText();
    textAnswersCall(host.playEventSound, QStringLiteral("Caption"), host.captionName ? host.captionName(answer) : answer);
    if (ini.readBool(name, QStringLiteral("SendTextOnRight"), false))
        textAnswersCall(host.send, memo, answer);
    // The callbacks above may have removed the field, and the next send passes it on. The steps
    // after that use only its name.
    if (!guarded)
        return;
    // Independent of `SendTextOnRight`: with both keys set, the typed text is sent first and the
    // alternative second. A missing `AlternativText` falls back to the typed text.
    if (ini.readBool(name, QStringLiteral("SendAlternativText"), false)) {
        const QString section = host.alternativeSection ? host.alternativeSection() : QString();
        textAnswersCall(host.send, memo, ini.readString(section.isEmpty() ? name : section, QStringLiteral("AlternativText"), answer));
    }
    if (listsDiffer("SuccesSkjul", "SuccesVis"))
        textAnswersCall(host.hideObjects, name, QStringLiteral("SuccesSkjul"));
    if (!ini.readString(name, QStringLiteral("SuccesVis"), QString()).isEmpty())
        textAnswersCall(host.showObjects, name, QStringLiteral("SuccesVis"));
    textAnswersCall(host.changePage, QStringLiteral("GoToSuccesPage"));
    timelines("StartTimelineSucces", "StopTimelineSucces");
    // For a field named "Edit1" the score identifier is "Edit1_RT".
    textAnswersCall(host.score, name + QStringLiteral("_RT"));
    textAnswersCall(host.startRightText);
}

} // namespace quorelle::media
