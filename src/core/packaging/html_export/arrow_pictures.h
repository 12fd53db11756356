#pragma once

#include "core/base/status.h"

#include "core/base/windows_color.h"

#include <QImage>
#include <QString>

namespace quorelle::core {

class IniDocument;

/// The page-turn arrow of the HTML package: a 250 x 250 picture whose ground is transparent
/// (fuchsia where no alpha is read), a triangle framed 2 pixels wide in black and a smaller
/// one filled in the colour with a black outline, pointing right or left.
QImage DrawWebArrowPicture(bool right, WinColor colour);

/// The colour of an arrow: [AB] `RColor` / `LColor` of the working copy, defaulting to
/// [ArrowColor] `Frem` / `Tilbage`, defaulting to $804000.
WinColor WebArrowColor(const IniDocument &webIni, bool right);

/// Writes `right.png` and `left.png` into the package's data folder, except that a copied
/// arrow of the project stays when [Project] `SArrows` of the project is false. Fails with the
/// first picture that could not be written and why.
Status WriteWebArrowPictures(const QString &dataFolder, const IniDocument &webIni, bool sArrows);

} // namespace quorelle::core
