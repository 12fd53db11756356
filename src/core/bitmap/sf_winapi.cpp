#include "core/bitmap/sf_winapi.h"

#include <mutex>

namespace quorelle::core {

namespace {
struct WinApiState
{
    bool isWinNT = false;
    bool isVersion4 = false;
    bool layeredWindows = false;
    bool transparentBlt = false;
    bool useThemes = false;
};

WinApiState g_state;

struct ThemeLibrary
{
    std::mutex lock;
    int users = 0;
    bool loaded = false;
};

ThemeLibrary &themeLibrary()
{
    static ThemeLibrary library;
    return library;
}

// The library of the transparent blit belongs to another window system.
bool transparentBltLibraryPresent() { return false; }
} // namespace

bool IsWinNT() { return g_state.isWinNT; }
bool IsVersion4() { return g_state.isVersion4; }
bool LayeredWindowsAvailable() { return g_state.layeredWindows; }
bool TransparentBltAvailable() { return g_state.transparentBlt; }
bool UseThemes() { return g_state.useThemes; }

bool ThemeLibraryLoaded()
{
    ThemeLibrary &lib = themeLibrary();
    std::lock_guard<std::mutex> guard(lib.lock);
    return lib.loaded;
}

bool CheckUseThemes()
{
    // The visual-styles library does not exist here, so themes are never in use.
    g_state.useThemes = false;
    return g_state.useThemes;
}

bool InitThemeLibrary()
{
    ThemeLibrary &lib = themeLibrary();
    std::lock_guard<std::mutex> guard(lib.lock);
    ++lib.users;
    // Loading is attempted only while the library is not loaded; it never loads here.
    CheckUseThemes();
    return lib.loaded;
}

void FreeThemeLibrary()
{
    ThemeLibrary &lib = themeLibrary();
    std::lock_guard<std::mutex> guard(lib.lock);
    if (lib.users > 0)
        --lib.users;
    if (lib.loaded && lib.users == 0)
        lib.loaded = false;
}

int ThemeLibraryUsers()
{
    ThemeLibrary &lib = themeLibrary();
    std::lock_guard<std::mutex> guard(lib.lock);
    return lib.users;
}

void InitWinApi()
{
    g_state.isWinNT = true;
    g_state.isVersion4 = false;
    g_state.layeredWindows = false; // the layered-window functions are not bound
    InitThemeLibrary();
    // The transparent blit is looked for on the families that have it, but the library
    // holding it does not exist here: it is never found, and transparent drawing uses the
    // pixel routines.
    const bool lookForTransparentBlt =
        !IsVersion4() && (IsWinNT() || LayeredWindowsAvailable() || ThemeLibraryLoaded());
    g_state.transparentBlt = lookForTransparentBlt && transparentBltLibraryPresent();
}

void FinalizeWinApi()
{
    while (ThemeLibraryUsers() > 0)
        FreeThemeLibrary();
}

} // namespace quorelle::core
