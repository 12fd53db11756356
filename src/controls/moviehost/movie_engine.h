#pragma once

#include <QCursor>
#include <QObject>
#include <QRect>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QMouseEvent;
class QPainter;

namespace quorelle::core {
class MovieBindHost;
}

namespace quorelle::controls {

/// How the engine draws: the frame over what the host has already put into the target
/// (transparent), or the frame's own content on its own (content, for frame grabs).
enum class MovieDrawAspect { Content = 1, Transparent = 32 };

/// A movie engine hosted without a window of its own: the host gives it its rectangle and
/// its mouse input, reads and writes its properties and calls its methods by name, draws
/// its frames into the host's off-screen buffers, and hears its events. Every address the
/// engine loads goes through the host's bind host; it opens nothing itself.
class MovieEngine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~MovieEngine() override;

    /// Gives the engine the host through which it loads every address.
    virtual void setBindHost(core::MovieBindHost *host) = 0;
    /// Makes the engine active in place; false when it cannot be.
    virtual bool activate() = 0;
    virtual bool isActive() const = 0;
    virtual void setRect(const QRect &rect) = 0;

    /// A property by name; an invalid value for a property the engine does not know.
    virtual QVariant getProperty(const QString &name) const = 0;
    virtual void putProperty(const QString &name, const QVariant &value) = 0;
    /// A method by name with its arguments; the result, or an invalid value.
    virtual QVariant invoke(const QString &method, const QVariantList &args) = 0;

    /// Draws the current frame at the engine's own rectangle; bounds is the part of the
    /// painter that must be covered.
    virtual void draw(QPainter *painter, const QRect &bounds, MovieDrawAspect aspect) = 0;
    /// A mouse event in the host's coordinates; true when the engine handled it.
    virtual bool mouseEvent(QMouseEvent *event) = 0;
    /// The cursor the engine wants over it after a handled mouse event, if any.
    virtual std::optional<QCursor> cursor() const { return std::nullopt; }

signals:
    /// The engine wants a repaint of rect (an empty rect: everything).
    void invalidate(const QRect &rect);
    /// An event by the number the host's event table knows it by, with its arguments in
    /// their declared order.
    void fireEvent(int dispId, const QVariantList &args);
};

/// Makes the engine of a hosted class, or nothing when the class is missing on this system.
using MovieEngineFactory = std::function<std::unique_ptr<MovieEngine>(const QString &classId)>;

/// The engine factory the hosts use: the engine on the player layer for the movie player class.
/// Tests replace it to host a fake engine or to have the class missing.
MovieEngineFactory movieEngineFactory();
void setMovieEngineFactory(MovieEngineFactory factory);
/// The factory the program starts with.
MovieEngineFactory defaultMovieEngineFactory();

} // namespace quorelle::controls
