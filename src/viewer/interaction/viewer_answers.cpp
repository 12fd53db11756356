/*
 * Brings the learner's words into the page's text fields and has them judged. Words come from
 * typing, from a released button's caption or from a word picked in a text field; a change in an
 * attached field queues its save and then leads to a check. The receiving field and the answer
 * field live in shared viewer state, and the answer panel's buttons act on the latter.
 * InstallViewerAnswers wires the window, AttachViewerAnswerHandlers each field, and the field's
 * page must be the current one by then.
 */
#include "viewer/interaction/viewer_answers.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/play/answer_rules.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "media/page/page_answers.h"
#include "media/page/page_mouse.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/text_keys.h"
#include "media/play/text_answers.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/interaction/viewer_text_typing.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_objects.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>

#include <cmath>

namespace quorelle::viewer {

namespace {

const core::IniDocument &viewerAnswersIni()
{
    return viewerState().ProjectIni;
}

TMainform *mainform()
{
    return viewerWindows().Mainform;
}

// Gives null both for no control and for another kind of control, so callers need a single test.
controls::TRichEditWithLinks *textField(QWidget *control)
{
    return qobject_cast<controls::TRichEditWithLinks *>(control);
}

int scaleToProject(int value)
{
    return ScaleToProject(value, viewerState().ProjectScale);
}

int screenPpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the usual 96 dots per inch stand in; a fractional value is rounded, so
    // 119.6 becomes 120.
    return int(std::lround(screen ? screen->logicalDotsPerInch() : 96.0));
}

/// The page's button objects, in list order.
QList<controls::TZelbutton *> pageButtons()
{
    QList<controls::TZelbutton *> buttons;
    for (const TMyObject &node : viewerObjects())
        if (auto *b = qobject_cast<controls::TZelbutton *>(node.AObject.data()))
            buttons << b;
    return buttons;
}

/// The page's spelling button: the first button whose function is "ttt:spellbtn".
controls::TZelbutton *spellButton()
{
    for (controls::TZelbutton *b : pageButtons())
        if (viewerAnswersIni().readString(b->objectName(), QStringLiteral("Function"), QString()) == QLatin1String("ttt:spellbtn"))
            return b;
    return nullptr;
}

void spell(const QString &word)
{
    TMainform *w = mainform();
    // The page is noted at the start, so the last callback can tell that it was left: a spelling
    // begun on page 4 finds true once page 5 is current. A window that is gone or a closing
    // program gives true as well.
    const int page = viewerState().CurrentPage;
    QPointer<TMainform> window(w);
    if (w)
        media::SpellClickedWord(
            word, MainformTimer("tiSpell"), spellButton(), [](const QString &text) { SpeakText(text); },
            [window, page] { return !window || viewerState().Closing || viewerState().CurrentPage != page; }, w);
}

} // namespace

QString StripNonWordChars(const QString &text)
{
    return core::KeepWordChars(text);
}

void KeepAnswerChars(QString &text)
{
    text = core::KeepAnswerChars(text);
}

QString WordAtPosition(QWidget *field, int x, int y)
{
    controls::TRichEditWithLinks *f = textField(field);
    return f ? f->GetWordAtPoint(x, y) : QString();
}

void HighlightMatchingButton(const QString &text)
{
    // The frame is raised before the buttons are compared, so it comes to the front even when no
    // caption matches.
    if (QWidget *frame = FindViewerControl(QStringLiteral("shRightButton")))
        frame->raise();
    media::HighlightWordButtons(pageButtons(), viewerAnswersIni(), text, scaleToProject, screenPpi());
}

void ResetSendTextButtons()
{
    // The scale is handed over as a function, so the stored measures come back in the window's
    // present scale, not the one they were first drawn with.
    media::RestoreWordButtons(pageButtons(), viewerAnswersIni(), scaleToProject, screenPpi());
}

void SendTextToTarget(QWidget *sender, const QString &text)
{
    media::AnswerSendHost host;
    host.ini = &viewerState().ProjectIni;
    host.settings = &core::SettingsIni();
    // Null when the page has no text target or the target is not a text field.
    host.receiver = textField(ViewerTextTarget());
    host.highlight = HighlightMatchingButton;
    host.restoreButtons = ResetSendTextButtons;
    media::SendTextToField(host, sender, text);
}

void CheckTextAnswer(QWidget *field, const QString &sourceWord)
{
    // The answers belong to the page player's host, so without a player the check is dropped
    // silently.
    media::PagePlayer *player = ViewerPagePlayer();
    if (controls::TRichEditWithLinks *memo = textField(field); memo && player)
        media::CheckPageTextAnswer(player->host().answers(), memo, sourceWord);
}

void memo1Change(QWidget *sender)
{
    controls::TRichEditWithLinks *field = textField(sender);
    if (!field || viewerState().Closing)
        return;
    // A change comes inside the key or the click that made it: the save, and the message of a
    // failed one, wait until that is handled.
    QueueWritableTextSave(field);
    // This guard holds back the check alone: a change made while it runs has its save queued
    // already, but is not judged.
    if (MainformTimerRunning("tiRightText"))
        return;
    CheckTextAnswer(field, QLatin1String(kMemoChange));
}

void Memo3DblClick(QWidget *sender)
{
    controls::TRichEditWithLinks *field = textField(sender);
    if (!field || MainformTimerRunning("tiDblClickBlocked"))
        return;
    // The word is the field's selection at this moment; an empty selection is passed on as an
    // empty text.
    const QString word = StripNonWordChars(field->textCursor().selectedText());
    if (viewerAnswersIni().readBool(QStringLiteral("Project"), QStringLiteral("ClickPasteWordDblClick"), true))
        SendTextToTarget(field, word);
}

void TextFieldWordPick(QWidget *sender, const QPoint &pos)
{
    // Held weakly, because sending a word can set off a check and its right or wrong actions, and
    // the field may not outlive them.
    QPointer<controls::TRichEditWithLinks> field(textField(sender));
    if (!field || MainformTimerRunning("tiDblClickBlocked"))
        return;
    // Name and word are read before anything is sent, while the field surely exists.
    const QString name = field->objectName();
    const QString word = WordAtPosition(field, pos.x(), pos.y());
    // The reverse of the test in Memo3DblClick, with the same default: with the key missing or
    // true the double click sends, with false the single click does, so one gesture never sends
    // twice.
    if (!viewerAnswersIni().readBool(QStringLiteral("Project"), QStringLiteral("ClickPasteWordDblClick"), true))
        SendTextToTarget(field, StripNonWordChars(word));
    if (!field)
        return;
    // Speaking the whole text goes before spelling when both keys are set. A click during a
    // running spelling starts no second one.
    if (viewerAnswersIni().readBool(name, QStringLiteral("SpeakAllOnClick"), false))
        SpeakText(field->toPlainText());
    else if (viewerAnswersIni().readBool(name, QStringLiteral("SpeakWordUC"), false) && !MainformTimerRunning("tiSpell"))
        spell(word);
}

// The panel is wanted two pixels below the field: under a field 40 pixels high it goes to y = 42,
// counted from the field's top.
void ShowAnswerPanelUnder(QWidget *control)
{
    controls::TRichEditWithLinks *field = textField(control);
    TMainform *w = mainform();
    if (!field || !w || viewerState().Closing || IsInputBlocked())
        return;
    // The field may lie on a panel of the page or in a pop-up window: the panel lies on
    // the main window.
    const QPoint at = w->mapFromGlobal(field->mapToGlobal(QPoint(0, field->height() + 2)));
    // The answer field changes only if the panel was really placed; otherwise the buttons go on
    // serving the field they had before.
    const media::AnswerPanel panel{w->pnlSletTekst(), w->btnOkRightText(), w->btnSletTekst(), w->btnBackspace()};
    if (media::PlaceAnswerPanel(panel, viewerAnswersIni(), field, field == ViewerTextTarget(), at))
        viewerAnswerFields().AnswerField = field;
}

void btnOkRightTextClick()
{
    // The source word tells this check from one made by typing, which passes kMemoChange.
    if (QWidget *field = viewerAnswerFields().AnswerField)
        CheckTextAnswer(field, QStringLiteral("OkButton"));
}

void btnSletTekstClick()
{
    // clear() emits textChanged, so on an attached field memo1Change runs as if the learner had
    // deleted the text.
    if (controls::TRichEditWithLinks *field = textField(viewerAnswerFields().AnswerField))
        field->clear();
}

void btnBackspaceClick()
{
    // The word buttons are restored first, even when there is no answer field to delete from.
    ResetSendTextButtons();
    QWidget *field = viewerAnswerFields().AnswerField;
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    // Our own field only: the key goes to it as an event, never through the system to
    // whatever window has the focus.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    // sendEvent delivers before it returns, which is why the event may live on the stack;
    // postEvent would need one on the heap.
    QCoreApplication::sendEvent(field, &backspace);
}

void AttachViewerAnswerHandlers(controls::TRichEditWithLinks *field)
{
    if (!field)
        return;
    // The page's receiving field takes sent texts and answers from the start.
    const QString page = PageSection(viewerState().CurrentPage);
    // CurrentPage must already be the page being built, since its section names the receiving
    // field.
    if (viewerAnswersIni().readString(page, QStringLiteral("TextTarget"), QString()) == field->objectName()) {
        SetViewerTextTarget(field);
        viewerAnswerFields().AnswerField = field;
    }
    // The field is also the context of these connections, so they end with it. Attaching the same
    // field twice would run each handler twice, as lambdas are not recognised as duplicates.
    QObject::connect(field, &QTextEdit::textChanged, field, [field] { memo1Change(field); });
    QObject::connect(field, &controls::TRichEditWithLinks::dblClick, field, [field] { Memo3DblClick(field); });
    QObject::connect(field, &controls::TRichEditWithLinks::mouseEnter, field, [field] { ShowAnswerPanelUnder(field); });
    // Enter takes the same road as the OK button, so the check goes to the current answer field.
    media::TakeEnterAsAnswer(
        field, [] { return &viewerAnswersIni(); }, [](QWidget *) { btnOkRightTextClick(); });
}

void InstallViewerAnswers(TMainform &form)
{
    // Both guards switch themselves off; tiSpell only marks a spelling as busy.
    for (const char *name : {"tiDblClickBlocked", "tiRightText"})
        if (platform::Timer *t = form.timer(QLatin1String(name)))
            t->setSingleShot(true);
    QObject::connect(form.btnOkRightText(), &QPushButton::clicked, &form, [] { btnOkRightTextClick(); });
    QObject::connect(form.btnSletTekst(), &QPushButton::clicked, &form, [] { btnSletTekstClick(); });
    QObject::connect(form.btnBackspace(), &QPushButton::clicked, &form, [] { btnBackspaceClick(); });
    // A widget that is not a button is ignored. The caption is read at the release, so a changed
    // caption is sent as it then stands.
    viewerMouseHooks().SendTextToReceiver = [](QWidget *button) {
        if (auto *b = qobject_cast<controls::TZelbutton *>(button))
            SendTextToTarget(b, b->caption());
    };
}

} // namespace quorelle::viewer
