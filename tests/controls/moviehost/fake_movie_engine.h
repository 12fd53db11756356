/*
 * Stands in for a real movie engine in tests. FakeEngineScope installs a factory, the code under
 * test asks it for an engine, and the test then reaches that engine through last. The fake keeps
 * the calls, properties and mouse events it receives for later checks, answers from fields the
 * test can set, and can emit the engine's signals on demand.
 */
#pragma once

#include "controls/moviehost/movie_engine.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>
#include <vector>

namespace quorelle::test {

/// A movie engine that records what the host asks of it and draws one rectangle of one
/// colour (straight alpha), so that composition and grabs can be checked by pixel.
class FakeMovieEngine : public controls::MovieEngine
{
public:
    struct Call
    {
        QString method;
        QVariantList args;
    };

    void setBindHost(core::MovieBindHost *) override {}
    // Assigns and returns in one step: with activatable false the engine also becomes inactive.
    bool activate() override { return active = activatable; }
    bool isActive() const override { return active; }
    void setRect(const QRect &r) override { rect = r; }
    QVariant getProperty(const QString &name) const override { return properties.value(name); }
    void putProperty(const QString &name, const QVariant &value) override { properties.insert(name, value); }
    QVariant invoke(const QString &method, const QVariantList &args) override
    {
        // Recorded before the answer is chosen, so version queries are found in calls too. Other
        // methods answer with an invalid QVariant.
        calls.push_back({method, args});
        if (method == QLatin1String("FlashVersion"))
            return version;
        return QVariant();
    }
    void draw(QPainter *painter, const QRect &, controls::MovieDrawAspect) override
    {
        ++draws;
        // Saving and restoring keeps the composition mode from leaking into what the host paints
        // next. The rectangle passed in is ignored: paintRect is filled whole.
        painter->save();
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->fillRect(paintRect, colour);
        painter->restore();
    }
    bool mouseEvent(QMouseEvent *event) override
    {
        // Noted even when handlesMouse is false, so a test can see events that the engine
        // declined.
        mouse.push_back({event->type(), event->button()});
        return handlesMouse;
    }
    std::optional<QCursor> cursor() const override { return wantedCursor; }

    /// The calls of one method, in order.
    std::vector<Call> callsOf(const QString &method) const
    {
        std::vector<Call> out;
        for (const Call &c : calls) {
            if (c.method == method)
                out.push_back(c);
        }
        return out;
    }
    // The last SetVariable call for the name wins: after "a" = 1 and then "a" = 2 the result is
    // "2". A name that was never set gives an empty string.
    QString variable(const QString &name) const
    {
        QString value;
        for (const Call &c : callsOf(QStringLiteral("SetVariable"))) {
            if (c.args.value(0).toString() == name)
                value = c.args.value(1).toString();
        }
        return value;
    }
    void fire(int dispId, const QVariantList &args) { emit fireEvent(dispId, args); }
    void repaint(const QRect &r) { emit invalidate(r); }

    bool activatable = true;
    bool active = false;
    bool handlesMouse = true;
    int version = 0x000A0000;
    int draws = 0;
    QRect rect;
    QRect paintRect = QRect(0, 0, 50, 40);
    QColor colour = QColor(255, 0, 0);
    std::optional<QCursor> wantedCursor;
    QHash<QString, QVariant> properties;
    std::vector<Call> calls;
    std::vector<std::pair<QEvent::Type, Qt::MouseButton>> mouse;
};

/// Installs a factory that makes FakeMovieEngines (or none) for the life of a test and
/// remembers the last one made.
class FakeEngineScope
{
public:
    explicit FakeEngineScope(bool classExists = true, bool activatable = true)
    {
        // The factory keeps a pointer to this scope, so the scope must stay alive and in place as
        // long as the factory is installed.
        controls::setMovieEngineFactory([this, classExists, activatable](const QString &) -> std::unique_ptr<controls::MovieEngine> {
            // A null engine plays the case of a class that does not exist.
            if (!classExists)
                return nullptr;
            auto e = std::make_unique<FakeMovieEngine>();
            e->activatable = activatable;
            last = e.get();
            return e;
        });
    }
    // Puts back the default factory, not the one that was installed before, so scopes should not
    // be nested.
    ~FakeEngineScope() { controls::setMovieEngineFactory(controls::defaultMovieEngineFactory()); }

    // Not owned: valid only while the receiver of the engine keeps it, and null until one is made.
    FakeMovieEngine *last = nullptr;
};

} // namespace quorelle::test
