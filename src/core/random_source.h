#pragma once

#include <QtGlobal>

#include <random>

namespace quorelle::core {

/// The program's one source of random numbers, so that shuffles and random pages can be
/// replayed in tests with a seed.
class RandomSource
{
public:
    virtual ~RandomSource();
    /// A number from 0 to bound - 1 (0 when bound is below 1).
    virtual int bounded(int bound) = 0;
    /// Starts the sequence again from the clock (the generator the tests install ignores it).
    virtual void seedFromClock() {}
};

/// A generator of its own seed: the same seed gives the same numbers.
class SeededRandomSource : public RandomSource
{
public:
    explicit SeededRandomSource(quint32 seed) : m_engine(seed) {}
    int bounded(int bound) override;
    /// Starts the sequence again from a seed.
    void reseed(quint32 seed) { m_engine.seed(seed); }

private:
    std::mt19937 m_engine;
};

/// The installed source, or one seeded from the clock when none is installed.
RandomSource &randomSource();
/// Installs a source (the caller keeps ownership); nullptr restores the clock-seeded one.
void setRandomSource(RandomSource *source);

/// Installs a source for a scope (tests) and restores the previous one afterwards.
class ScopedRandomSource
{
public:
    explicit ScopedRandomSource(RandomSource &source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource &) = delete;
    ScopedRandomSource &operator=(const ScopedRandomSource &) = delete;

private:
    RandomSource *m_previous;
};

} // namespace quorelle::core
