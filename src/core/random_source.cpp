#include "core/random_source.h"

#include <QDateTime>

namespace quorelle::core {

namespace {

RandomSource *&installed()
{
    static RandomSource *source = nullptr;
    return source;
}

/// A source that reseeds from the clock when asked; the tests install a seeded one that
/// does not.
class ClockSeededSource : public SeededRandomSource
{
public:
    ClockSeededSource() : SeededRandomSource(quint32(QDateTime::currentMSecsSinceEpoch())) {}
    void seedFromClock() override { reseed(quint32(QDateTime::currentMSecsSinceEpoch())); }
};

} // namespace

RandomSource::~RandomSource() = default;

int SeededRandomSource::bounded(int bound)
{
    if (bound < 1)
        return 0;
    return std::uniform_int_distribution<int>(0, bound - 1)(m_engine);
}

RandomSource &randomSource()
{
    static ClockSeededSource clockSeeded;
    return installed() ? *installed() : clockSeeded;
}

void setRandomSource(RandomSource *source)
{
    installed() = source;
}

ScopedRandomSource::ScopedRandomSource(RandomSource &source) : m_previous(installed())
{
    installed() = &source;
}

ScopedRandomSource::~ScopedRandomSource()
{
    installed() = m_previous;
}

} // namespace quorelle::core
