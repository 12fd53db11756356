/*
 * Links the editor's text fields and word buttons to the shared answer routines. A word travels
 * from a sender through SendTextToReceiver into the window's answer field, and a changed field is
 * first saved and then judged against the page player's answers. The sending and the judging of
 * typed text are for test mode only, while saving also happens in edit mode under a rule of its
 * own.
 */
#include "editor/mainwindow/testmode/text_answers.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/files/write_report.h"
#include "core/play/answer_rules.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/common/main_window_services.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/mainwindow/base/mouse_neighbours.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/objects/text_field_content.h"
#include "media/page/page_answers.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/play/text_answers.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"

#include <QPointer>
#include <QTextCursor>

namespace quorelle::editor {

namespace {

// Takes a pointer to a member of MainFormTimers, so the caller can name a timer without having the
// form at hand. A missing form or timer counts as not running.
bool timerRuns(platform::Timer *MainFormTimers::*which)
{
    TMainForm *form = MainForm();
    const platform::Timer *t = form ? form->timers().*which : nullptr;
    return t && t->isActive();
}

/// The page's buttons: those of the form that stand for a project object.
QList<controls::TZelbutton *> pageButtons(MainWindowServices *w)
{
    QList<controls::TZelbutton *> buttons;
    // findChildren goes through the whole form at any depth, so a button counts only when it has a
    // name and the project has a section of that name.
    if (QWidget *form = w->Form())
        for (controls::TZelbutton *b : form->findChildren<controls::TZelbutton *>())
            if (!b->objectName().isEmpty() && w->ProjectIni().sectionExists(b->objectName()))
                buttons << b;
    return buttons;
}

// The editor shows stored sizes as they are.
int unscaled(int value)
{
    return value;
}

} // namespace

void HighlightExpectedWordButton(const QString &word)
{
    if (MainWindowServices *w = mainWindow())
        media::HighlightWordButtons(pageButtons(w), w->ProjectIni(), word, unscaled, w->PixelsPerInch());
}

void RestoreWordButtons()
{
    if (MainWindowServices *w = mainWindow())
        media::RestoreWordButtons(pageButtons(w), w->ProjectIni(), unscaled, w->PixelsPerInch());
}

void SendTextToReceiver(QWidget *sender, const QString &text)
{
    MainWindowServices *w = mainWindow();
    // Nothing is sent in edit mode, so working on a page does not fill its answer field.
    if (!w || !sender || w->EditMode())
        return;
    media::AnswerSendHost host;
    host.ini = &w->ProjectIni();
    host.settings = &core::SettingsIni();
    // The cast gives null when the window has no answer field or when it is of another class, and
    // the shared routine is then called with a null receiver.
    host.receiver = qobject_cast<controls::TRichEditWithLinks *>(w->AnswerField());
    host.highlight = HighlightExpectedWordButton;
    host.restoreButtons = RestoreWordButtons;
    media::SendTextToField(host, sender, text);
}

void SendButtonCaption(QWidget *button)
{
    if (auto *b = qobject_cast<controls::TZelbutton *>(button))
        SendTextToReceiver(button, b->caption());
}

void CheckTextAnswer(QWidget *field, const QString &origin)
{
    auto *memo = qobject_cast<controls::TRichEditWithLinks *>(field);
    // Judging needs the answers of a running page, so without a player the field is left unjudged.
    media::PagePlayer *player = EditorPagePlayer();
    if (player && memo)
        media::CheckPageTextAnswer(player->host().answers(), memo, origin);
}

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
    // A missing Readonly reads as true, so in test mode a field is saved only where the project
    // stores Readonly as false. In edit mode a running multi-paste holds the save back.
    if (save)
        core::ReportWrite(SaveTextFieldContent(memo));
    // The save above has already happened at this point; only the judging is skipped in edit mode
    // or while tiRightText is running.
    if (w->EditMode() || timerRuns(&MainFormTimers::tiRightText))
        return;
    CheckTextAnswer(memo, QLatin1String(kAnswerFromTyping));
}

} // namespace quorelle::editor
