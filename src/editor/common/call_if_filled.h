#pragma once

#include <functional>
#include <utility>

namespace quorelle::editor {

/// Calls a routine slot that a folder above fills at start-up; an empty slot does nothing
/// and answers the result type's empty value ("no", none, an empty text).
template <typename Result, typename... Params, typename... Args>
Result callIfFilled(const std::function<Result(Params...)> &routine, Args &&...args)
{
    if (routine)
        return routine(std::forward<Args>(args)...);
    return Result();
}

} // namespace quorelle::editor
