#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace quorelle::core {

/// A colour as projects store it: a Windows colour number. Red is the low byte, then
/// green, then blue ($00BBGGRR). A number whose top byte is $FF (or $80) names a system
/// colour by its index in the low byte, e.g. clBtnFace = -16777201 ($FF00000F).
using WinColor = qint32;

constexpr WinColor clBlack = 0x000000;
constexpr WinColor clWhite = 0xFFFFFF;
constexpr WinColor clRed = 0x0000FF;
constexpr WinColor clBlue = 0xFF0000;
/// The system colours that our controls use as defaults.
constexpr WinColor clBtnFace = WinColor(0xFF00000Fu);
constexpr WinColor clWindow = WinColor(0xFF000005u);
constexpr WinColor clWindowText = WinColor(0xFF000008u);

/// True when the number names a system colour rather than an RGB value.
bool isSystemColor(WinColor value);

/// The RGB colour a stored number stands for; system colours are looked up in the palette
/// (the application's palette when none is given).
QColor colorFromWindows(WinColor value);
QColor colorFromWindows(WinColor value, const QPalette &palette);

/// The stored number of an RGB colour (alpha is dropped).
WinColor colorToWindows(const QColor &color);

/// A system colour resolved to its RGB number; an RGB number is returned as it is.
WinColor colorToRgb(WinColor value);

} // namespace quorelle::core
