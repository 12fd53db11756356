/*
 * Hosts a windowless engine in a QWidget: createControl makes it from the subclass's class id,
 * ActivateInPlace starts it, and from then on it draws when the composer calls it back through
 * drawObject. Changes of size, colour and transparency go through updateBuffers, which marks the
 * composed frame stale. The frame is composed again when the engine invalidates or at the next
 * paint, whichever comes first. FNeedUpdate widens the engine's next repaint to the whole frame,
 * and m_composed tells Paint that the buffers can go out as they are. Events from the engine split
 * into standard ones and those in the subclass's list.
 */
#include "controls/moviehost/tsf_ole_control.h"

#include "core/bitmap/sf_bitmap.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace quorelle::controls {

namespace {

// Numbers of the standard events a hosted engine may fire.
constexpr int kClick = -600;
constexpr int kDblClick = -601;
constexpr int kMouseDown = -605;
constexpr int kMouseMove = -606;
constexpr int kMouseUp = -607;

bool isMouseEvent(QEvent::Type t)
{
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseMove
        || t == QEvent::MouseButtonDblClick;
}

// The argument is one value, not a mask: 3, left and right together, matches no case and gives
// NoButton.
Qt::MouseButton buttonOf(int button)
{
    switch (button) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::RightButton;
    case 4: return Qt::MiddleButton;
    default: return Qt::NoButton;
    }
}

// Here the argument is a bit mask, so 5 gives Shift and Alt; higher bits are ignored.
Qt::KeyboardModifiers modifiersOf(int shift)
{
    Qt::KeyboardModifiers m;
    if (shift & 1)
        m |= Qt::ShiftModifier;
    if (shift & 2)
        m |= Qt::ControlModifier;
    if (shift & 4)
        m |= Qt::AltModifier;
    return m;
}

} // namespace

MovieEngine::~MovieEngine() = default;

TsfOleControl::TsfOleControl(QWidget *parent) : PageObjectEvents(parent)
{
    // The page behind shows through wherever the movie leaves no pixels.
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

TsfOleControl::~TsfOleControl()
{
    // The engine is destroyed after this body, when m_composer, declared after it, is already
    // gone. A signal sent during its teardown would otherwise reach a half-destroyed host.
    if (m_engine)
        m_engine->disconnect(this);
}

// controlData() is pure virtual in this class, so the call has to wait for the subclass's
// constructor; the base constructor could not reach the override.
void TsfOleControl::createControl()
{
    const ControlData data = controlData();
    m_eventIds = data.EventDispIDs;
    if (MovieEngineFactory factory = movieEngineFactory())
        m_engine = factory(data.ClassID);
    if (!m_engine) {
        FFlashNotExists = true;
        return;
    }
    m_engine->setBindHost(&m_bindHost);
    connect(m_engine.get(), &MovieEngine::invalidate, this, &TsfOleControl::engineInvalidated);
    connect(m_engine.get(), &MovieEngine::fireEvent, this, &TsfOleControl::engineEvent);
}

core::Status TsfOleControl::ActivateInPlace()
{
    // A missing engine is no failure here: createControl has already set FFlashNotExists, and the
    // host goes on as an inert widget.
    if (!m_engine)
        return core::Status::success();
    if (!m_engine->activate()) {
        // Dropping the engine lets the null checks in the other methods treat a failed activation
        // just like an engine that was never made.
        m_engine.reset();
        FFlashNotExists = true;
        return core::Status::failure(QStringLiteral("OLE control activation failed"));
    }
    m_engine->setRect(QRect(0, 0, width(), height()));
    // updateBuffers returns early without an engine, so sizes set before it existed have not
    // reached the buffers yet.
    updateBuffers();
    return core::Status::success();
}

void TsfOleControl::SetTransparent(bool value)
{
    if (FTransparent == value)
        return;
    FTransparent = value;
    updateBuffers();
    update();
}

void TsfOleControl::SetColor(qint32 value)
{
    if (m_color == value)
        return;
    m_color = value;
    updateBuffers();
    update();
}

core::TsfColor TsfOleControl::backgroundColor() const
{
    return core::ColorToSfColor(m_color, 255);
}

void TsfOleControl::SetBounds(int left, int top, int width, int height)
{
    // The same bounds again renew only the buffers and the background.
    const QRect bounds(left, top, width, height);
    if (geometry() != bounds)
        setGeometry(bounds);
    // Qt holds back the resize event of a hidden widget until it is shown, so the buffers are
    // renewed here directly. After a size change on a visible one, resizeEvent has done this
    // already and the work is repeated.
    updateBuffers();
}

void TsfOleControl::resizeEvent(QResizeEvent *event)
{
    PageObjectEvents::resizeEvent(event);
    updateBuffers();
}

// The buffers get their size before the background is captured into them. No repaint is requested
// here, which is why SetColor and SetTransparent call update() themselves.
void TsfOleControl::updateBuffers()
{
    if (!m_engine)
        return;
    m_engine->setRect(QRect(0, 0, width(), height()));
    m_composer.SetSize(width(), height());
    m_composer.CaptureBackground(FTransparent, backgroundColor());
    FNeedUpdate = true;
    m_composed = false;
}

MovieFrameComposer::DrawObject TsfOleControl::drawObject()
{
    // The engine is looked up when the callback runs, not when it is made.
    return [this](QPainter *painter, const QRect &bounds, MovieDrawAspect aspect) {
        if (m_engine)
            m_engine->draw(painter, bounds, aspect);
    };
}

// The engine asks for a repaint from inside its own work; the frame is composed at once
// (only the rectangle it names, unless the control changed since) and Qt puts it on the
// page at its next paint.
void TsfOleControl::engineInvalidated(const QRect &rect)
{
    if (!parentWidget() || !m_engine || !m_engine->isActive() || !m_composer.HasBuffers())
        return;
    // An empty rectangle means everything. After a resize FNeedUpdate is true, so a request for
    // only 20 by 20 pixels still composes the whole frame; the next such request composes just its
    // rectangle.
    const bool whole = FNeedUpdate || rect.isEmpty();
    FNeedUpdate = false;
    m_composer.Compose(whole ? nullptr : &rect, drawObject());
    m_composed = true;
    update();
}

void TsfOleControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Paint(&painter);
}

void TsfOleControl::Paint(QPainter *painter)
{
    // Sent before the checks, so handlers run even for a control without size or engine.
    emit paint();
    if (width() <= 0 || height() <= 0 || !m_engine || !m_engine->isActive() || !m_composer.HasBuffers())
        return;
    // Reached when the buffers were renewed and the engine has not asked for a repaint since.
    // Clearing FNeedUpdate lets its next request be a partial one.
    if (!m_composed) {
        FNeedUpdate = false;
        m_composer.Compose(nullptr, drawObject());
        m_composed = true;
    }
    m_composer.Output(painter, FTransparent);
}

QImage TsfOleControl::RenderContentBitmap()
{
    if (!m_engine || !m_engine->isActive() || width() <= 0 || height() <= 0 || !m_composer.HasBuffers())
        return QImage();
    return m_composer.RenderContent(drawObject());
}

// --- properties and methods ---------------------------------------------------------------

int TsfOleControl::GetIntegerProp(const QString &name) const
{
    // A value that does not convert to a number also reads as 0, so the result does not tell
    // whether the engine exists.
    return m_engine ? m_engine->getProperty(name).toInt() : 0;
}

void TsfOleControl::SetIntegerProp(const QString &name, int value)
{
    if (m_engine)
        m_engine->putProperty(name, value);
}

bool TsfOleControl::GetWordBoolProp(const QString &name) const
{
    return m_engine ? m_engine->getProperty(name).toBool() : false;
}

void TsfOleControl::SetWordBoolProp(const QString &name, bool value)
{
    if (m_engine)
        m_engine->putProperty(name, value);
}

QString TsfOleControl::GetWideStringProp(const QString &name) const
{
    return m_engine ? m_engine->getProperty(name).toString() : QString();
}

void TsfOleControl::SetWideStringProp(const QString &name, const QString &value)
{
    if (m_engine)
        m_engine->putProperty(name, value);
}

QVariant TsfOleControl::CallMethod(const QString &name, const QVariantList &args)
{
    return m_engine ? m_engine->invoke(name, args) : QVariant();
}

// --- events --------------------------------------------------------------------------------

void TsfOleControl::engineEvent(int dispId, const QVariantList &args)
{
    // The range also takes in the key events -602 to -604, which end in the default case. An id
    // from this range therefore never reaches dispatchControlEvent, even if the subclass lists it.
    if (dispId <= -600 && dispId >= -607) {
        dispatchStandardEvent(dispId, args);
        return;
    }
    // The subclass gets the position, not the id: with a list of {7, 9}, event 9 arrives as index
    // 1. Ids outside the list are dropped.
    const qsizetype index = m_eventIds.indexOf(dispId);
    if (index >= 0)
        dispatchControlEvent(int(index), args);
}

void TsfOleControl::dispatchControlEvent(int, const QVariantList &) {}

// Mouse events of the engine come as (button, shift, x, y); key events call no handler.
void TsfOleControl::dispatchStandardEvent(int dispId, const QVariantList &args)
{
    // Missing arguments read as 0, so a click sent without any still reaches its signal.
    const auto arg = [&args](int i) { return i < args.size() ? args.at(i).toInt() : 0; };
    const Qt::MouseButton button = buttonOf(arg(0));
    const Qt::KeyboardModifiers mods = modifiersOf(arg(1));
    const QPoint pos(arg(2), arg(3));
    switch (dispId) {
    case kClick: emit click(); break;
    case kDblClick: emit dblClick(); break;
    case kMouseDown: emit mouseDown(button, mods, pos); break;
    case kMouseMove: emit mouseMove(mods, pos); break;
    case kMouseUp: emit mouseUp(button, mods, pos); break;
    default: break;
    }
}

// Mouse input goes to the engine first; the control's own handling then runs in every
// case, so the page's click, press and release handlers fire whatever the movie did.
bool TsfOleControl::event(QEvent *event)
{
    if (m_engine && isMouseEvent(event->type()))
        forwardMouse(static_cast<QMouseEvent *>(event));
    return PageObjectEvents::event(event);
}

void TsfOleControl::forwardMouse(QMouseEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::RightButton && FDisableFlashPopup)
        return;
    // The cursor changes only after the engine has returned true for the event; event() has
    // already checked m_engine.
    if (!m_engine->mouseEvent(event))
        return;
    if (FDisableFlashCursor)
        return; // the control keeps its own cursor
    if (std::optional<QCursor> c = m_engine->cursor())
        setCursor(*c);
}

} // namespace quorelle::controls
