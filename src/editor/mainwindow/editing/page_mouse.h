#pragma once

#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/objects/page_object_handlers.h"

#include <memory>

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::editor {

class TMainForm;

/// The main window's mouse handlers of the page objects, one set per kind, and of the page
/// canvas `Siden`. Each kind passes a few guards, does its own preparation and ends in the
/// shared press and release dispatchers or the mouse-in and mouse-out actions.
class PageMouseHandlers : public PageObjectHandlers
{
public:
    explicit PageMouseHandlers(TMainForm &form);
    ~PageMouseHandlers() override;

    using Kind = media::PressKind;

    void image1MouseEnter(QWidget *c) override { enter(Kind::Picture, c); }
    void image1MouseLeave(QWidget *c) override { leave(Kind::Picture, c); }
    void Image1MouseMove(QWidget *c, Mods, const QPoint &p) override { move(Kind::Picture, c, p); }
    void Image1MouseDown(QWidget *c, Button b, Mods, const QPoint &p) override { press(Kind::Picture, c, b, p); }
    void Image1MouseUp(QWidget *c, Button b, Mods, const QPoint &p) override { release(Kind::Picture, c, b, p); }

    void Shape1MouseEnter(QWidget *c) override { enter(Kind::Shape, c); }
    void Shape1MouseLeave(QWidget *c) override { leave(Kind::Shape, c); }
    void Shape1MouseMove(QWidget *c, Mods, const QPoint &p) override { move(Kind::Shape, c, p); }
    void Shape1MouseDown(QWidget *c, Button b, Mods, const QPoint &p) override { press(Kind::Shape, c, b, p); }
    void Shape1MouseUp(QWidget *c, Button b, Mods, const QPoint &p) override { release(Kind::Shape, c, b, p); }

    void GifImage1MouseEnter(QWidget *c) override { enter(Kind::Gif, c); }
    void GifImage1MouseLeave(QWidget *c) override { leave(Kind::Gif, c); }
    void GIFImage1MouseMove(QWidget *c, Mods, const QPoint &p) override { move(Kind::Gif, c, p); }
    void GIFImage1MouseDown(QWidget *c, Button b, Mods, const QPoint &p) override { press(Kind::Gif, c, b, p); }
    void GIFImage1MouseUp(QWidget *c, Button b, Mods, const QPoint &p) override { release(Kind::Gif, c, b, p); }

    void button1MouseEnter(QWidget *c) override { enter(Kind::Button, c); }
    void button1MouseLeave(QWidget *c) override { leave(Kind::Button, c); }
    void Button1MouseMove(QWidget *c, Mods, const QPoint &p) override { move(Kind::Button, c, p); }
    void Button1MouseDown(QWidget *c, Button b, Mods, const QPoint &p) override { press(Kind::Button, c, b, p); }
    void Button1MouseUp(QWidget *c, Button b, Mods, const QPoint &p) override { release(Kind::Button, c, b, p); }

    void MyWMPVideoplayerControlMouseEnter(QWidget *c) override { enter(Kind::Video, c); }
    void MyWMPVideoplayerControlMouseLeave(QWidget *c) override { leave(Kind::Video, c); }
    void MyWMPVideoplayerrControlMouseMove(QWidget *c, Mods, const QPoint &p) override { move(Kind::Video, c, p); }
    void MyWMPVideoplayerControlMouseDown(QWidget *c, Button b, Mods, const QPoint &p) override { press(Kind::Video, c, b, p); }
    void MyWMPVideoplayerControlMouseUp(QWidget *c, Button b, Mods, const QPoint &p) override { release(Kind::Video, c, b, p); }

    void MyFlashPlayerControlMouseEnter(QWidget *c) override { enter(Kind::Flash, c); }
    void MyFlashPlayerControlMouseLeave(QWidget *c) override { leave(Kind::Flash, c); }
    void MyFlashPlayerControlMouseMove(QWidget *c, Mods, const QPoint &p) override { move(Kind::Flash, c, p); }
    void MyFlashPlayerControlMouseDown(QWidget *c, Button b, Mods, const QPoint &p) override { press(Kind::Flash, c, b, p); }
    void MyFlashPlayerControlMouseUp(QWidget *c, Button b, Mods, const QPoint &p) override { release(Kind::Flash, c, b, p); }

    // Text fields: a change saves the text and, in test mode, checks the answer.
    void Memo1Change(QWidget *c) override;
    void Memo3DblClick(QWidget *c) override;
    // ---- Text fields' mouse and focus ----
    void memo1MouseEnter(QWidget *c) override;
    void memo1MouseLeave(QWidget *c) override;
    void MyEnterEventEnter(QWidget *c) override;
    void MemoMouseDown(QWidget *c, Button b, Mods, const QPoint &p) override;
    void MemoMouseMove(QWidget *c, Mods, const QPoint &p) override;
    void MemoMouseUp(QWidget *c, Button b, Mods, const QPoint &p) override;
    void Memo1URLClick(QWidget *c, const QString &link) override;
    // ---- end of the text fields' mouse block ----

    // Text-field keys and link ranges.
    void MemoKeyDown(QWidget *c, int key, Mods mods) override;
    void Rich1KeyDown(QWidget *c, int key, Mods mods) override;
    void Rich1KeyUp(QWidget *c, int key, Mods mods) override;
    void Rich1MouseEnter(QWidget *c) override;

    // ---- Video objects ----
    void MyWMPVideoplayerPlayStateChange(QWidget *c, int state) override;
    void btnWindowsVideoBookmarksPopupClick(QWidget *c) override;
    void btnWindowsVideoPopupClick(QWidget *c) override;
    void btnWindowsVideoExtractImageClick(QWidget *c) override;
    void btnWindowsVideoFullscreenClick(QWidget *c) override;
    // ---- end of the video objects block ----

    // ---- Memory cards ----
    void Button1Click(QWidget *c) override;
    void ZelObject1Click(QWidget *c) override;
    // ---- end of the memory cards block ----

    // ---- Object property windows ----
    void Image1DblClick(QWidget *c) override;
    void Gif1DblClick(QWidget *c) override;
    void Button1DblClick(QWidget *c) override;
    void Shape1DblClick(QWidget *c) override;
    // ---- end of the object property windows block ----

    // ---- Picture-board drops (defined with the picture tools) ----
    void ZelObjectDragOver(QWidget *c, QObject *source, const QPoint &p, bool &accept) override;
    void ZelObjectDragDrop(QWidget *c, QObject *source, const QPoint &p) override;
    void Button1DragDrop(QWidget *c, QObject *source, const QPoint &p) override;
    // ---- end of the picture-board drops block ----

    /// The page canvas and the window.
    void SidenMouseDown(Qt::MouseButton button, const QPoint &at);
    void SidenMouseUp(Qt::MouseButton button, const QPoint &at);
    void SidenClick();

    /// The release on an object while the target picker is open.
    void PickTargetObject(QWidget *control);

private:
    /// The editor's answers to the press road, its edit mode included.
    class PressHost;

    void enter(Kind kind, QWidget *control);
    void leave(Kind kind, QWidget *control);
    void move(Kind kind, QWidget *control, const QPoint &at);
    void press(Kind kind, QWidget *control, Button button, const QPoint &at);
    void pressPictureInEditMode(QWidget *control, Button button, const QPoint &at);
    void release(Kind kind, QWidget *control, Button button, const QPoint &at);
    bool pressRefused(Kind kind) const;
    bool recButtonsShownForAnother(QWidget *control);
    void crosswordClick(Kind kind, QWidget *control);
    void spellFrom(controls::TZelbutton *button, const QString &caption, int index);
    void pageSelected(Qt::MouseButton button);
    static void speakCaption(const QString &caption);
    void prepareGif(QWidget *control, Button button);
    PicturePropertyFields popupFields(const QString &name) const;

    TMainForm &m_form;
    std::unique_ptr<PressHost> m_host;
};

} // namespace quorelle::editor
