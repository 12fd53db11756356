#pragma once

#include "controls/moviehost/movie_engine.h"
#include "controls/moviehost/movie_frame_composer.h"
#include "controls/objects/page_object_events.h"
#include "core/moviehost/movie_bind_host.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace quorelle::controls {

/// The windowless host of one movie engine: the engine has no window, gets its mouse input
/// from the host, and draws only when the host asks, into off-screen buffers that are then
/// put on the page, so a movie can lie over pictures and text with transparent areas.
///
/// The page's own handling of the mouse runs after the engine's in every case, so the
/// object reports press, move, release, click, enter and leave as every page object does.
///
/// A subclass names the engine's class and its events (controlData()) and calls
/// createControl() in its constructor. When the class cannot be made the host is inert:
/// moving and sizing work, property writes and commands do nothing, nothing is painted.
class TsfOleControl : public PageObjectEvents<QWidget, TsfOleControl>
{
    Q_OBJECT

public:
    /// What the subclass tells the host about its engine class.
    struct ControlData
    {
        QString ClassID;
        /// The numbers of the events the subclass handles, in the order of its handlers.
        QList<int> EventDispIDs;
        int Version = 401;
    };

    explicit TsfOleControl(QWidget *parent = nullptr);
    ~TsfOleControl() override;

    /// True when the engine class could not be made; permanent for this host.
    bool FlashNotExists() const { return FFlashNotExists; }
    MovieEngine *Engine() const { return m_engine.get(); }
    core::MovieBindHost &BindHost() { return m_bindHost; }

    /// Transparent rendering (default on): the page shows where the movie has no pixels.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    /// The host's colour as a stored colour number, the background of an opaque host.
    qint32 Color() const { return m_color; }
    void SetColor(qint32 value);
    /// A right press goes to the page only, never to the movie.
    bool DisableFlashPopup() const { return FDisableFlashPopup; }
    void SetDisableFlashPopup(bool value) { FDisableFlashPopup = value; }
    /// The control's own cursor wins over the one the movie asks for.
    bool DisableFlashCursor() const { return FDisableFlashCursor; }
    void SetDisableFlashCursor(bool value) { FDisableFlashCursor = value; }
    bool GrabProcess() const { return m_composer.GrabProcess(); }

    /// Moves and sizes the control; a live engine gets the new rectangle, the buffers the
    /// new size, the background is taken again and the next repaint covers everything.
    void SetBounds(int left, int top, int width, int height);

    /// The composed frame, owned by the control; nullptr when no buffers were ever made.
    core::TsfBitmap *GrabCurrentFrame2() { return m_composer.Frame(); }
    /// The engine's current frame on its own as a 32-bit image; a null image when the
    /// engine is not active or the control has no size.
    QImage RenderContentBitmap();

    // Typed property access by name. Reads of a missing engine give the type's empty
    // value; writes are ignored then.
    int GetIntegerProp(const QString &name) const;
    void SetIntegerProp(const QString &name, int value);
    bool GetWordBoolProp(const QString &name) const;
    void SetWordBoolProp(const QString &name, bool value);
    QString GetWideStringProp(const QString &name) const;
    void SetWideStringProp(const QString &name, const QString &value);
    /// Calls a method of the engine; an invalid value while the engine is missing.
    QVariant CallMethod(const QString &name, const QVariantList &args = {});

    /// One paint: the frame composed (or taken as composed) and put onto painter. Called by
    /// paintEvent; public so that a control of no size can be painted too.
    void Paint(QPainter *painter);

signals:
    /// At the start of every paint.
    void paint();
    QUORELLE_PAGE_OBJECT_SIGNALS

protected:
    virtual ControlData controlData() const = 0;
    /// Makes the engine (or leaves the host inert); the subclass's constructor calls it.
    void createControl();
    /// Makes the engine active in place. An engine that cannot be activated fails with
    /// the status "OLE control activation failed" and the host stays inert.
    core::Status ActivateInPlace();
    /// An event of the engine that is in the subclass's list, by its index there.
    virtual void dispatchControlEvent(int index, const QVariantList &args);

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    /// Sizes the buffers to the control and takes the background again.
    void updateBuffers();

private:
    void engineInvalidated(const QRect &rect);
    void engineEvent(int dispId, const QVariantList &args);
    void dispatchStandardEvent(int dispId, const QVariantList &args);
    void forwardMouse(QMouseEvent *event);
    MovieFrameComposer::DrawObject drawObject();
    core::TsfColor backgroundColor() const;

    // The engine loads through the bind host, so the host outlives it.
    core::MovieBindHost m_bindHost;
    std::unique_ptr<MovieEngine> m_engine;
    MovieFrameComposer m_composer;
    QList<int> m_eventIds;
    qint32 m_color = 0xFFFFFF;
    bool FFlashNotExists = false;
    bool FTransparent = true;
    bool FDisableFlashPopup = false;
    bool FDisableFlashCursor = false;
    bool FNeedUpdate = false;
    bool m_composed = false;

    friend class TsfFlashPlayer;
};

} // namespace quorelle::controls
