/*
 * Gives the shared mouse handling of a playing page its answers from the main window. Most methods
 * pass straight on to the form, the mouse neighbours or the sound state; the ones with rules of
 * their own are the pending click, the choice of timer, the picture text and the click log. The
 * pending click belongs to the page player, so it must be asked for anew and not kept across a
 * page change.
 */
#include "editor/mainwindow/testmode/test_mode_mouse.h"

#include "controls/objects/zel_button.h"
#include "core/project/ini_document.h"
#include "core/project/user_logs.h"
#include "core/text/rtf/rich_text_file.h"
#include "editor/common/editor_window_routines.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/mouse_neighbours.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/mainwindow/testmode/test_drag.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/pending_click.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"

#include <QAction>
#include <QApplication>
#include <QLoggingCategory>
#include <QTextDocument>

#include <optional>

namespace quorelle::editor {

Q_LOGGING_CATEGORY(lcTestModeMouse, "quorelle.editor.mouse")

namespace {

/// The click's line in the user's log, when the project logs clicks.
void logClick(TMainForm &form, QWidget *control)
{
    core::IniDocument &ini = form.ProjectIni();
    // Logging is off unless the project turns it on, as a missing key reads as false.
    if (!ini.readBool(QStringLiteral("Project"), QStringLiteral("LogActivex"), false))
        return;
    const QString name = control->objectName();
    auto *button = qobject_cast<controls::TZelbutton *>(control);
    // Only a button hands over its caption; any other control gives an empty text. No answer back
    // means that this click leaves no line in the log.
    const std::optional<core::LoggedAnswer> answer =
        core::AnswerOfClick(ini, name, button != nullptr, button ? button->caption() : QString());
    if (!answer)
        return;
    const QString &key = answer->key;
    const QString &value = answer->value;
    // A log that cannot be written must not cost the click.
    if (!mouseNeighbours().WriteUserLog(form.ProjectName(), key, value))
        qCWarning(lcTestModeMouse) << "the click of" << name << "could not be written to the user log";
    if (button)
        mouseNeighbours().MarkLoggedChoices();
}

} // namespace

TestModeMouseHost::TestModeMouseHost(TMainForm &form) : m_form(form) {}

const core::IniDocument &TestModeMouseHost::project() const
{
    return m_form.ProjectIni();
}

int TestModeMouseHost::currentPage() const
{
    return m_form.CurrentPage();
}

media::PendingClick &TestModeMouseHost::pendingClick()
{
    // The press belongs to the page on screen: its run ends it when the page is left.
    media::PagePlayer *player = EditorPagePlayer();
    // The player counts only when it plays in this very form. In any other case the press goes to
    // the spare, so the caller still gets a valid reference and the press does not land in another
    // form's run.
    return player && player->host().form() == &m_form ? player->pendingClick() : m_spare;
}

platform::Timer &TestModeMouseHost::clickTimer(media::ClickTimer which)
{
    const MainFormTimers &t = m_form.timers();
    // The place in this list is the numeric value of media::ClickTimer, so the order must follow
    // that enumeration. A new value there needs an entry here, or the index runs past the end.
    platform::Timer *const inOrder[] = {t.tiExecuteAFile, t.tiDblKlik, t.tiAfterExecuteFile, t.tiClickDelay};
    return *inOrder[int(which)];
}

bool TestModeMouseHost::bothScanFramesShown() const
{
    return BothScanFramesShown(m_form);
}

void TestModeMouseHost::warn()
{
    QApplication::beep();
}

void TestModeMouseHost::setDragActive(bool active)
{
    setTestDragActive(active);
}

void TestModeMouseHost::setPress(const QPoint &pressPoint, const QPoint &startCentre)
{
    m_form.PressPoint = pressPoint;
    m_form.StartCenterPoint = startCentre;
}

bool TestModeMouseHost::pageSoundFree() const
{
    return SoundFree().PageSoundFree;
}

void TestModeMouseHost::showPressCursor()
{
    LoadNamedCursor(QStringLiteral("BigRed"));
}

void TestModeMouseHost::nextPage()
{
    // The action is looked up by its object name; on a form without it, nothing happens.
    if (auto *next = m_form.findChild<QAction *>(QStringLiteral("frem1")))
        next->trigger();
}

void TestModeMouseHost::logClick(QWidget *control)
{
    // The qualifier reaches the free function above; a plain logClick would find this member,
    // which takes one argument.
    editor::logClick(m_form, control);
}

void TestModeMouseHost::dropDragged(QWidget *control)
{
    mouseNeighbours().DropDraggedObject(control);
}

void TestModeMouseHost::renderTextLabel(QWidget *picture)
{
    mouseNeighbours().RenderTextLabel(picture, true);
}

QString TestModeMouseHost::pictureText(const QString &name) const
{
    QTextDocument document;
    const QString file = core::textFieldFilePath(m_form.DataFolder(), name);
    // A missing path and a file that does not load both give an empty string, which the caller
    // cannot tell from a picture with an empty text.
    if (file.isEmpty() || !core::loadRichTextFile(file, &document))
        return QString();
    return document.toPlainText();
}

void TestModeMouseHost::speak(const QString &text)
{
    mouseNeighbours().SpeakText(text);
}

void TestModeMouseHost::pickPicture(QWidget *picture)
{
    mouseNeighbours().PickPicture(picture);
}

bool BothScanFramesShown(const TMainForm &form)
{
    QWidget *first = form.findChild<QWidget *>(QStringLiteral("shScanFeltTop1"));
    QWidget *second = form.findChild<QWidget *>(QStringLiteral("shScanFeltTop2"));
    // isHidden looks at the frame's own state, where isVisible would also need every parent to be
    // shown. A frame that is missing from the form counts as not shown.
    return first && second && !first->isHidden() && !second->isHidden();
}

} // namespace quorelle::editor
