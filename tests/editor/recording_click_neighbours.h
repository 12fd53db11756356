#pragma once

#include "editor/events/click_neighbour_services.h"

#include <QStringList>

namespace quorelle::test {

/// Installed for its lifetime: records the show and hide lists, page changes, timelines and
/// line-reader commands a click or a mouse entry reaches, one line each, in order.
class RecordingClickNeighbours : public editor::ClickNeighbourServices
{
public:
    explicit RecordingClickNeighbours(QStringList &calls) : m_calls(calls) { editor::setClickNeighbours(this); }
    ~RecordingClickNeighbours() override { editor::setClickNeighbours(nullptr); }
    void ShowObjectsFromKey(const QString &section, const QString &key) override
    {
        m_calls << QStringLiteral("show %1 %2").arg(section, key);
    }
    void HideObjectsFromKey(const QString &section, const QString &key) override
    {
        m_calls << QStringLiteral("hide %1 %2").arg(section, key);
    }
    void ChangePageOnEvent(const QString &trigger) override { m_calls << QStringLiteral("page ") + trigger; }
    void StartTimeline(const QString &name) override { m_calls << QStringLiteral("start ") + name; }
    void StopTimeline(const QString &name) override { m_calls << QStringLiteral("stop ") + name; }
    void LineReaderCommand(const QString &handler) override { m_calls << QStringLiteral("reader ") + handler; }

protected:
    QStringList &m_calls;
};

} // namespace quorelle::test
