#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace quorelle::core {

class IniDocument;

/// The largest width or height a number from a project file may give a window, a page, an
/// object or a picture: beyond any screen at any scale, yet a picture of it still fits in
/// memory and paints in a moment.
inline constexpr int kLargestStoredExtent = 16384;

/// A width or height read from a project file: a negative one gives `fallback`, one beyond
/// kLargestStoredExtent is cut to it. Both are logged with `owner` and `key`, since they come
/// from a damaged or hostile file.
int SaneStoredExtent(int value, int fallback, const QString &owner, const char *key);

/// A place (left or top) read from a project file, kept within kLargestStoredExtent either
/// way of the page; logged when cut.
int SaneStoredPlace(int value, const QString &owner, const char *key);

/// `key` of `section` read as a width or height (SaneStoredExtent).
int ReadStoredExtent(const IniDocument &doc, const QString &section, const QString &key, int fallback);

/// The window a project was made for: [Projekt] MainformWidth × MainformHeight when
/// `mainForm`, else [ScreenRes] Width × Height; defaults 640 × 480, each side made sane.
QSize ReadStoredWindowSize(const IniDocument &project, bool mainForm);

/// The object's stored bounds: `left` and `top` (default 100) and `width` and `height`
/// (defaults per kind), each made sane as above.
QRect ReadObjectBounds(const IniDocument &doc, const QString &name, int defaultWidth, int defaultHeight);

/// True when a picture of this size can be made and drawn on: both sides from 1 to
/// kLargestStoredExtent.
bool IsDrawableSize(QSize size);

} // namespace quorelle::core
