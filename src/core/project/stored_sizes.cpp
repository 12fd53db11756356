/*
 * Reads sizes and positions from an IniDocument and replaces numbers that cannot be used, logging
 * the replacement instead of failing. Extents and places follow different rules: a negative extent
 * becomes the caller's fallback, while a place may be negative and is only clamped. Zero passes as
 * a stored extent, so IsDrawableSize is the stricter test for a picture.
 */
#include "core/project/stored_sizes.h"

#include "core/project/ini_document.h"

namespace quorelle::core {

int SaneStoredExtent(int value, int fallback, const QString &owner, const char *key)
{
    // With fallback 640, -5 gives 640, 0 stays 0 and 20000 becomes 16384. The fallback is returned
    // unchecked, so it must itself be in range.
    if (value < 0) {
        qWarning("%s: %s %d is negative; using %d", qPrintable(owner), key, value, fallback);
        return fallback;
    }
    if (value > kLargestStoredExtent) {
        qWarning("%s: %s %d is too large; using %d", qPrintable(owner), key, value, kLargestStoredExtent);
        return kLargestStoredExtent;
    }
    return value;
}

int SaneStoredPlace(int value, const QString &owner, const char *key)
{
    const int sane = qBound(-kLargestStoredExtent, value, kLargestStoredExtent);
    if (sane != value)
        qWarning("%s: %s %d is off any page; using %d", qPrintable(owner), key, value, sane);
    return sane;
}

int ReadStoredExtent(const IniDocument &doc, const QString &section, const QString &key, int fallback)
{
    // The temporary behind qPrintable lives until the whole expression ends, so the pointer holds
    // during the call.
    return SaneStoredExtent(doc.readInteger(section, key, fallback), fallback, section, qPrintable(key));
}

QSize ReadStoredWindowSize(const IniDocument &project, bool mainForm)
{
    if (mainForm)
        return QSize(ReadStoredExtent(project, QStringLiteral("Projekt"), QStringLiteral("MainformWidth"), 640),
                     ReadStoredExtent(project, QStringLiteral("Projekt"), QStringLiteral("MainformHeight"), 480));
    return QSize(ReadStoredExtent(project, QStringLiteral("ScreenRes"), QStringLiteral("Width"), 640),
                 ReadStoredExtent(project, QStringLiteral("ScreenRes"), QStringLiteral("Height"), 480));
}

QRect ReadObjectBounds(const IniDocument &doc, const QString &name, int defaultWidth, int defaultHeight)
{
    const int left = SaneStoredPlace(doc.readInteger(name, QStringLiteral("left"), 100), name, "left");
    const int top = SaneStoredPlace(doc.readInteger(name, QStringLiteral("top"), 100), name, "top");
    const int width =
        SaneStoredExtent(doc.readInteger(name, QStringLiteral("width"), defaultWidth), defaultWidth, name, "width");
    const int height =
        SaneStoredExtent(doc.readInteger(name, QStringLiteral("height"), defaultHeight), defaultHeight, name, "height");
    // The last two arguments are sizes, not a corner: left 100 and width 50 give right() 149.
    return QRect(left, top, width, height);
}

bool IsDrawableSize(QSize size)
{
    return size.width() >= 1 && size.height() >= 1 && size.width() <= kLargestStoredExtent
        && size.height() <= kLargestStoredExtent;
}

} // namespace quorelle::core
