/*
 * Shows and hides page objects and pop-up windows by running the shared steps against the Viewer's
 * objects, windows and settings. Each list call builds a short-lived host, so what must outlast
 * the call is kept outside it: the text target in a function static, the answer field in
 * viewerAnswerFields(). InstallViewerShowHide() enters the functions in pageBehaviours(), which is
 * how the page answers reach them, so it has to run before lists named by events can have an
 * effect.
 */
#include "viewer/interaction/viewer_show_hide.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/page/answer_buttons.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "media/play/show_hide.h"
#include "media/windows/popup_window.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/text_field_text.h"
#include "viewer/objects/viewer_objects.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace quorelle::viewer {

namespace {

// The field that receives text. The reference lets the host and the public functions work on one
// pointer, which turns null by itself when the widget is destroyed.
QPointer<QWidget> &textTarget()
{
    static QPointer<QWidget> target;
    return target;
}

/// The field whose answer panel shows.
QPointer<QWidget> &answerField()
{
    return viewerAnswerFields().AnswerField;
}

// Rounds to the nearest pixel, halves away from zero: at a scale of 1.5, 101 gives 151.5 and so
// 152, where a plain cast would give 151.
int viewerShowHideScaled(int value)
{
    return int(std::lround(value * viewerState().ProjectScale));
}

// Passes a pop-up's key event on to the main window. sendEvent() delivers before it returns, so a
// copy on the stack is enough. Whether the window accepts the copy is not carried back to the
// original event.
void forwardKey(QKeyEvent *event)
{
    if (TMainform *w = viewerWindows().Mainform) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat());
        QCoreApplication::sendEvent(w, &copy);
    }
}

/// The Viewer's side of the shared steps: its object list, its closing flag as the effect
/// stop, and lists that go on past a name that fails. Effects come from where the editor
/// writes them: the object's own for a list, the event's for a timeline.
class ViewerShowHideHost : public media::ShowHideHost
{
public:
    const core::IniDocument &projectIni() const override { return viewerState().ProjectIni; }
    bool closing() const override { return viewerState().Closing; }
    bool running() const override { return true; }
    int currentPage() const override { return viewerState().CurrentPage; }
    std::optional<media::ShowHideObject> findObject(const QString &name) override
    {
        const TMyObject *node = FindViewerObject(name);
        // An unknown name gives an empty optional rather than an object with null widgets, so the
        // shared steps can tell the two apart.
        if (!node)
            return std::nullopt;
        return media::ShowHideObject{node->AObject, node->MultiFunctionPanel, node->ButtonGif,
                                     qobject_cast<QWidget *>(node->SPointTextToSpeech.data())};
    }
    media::ShowHideEffect effectFor(const QString &section, const QString &key, const QString &name,
                                    bool show) override
    {
        // For the key "TimelineInfo" the effect is read from the event's section, and the name and
        // direction play no part. With another key, the named object's own effect for showing or
        // hiding is used.
        if (key == QLatin1String("TimelineInfo"))
            return media::sectionShowHideEffect(projectIni(), section);
        return media::objectShowHideEffect(projectIni(), name, show);
    }
    // Once the program closes, objects change without their effects, so a running list does not
    // hold up the end.
    bool skipEffects() const override { return viewerState().Closing; }
    bool hideListStopsAtFailure() const override { return false; }
    bool showPopUp(const QString &name) override { return ShowViewerObjectPopUp(name, QStringLiteral("show")); }
    QWidget *textReceiver() const override { return textTarget(); }
    void setTextReceiver(QWidget *field) override { textTarget() = field; }
    void forgetTextReceiver() override { textTarget() = nullptr; }
    QWidget *answerPanelField() const override { return answerField(); }
    void setAnswerPanelField(QWidget *field) override { answerField() = field; }
    QWidget *answerPanel() const override
    {
        TMainform *w = viewerWindows().Mainform;
        return w ? w->pnlSletTekst() : nullptr;
    }
    QWidget *answerOkButton() const override
    {
        TMainform *w = viewerWindows().Mainform;
        return w ? w->btnOkRightText() : nullptr;
    }
    void hideAnswerPanel() override
    {
        if (TMainform *w = viewerWindows().Mainform)
            w->pnlSletTekst()->hide();
    }
    bool videoOffMainWindow(QWidget *video) const override
    {
        TMainform *w = viewerWindows().Mainform;
        // window() gives the top-level widget, so a difference means that the video sits in a
        // window of its own. Without a main window the answer is false. The video itself must not
        // be null.
        return w && video->window() != w->window();
    }
    void closeVideoWindow() override
    {
        if (pageBehaviours().CloseVideoWindow)
            pageBehaviours().CloseVideoWindow();
    }
    void afterList(bool show) override
    {
        PageBehaviours &b = pageBehaviours();
        // The gaze regions are registered again after showing and after hiding, since both change
        // what is on screen; the bubbles are drawn only after showing.
        if (b.RegisterGazeRegions)
            b.RegisterGazeRegions();
        if (show && b.DrawCopyBackgroundBubbles)
            b.DrawCopyBackgroundBubbles();
    }
    QString selectedName() const override
    {
        const ViewerSelection &selection = viewerSelection();
        // The stored tag wins over the widget's object name, so the name is still known when the
        // selected widget is gone. With neither, the result is empty.
        if (!selection.sTag.isEmpty())
            return selection.sTag;
        return selection.Ctrl ? selection.Ctrl->objectName() : QString();
    }
    void selectedObjectHidden() override { ShowFirstScanFieldFrame(false); }
};

} // namespace

void ShowListedObjects(const QString &section, const QString &key)
{
    ViewerShowHideHost host;
    media::ShowObjectsFromKey(host, section, key);
}

void HideListedObjects(const QString &section, const QString &key)
{
    ViewerShowHideHost host;
    media::HideObjectsFromKey(host, section, key);
}

bool ShowViewerObjectPopUp(const QString &name, const QString &mode)
{
    media::PopUpHost host;
    host.projectIni = &viewerState().ProjectIni;
    host.dataFolder = viewerState().dataFolder();
    // None of these functions captures anything, so they are free to outlive this call, and they
    // read the window, scale and page behaviours at the time they run.
    host.place = [](int left, int top) {
        const TMainform *w = viewerWindows().Mainform;
        // The stored position is scaled and then counted from the main window: at a scale of 1.5,
        // with the window at (100, 50), a pop-up stored at (20, 10) lands at (130, 65). Without a
        // main window it is counted from (0, 0).
        return (w ? w->pos() : QPoint()) + QPoint(viewerShowHideScaled(left), viewerShowHideScaled(top));
    };
    host.textSize = [](int width, int height) { return QSize(viewerShowHideScaled(width), viewerShowHideScaled(height)); };
    host.loadText = [](controls::TRichEditWithLinks *field) { LoadTextFieldText(field); };
    host.attachHandlers = [](media::TfmPopUp *popUp) {
        if (pageBehaviours().AttachPopUpHandlers)
            pageBehaviours().AttachPopUpHandlers(popUp);
    };
    // One function serves press and release, because forwardKey() copies the event's type along
    // with the key.
    host.keyDown = forwardKey;
    host.keyUp = forwardKey;
    host.clearClipboardForText = true;
    return media::ShowObjectPopUp(name, mode, host);
}

void ClosePopUpOf(const QString &name)
{
    media::ClosePopUpOf(name);
}

QWidget *ViewerTextTarget()
{
    return textTarget();
}

void SetViewerTextTarget(QWidget *field)
{
    // A null field clears the target. The pointer does not own the widget.
    textTarget() = field;
}

void LayOutViewerAnswerButtons()
{
    // The three buttons belong to the main window, so without one there is nothing to lay out.
    if (TMainform *w = viewerWindows().Mainform)
        controls::LayOutAnswerButtons(viewerState().ProjectIni, w->btnOkRightText(), w->btnSletTekst(),
                                      w->btnBackspace());
}

void InstallViewerShowHide()
{
    // Plain assignments: running this again replaces the entries with the same functions and does
    // no harm.
    PageBehaviours &b = pageBehaviours();
    b.ShowViewerObjectPopUp = [](const QString &name, const QString &mode) { return ShowViewerObjectPopUp(name, mode); };
    b.ClosePopUpsOnPageChange = [] { media::ClosePopUpsOnPageChange(viewerState().ProjectIni, false); };
    b.ShowListedObjects = [](const QString &section, const QString &key) { ShowListedObjects(section, key); };
    b.HideListedObjects = [](const QString &section, const QString &key) { HideListedObjects(section, key); };
    b.LayOutAnswerButtons = LayOutViewerAnswerButtons;
}

} // namespace quorelle::viewer
