#include "core/base/windows_color.h"

#include <QGuiApplication>

namespace quorelle::core {

namespace {

struct SystemColorRole
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Windows system colour indexes (COLOR_SCROLLBAR = 0 ... COLOR_MENUBAR = 30) matched to the
// palette role that plays the same part in a Qt window.
constexpr SystemColorRole kSystemRoles[] = {
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Window},          // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Mid},           // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Inactive, QPalette::Button},        // 11 inactive border
    {QPalette::Active, QPalette::Dark},            // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 info background
    {QPalette::Active, QPalette::WindowText},      // 25 (unused by Windows)
    {QPalette::Active, QPalette::Link},            // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},       // 27 active caption gradient
    {QPalette::Inactive, QPalette::Mid},           // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
};

QPalette applicationPalette()
{
    // Core code may run without a GUI application (tools, model tests).
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::palette()
                                                                         : QPalette();
}

} // namespace

bool isSystemColor(WinColor value)
{
    const quint32 top = quint32(value) >> 24;
    return top == 0xFF || top == 0x80;
}

QColor colorFromWindows(WinColor value)
{
    if (!isSystemColor(value))
        return colorFromWindows(value, QPalette());
    return colorFromWindows(value, applicationPalette());
}

QColor colorFromWindows(WinColor value, const QPalette &palette)
{
    const quint32 bits = quint32(value);
    if (isSystemColor(value)) {
        const quint32 index = bits & 0xFF;
        if (index >= std::size(kSystemRoles))
            return QColor(Qt::black);
        const SystemColorRole &r = kSystemRoles[index];
        QColor c = palette.color(r.group, r.role);
        c.setAlpha(255);
        return c;
    }
    // Other high bytes (palette-relative numbers) still carry the RGB value below them.
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

WinColor colorToWindows(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return WinColor(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}

WinColor colorToRgb(WinColor value)
{
    return isSystemColor(value) ? colorToWindows(colorFromWindows(value)) : WinColor(quint32(value) & 0xFFFFFF);
}

} // namespace quorelle::core
