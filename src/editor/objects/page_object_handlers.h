#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QObject;
class QWidget;

namespace quorelle::editor {

/// The main window's event handlers that the object builders attach to page object controls.
/// Their bodies belong to the main window, which overrides them; every default does nothing
/// but report its name to handled(), so a stand-in can see which handler a control reached.
/// `sender` is the control the event happened on.
class PageObjectHandlers
{
public:
    virtual ~PageObjectHandlers();

    /// Called by every default handler with the handler's name.
    virtual void handled(const char *handler, QWidget *sender);

    using Button = Qt::MouseButton;
    using Mods = Qt::KeyboardModifiers;

#define QUORELLE_CLICK_HANDLER(name) \
    virtual void name(QWidget *sender) { handled(#name, sender); }
#define QUORELLE_PRESS_HANDLER(name) \
    virtual void name(QWidget *sender, Button, Mods, const QPoint &) { handled(#name, sender); }
#define QUORELLE_MOVE_HANDLER(name) \
    virtual void name(QWidget *sender, Mods, const QPoint &) { handled(#name, sender); }

    // Pictures
    QUORELLE_CLICK_HANDLER(ZelObject1Click)
    QUORELLE_PRESS_HANDLER(Image1MouseDown)
    QUORELLE_MOVE_HANDLER(Image1MouseMove)
    QUORELLE_PRESS_HANDLER(Image1MouseUp)
    QUORELLE_CLICK_HANDLER(image1MouseLeave)
    QUORELLE_CLICK_HANDLER(image1MouseEnter)
    QUORELLE_CLICK_HANDLER(Image1DblClick)
    // GIFs
    QUORELLE_PRESS_HANDLER(GIFImage1MouseDown)
    QUORELLE_MOVE_HANDLER(GIFImage1MouseMove)
    QUORELLE_PRESS_HANDLER(GIFImage1MouseUp)
    QUORELLE_CLICK_HANDLER(GifImage1MouseLeave)
    QUORELLE_CLICK_HANDLER(GifImage1MouseEnter)
    QUORELLE_CLICK_HANDLER(Gif1DblClick)
    // Videos
    QUORELLE_CLICK_HANDLER(MyWMPVideoplayerControlMouseEnter)
    QUORELLE_CLICK_HANDLER(MyWMPVideoplayerControlMouseLeave)
    virtual void MyWMPVideoplayerPlayStateChange(QWidget *sender, int) { handled("MyWMPVideoplayerPlayStateChange", sender); }
    QUORELLE_PRESS_HANDLER(MyWMPVideoplayerControlMouseUp)
    QUORELLE_PRESS_HANDLER(MyWMPVideoplayerControlMouseDown)
    QUORELLE_MOVE_HANDLER(MyWMPVideoplayerrControlMouseMove)
    QUORELLE_CLICK_HANDLER(btnWindowsVideoPopupClick)
    QUORELLE_CLICK_HANDLER(btnWindowsVideoExtractImageClick)
    QUORELLE_CLICK_HANDLER(btnWindowsVideoBookmarksPopupClick)
    /// Also called directly with a player to show that player's video in the video window.
    QUORELLE_CLICK_HANDLER(btnWindowsVideoFullscreenClick)
    // Flash
    QUORELLE_CLICK_HANDLER(MyFlashPlayerControlMouseEnter)
    QUORELLE_CLICK_HANDLER(MyFlashPlayerControlMouseLeave)
    QUORELLE_PRESS_HANDLER(MyFlashPlayerControlMouseUp)
    QUORELLE_PRESS_HANDLER(MyFlashPlayerControlMouseDown)
    QUORELLE_MOVE_HANDLER(MyFlashPlayerControlMouseMove)
    // Buttons
    QUORELLE_PRESS_HANDLER(Button1MouseDown)
    QUORELLE_MOVE_HANDLER(Button1MouseMove)
    QUORELLE_PRESS_HANDLER(Button1MouseUp)
    QUORELLE_CLICK_HANDLER(button1MouseEnter)
    QUORELLE_CLICK_HANDLER(button1MouseLeave)
    QUORELLE_CLICK_HANDLER(Button1DblClick)
    QUORELLE_CLICK_HANDLER(Button1Click)
    // Text fields
    virtual void MemoKeyDown(QWidget *sender, int, Mods) { handled("MemoKeyDown", sender); }
    /// Key presses of a text field made by the object factory (until the page is next loaded).
    virtual void Rich1KeyDown(QWidget *sender, int, Mods) { handled("Rich1KeyDown", sender); }
    virtual void Rich1KeyUp(QWidget *sender, int, Mods) { handled("Rich1KeyUp", sender); }
    QUORELLE_PRESS_HANDLER(MemoMouseDown)
    QUORELLE_MOVE_HANDLER(MemoMouseMove)
    QUORELLE_PRESS_HANDLER(MemoMouseUp)
    QUORELLE_CLICK_HANDLER(memo1MouseLeave)
    QUORELLE_CLICK_HANDLER(memo1MouseEnter)
    /// Saves the field's text to tekster/NAME.txt.
    QUORELLE_CLICK_HANDLER(Memo1Change)
    QUORELLE_CLICK_HANDLER(MyEnterEventEnter)
    virtual void Memo1URLClick(QWidget *sender, const QString &) { handled("Memo1URLClick", sender); }
    QUORELLE_CLICK_HANDLER(Memo3DblClick)
    // Text-field keys and link ranges: the pointer entering a text field in test mode.
    QUORELLE_CLICK_HANDLER(Rich1MouseEnter)
    // Shapes and hotspots
    QUORELLE_CLICK_HANDLER(Shape1DblClick)
    QUORELLE_PRESS_HANDLER(Shape1MouseDown)
    QUORELLE_MOVE_HANDLER(Shape1MouseMove)
    QUORELLE_PRESS_HANDLER(Shape1MouseUp)
    QUORELLE_CLICK_HANDLER(Shape1MouseLeave)
    QUORELLE_CLICK_HANDLER(Shape1MouseEnter)
    // Drags over buttons, pictures, GIFs, shapes, text fields and the page: `accept` is set
    // to take the drag; `source` is the dragged control.
    virtual void ZelObjectDragOver(QWidget *sender, QObject *source, const QPoint &, bool &accept)
    {
        Q_UNUSED(source);
        accept = false;
        handled("ZelObjectDragOver", sender);
    }
    virtual void ZelObjectDragDrop(QWidget *sender, QObject *source, const QPoint &)
    {
        Q_UNUSED(source);
        handled("ZelObjectDragDrop", sender);
    }
    virtual void Button1DragDrop(QWidget *sender, QObject *source, const QPoint &)
    {
        Q_UNUSED(source);
        handled("Button1DragDrop", sender);
    }

#undef QUORELLE_CLICK_HANDLER
#undef QUORELLE_PRESS_HANDLER
#undef QUORELLE_MOVE_HANDLER
};

} // namespace quorelle::editor
