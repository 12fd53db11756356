#pragma once

namespace quorelle::core {

// The kit's platform layer. The kit was written to bind optional window-system functions by
// name and to fall back when they are missing. On Linux none of them exists, so every one
// reports "not present" and the kit's own fallback paths run; the flags stay readable so
// that code written against them keeps its shape.

/// True: the system counts as the newest family the kit knows.
bool IsWinNT();
/// False: the oldest family, which lacked the transparent blit, is never reported.
bool IsVersion4();
bool LayeredWindowsAvailable();
bool ThemeLibraryLoaded();
bool TransparentBltAvailable();
bool UseThemes();

/// Counted acquire of the theme library; the result says whether it is loaded (never here).
/// Every call must be matched by one FreeThemeLibrary. Safe from any thread.
bool InitThemeLibrary();
void FreeThemeLibrary();
/// The number of InitThemeLibrary calls not yet matched.
int ThemeLibraryUsers();
/// Recomputes UseThemes and returns it.
bool CheckUseThemes();

/// Start-up of the layer (first of the kit): version detection and binding.
void InitWinApi();
/// Shutdown of the layer (last of the kit): releases every theme-library user left.
void FinalizeWinApi();

} // namespace quorelle::core
