#pragma once

#include <optional>

namespace quorelle::core {

class IniDocument;

/// What a page change reads to choose its effect: the new page's own keys and the
/// project-wide ones of the standard page.
struct TransitionKeys
{
    int pageStyle = 0;        ///< [Side<n>] PStyle
    bool pageRandom = false;  ///< [Side<n>] PStyleRandom
    bool pageChoose = false;  ///< [Side<n>] PStyleChoose
    int pageSpeed = 1000;     ///< [Side<n>] PStyleSpeed
    bool allRandom = false;   ///< [StandardSiden] PStyleAllRandom
    bool allChoose = false;   ///< [StandardSiden] PStyleAllChoose
    int standardStyle = 0;    ///< [StandardSiden] PStyle
    int standardSpeed = 1000; ///< [StandardSiden] PStyleSpeed
};

/// The keys of page `page` and of the standard page, with their defaults where absent.
TransitionKeys readTransitionKeys(const IniDocument &project, int page);

/// The effect a page change runs.
struct TransitionChoice
{
    int effect = 0;
    /// Milliseconds; none when no rule gave a duration, so the effect keeps the one it was
    /// last given (by an earlier page change or an object's show or hide).
    std::optional<int> duration;
};

/// The effect of a page change by its rules, each later one overriding the earlier: the
/// page's `PStyle`; the page's random choice; the page's chosen effect and speed; the
/// project-wide random choice; the project-wide chosen effect and speed. A random choice
/// is any effect but the last, for 1000 ms. In edit mode no effect shows: number 0 for
/// 1 ms. Stored numbers that name no effect act as 0 and durations are kept in range.
TransitionChoice chooseTransition(const TransitionKeys &keys, bool editMode);

} // namespace quorelle::core
