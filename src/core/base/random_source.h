#pragma once

#include <functional>

namespace quorelle::core {

/// The program's one source of random draws (random pages, shuffled objects). Tests replace
/// it with a fixed sequence so that every draw can be foreseen.
class RandomSource
{
public:
    /// A number in [0, bound); 0 when bound is below 1.
    static int bounded(int bound);
    /// Replaces the generator; an empty function restores the system's own.
    static void setGenerator(std::function<int(int)> generator);
};

} // namespace quorelle::core
