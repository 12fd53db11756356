/*
 * Runs the page's animations in test mode and links two objects as a roll-over pair.
 * ConnectObjectAnimation ties two timers and a menu item to TMainForm's slots, which pass straight
 * on to the free functions here. Those look up the main window at each call and do nothing without
 * one. A button's animation panel and GIF are kept on the object's node between calls, while the
 * roll-over links are written to the project document.
 */
#include "editor/mainwindow/testmode/object_animation.h"

#include "controls/objects/gif.h"
#include "core/base/dialog_service.h"
#include "core/files/project_data_file.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/page_object_handlers.h"
#include "media/page/page_animation.h"
#include "media/page/page_media_host.h"
#include "media/play/button_animation.h"
#include "platform/timer.h"

#include <QAction>
#include <QMenu>

namespace quorelle::editor {

namespace {

namespace k = core::keys;

/// Test mode's page as its animation sees it: the object list, at the stored places.
class EditorPageMediaHost final : public media::PageMediaHost
{
public:
    explicit EditorPageMediaHost(MainWindowServices &w) : m_w(w) {}
    core::IniDocument &projectIni() const override { return m_w.ProjectIni(); }
    core::IniDocument &userTemp() const override { return m_w.UserTempIni(); }
    bool closing() const override { return m_w.Closing(); }
    QList<QPair<QString, QWidget *>> pageObjects() const override
    {
        QList<QPair<QString, QWidget *>> objects;
        for (PMyObject node = m_w.FirstObject(); node; node = node->PNext)
            objects << qMakePair(node->Navn, static_cast<QWidget *>(node->AObject));
        return objects;
    }

private:
    MainWindowServices &m_w;
};

void deliverToHandlers(QWidget *sender, void (PageObjectHandlers::*handler)(QWidget *))
{
    // The window is looked up when the event arrives, not when the signal is connected, so an
    // event that comes without a main window is dropped.
    if (MainWindowServices *w = mainWindow())
        (w->ObjectHandlers().*handler)(sender);
}

/// The animation's GIF answers the mouse as its button does.
void wireButtonAnimation(controls::TGif *gif, PMyObject node)
{
    // The click handler finds its object through ObjectNodeOf(sender). Without this tie a click on
    // the GIF would find no button and be ignored.
    setObjectNode(gif, node);
    using H = PageObjectHandlers;
    // The GIF is also the context object, so Qt drops the connection when the GIF is destroyed and
    // the captured pointer is not used after that.
    QObject::connect(gif, &controls::TImage2::mouseDown, gif,
                     [gif](Qt::MouseButton b, Qt::KeyboardModifiers m, const QPoint &p) {
                         if (MainWindowServices *w = mainWindow())
                             w->ObjectHandlers().Button1MouseDown(gif, b, m, p);
                     });
    QObject::connect(gif, &controls::TImage2::mouseUp, gif,
                     [gif](Qt::MouseButton b, Qt::KeyboardModifiers m, const QPoint &p) {
                         if (MainWindowServices *w = mainWindow())
                             w->ObjectHandlers().Button1MouseUp(gif, b, m, p);
                     });
    QObject::connect(gif, &controls::TImage2::click, gif, [gif] { deliverToHandlers(gif, &H::Button1Click); });
}

/// The main window's animation timer; a stand-in window has none.
platform::Timer *animationTimer()
{
    const TMainForm *form = MainForm();
    return form ? form->timers().tiShowAniEffect : nullptr;
}

} // namespace

void RestartObjectAnimation()
{
    if (mainWindow())
        media::RestartPageAnimation(animationTimer());
}

void ObjectAnimationTimerTick()
{
    if (MainWindowServices *w = mainWindow()) {
        EditorPageMediaHost host(*w);
        media::PageAnimationTick(host, animationTimer());
    }
}

void AnimatePageGifs()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Stopping the timer first makes this a single pass for each start; a repeating timer would
    // otherwise walk the whole page at every tick.
    if (platform::Timer *timer = w->tiAnimateGif())
        timer->stop();
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        // isHidden() looks at the object's own state. An object that is unseen merely because its
        // parent is not shown yet still gets its animation started, which a test with isVisible()
        // would skip.
        if (node->AObject && !node->AObject->isHidden())
            SetGifAnimation(node->AObject, true);
    }
}

void ToggleSelectedGifAnimation()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsGifSelected())
        return;
    auto *gif = qobject_cast<controls::TGif *>(w->SelectObject().Ctrl);
    // A GIF without an animation is left alone, so the switch acts just on pictures that can move.
    if (gif && gif->hasAnimation())
        gif->setAnimate(!gif->animate());
}

void ShowButtonAnimation(QWidget *button)
{
    MainWindowServices *w = mainWindow();
    if (!w || !button || w->EditMode())
        return;
    const PMyObject node = ObjectNodeOf(button);
    if (!node)
        return;
    // The file is named after the button: one called Button3 looks for Button3_V.gif. The result
    // is passed on without a test here.
    const QString file =
        core::FindProjectDataFile(w->DataFolder(), QStringLiteral("billeder"), button->objectName() + QStringLiteral("_V.gif"));
    // What an earlier call left on the node goes in, and what comes back replaces it below. Both
    // pointers must be stored, or the next call would not know of the existing panel and GIF.
    const media::ButtonAnimation shown{node->MultiFunctionPanel, qobject_cast<controls::TGif *>(node->ButtonGif)};
    const media::ButtonAnimation made = media::ShowButtonAnimation(
        button, file, shown, w->Form(), [node](controls::TGif *gif) { wireButtonAnimation(gif, node); });
    node->MultiFunctionPanel = made.panel;
    node->ButtonGif = made.gif;
}

void CreateRollOverClick(bool lock)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // This is a copy, so the names stay valid while the selection is changed further down. Their
    // order matters: the first object starts visible, the second hidden.
    const QStringList selected = w->meSelectList();
    if (selected.size() != 2) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Vælg 2 objekter")));
        return;
    }
    core::IniDocument &doc = w->ProjectIni();
    const QString a = selected.at(0);
    const QString b = selected.at(1);
    // Both objects are checked before anything is written, so a refusal leaves the document
    // unchanged.
    for (const QString &name : selected) {
        if (core::ObjectKindFromName(name, doc) == QLatin1String("tekst")) {
            core::dialogs().information(core::TranslateText(QStringLiteral("Tekstfelter kan ikke benyttes")));
            return;
        }
    }
    for (const QString &name : selected) {
        // All four keys go from both objects, because each gets just two of them back. Otherwise
        // links from an earlier pairing would survive beside the new ones.
        for (const QLatin1String key : {k::MusIndVis, k::MusIndSkjul, k::MusUdSkjul, k::MusUdVis})
            doc.deleteKey(name, key);
    }
    // With Knap1 chosen first and Knap2 second, Knap1 gets MusIndVis=Knap2 and MusIndSkjul=Knap1,
    // and Knap2 gets MusUdSkjul=Knap2 and MusUdVis=Knap1.
    doc.writeString(a, k::MusIndVis, b);
    doc.writeString(a, k::MusIndSkjul, a);
    doc.writeString(b, k::MusUdSkjul, b);
    doc.writeString(b, k::MusUdVis, a);
    doc.writeBool(a, k::VisObjekt, true);
    if (lock) {
        doc.writeString(a, QStringLiteral("LockedToObjekt"), b);
        doc.writeString(b, QStringLiteral("LockedToObjekt"), a);
    }
    doc.writeBool(b, k::VisObjekt, false);

    if (SelectObjectByName(a) && w->SelectObject().Ctrl) {
        // The place is copied before the second object is selected, since SelectObject() then
        // describes that one. With the first at (120, 80), the second is moved there and its
        // left=120 and top=80 are stored, so page and document agree. If either cannot be
        // selected, the links stay but nothing is moved.
        const QPoint place = w->SelectObject().Ctrl->pos();
        if (SelectObjectByName(b) && w->SelectObject().Ctrl) {
            w->SelectObject().Ctrl->move(place);
            doc.writeInteger(b, QStringLiteral("left"), place.x());
            doc.writeInteger(b, QStringLiteral("top"), place.y());
        }
    }
    w->DeselectAllObjects();
}

QAction *StartStopAnimationItem(TMainForm &form)
{
    QMenu *menu = form.PopupMenuGif();
    if (!menu)
        return nullptr;
    auto *item = menu->findChild<QAction *>(QStringLiteral("StartStopAnimation1"));
    if (!item) {
        item = new QAction(menu);
        // The name is what the search above looks for. Without it each call would add another item
        // to the menu; with it, later calls return the same one.
        item->setObjectName(QStringLiteral("StartStopAnimation1"));
        menu->addAction(item);
    }
    return item;
}

void ConnectObjectAnimation(TMainForm &form)
{
    const MainFormTimers &timers = form.timers();
    // Call this once per form, because every call adds further connections. With two, one click on
    // the menu item would toggle the animation twice and change nothing.
    QObject::connect(timers.tiShowAniEffect, &platform::Timer::timeout, &form, [&form] { form.tiShowAniEffectTimer(); });
    QObject::connect(timers.tiAnimateGif, &platform::Timer::timeout, &form, [&form] { form.tiAnimateGifTimer(); });
    if (QAction *item = StartStopAnimationItem(form))
        QObject::connect(item, &QAction::triggered, &form, [&form] { form.StartStopAnimation1Click(); });
}

void TMainForm::tiShowAniEffectTimer()
{
    ObjectAnimationTimerTick();
}

void TMainForm::tiAnimateGifTimer()
{
    AnimatePageGifs();
}

void TMainForm::StartStopAnimation1Click()
{
    ToggleSelectedGifAnimation();
}

} // namespace quorelle::editor
