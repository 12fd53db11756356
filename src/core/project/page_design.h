#pragma once

#include "core/base/windows_color.h"

#include <QString>

namespace quorelle::core {

class IniDocument;

/// The look of one page as its design keys give it. Each page key falls back on the same
/// key of `StandardSiden`, and that on the program's default, so pages without a design of
/// their own follow the standard page.
struct PageDesign
{
    WinColor foreColor = 0;
    WinColor gradientColor = 0;
    /// 0 the hand, 1 the big red cursor ([Projekt] `ActiveCursor` "BigRed"), 2 the page's own.
    int cursorMode = 0;
    bool oneColor = true;
    bool twoColor = false;
    bool bricks = false;
    /// `GDFillDirection` as stored: 1 down, 2 up, 3 left, 4 right; any other code gives the
    /// gradient no direction of its own.
    int fillDirection = 1;
    /// billeder/backImage<page> (.bmp before .png) when it exists, else empty.
    QString ownPicture;
    /// billeder/StandardbackImage (.bmp before .png) when it exists, else empty.
    QString standardPicture;
};

/// The page number of the temporary picked-pictures page, and the colour it always has.
constexpr int kPickedPicturesPage = 10000;
constexpr WinColor kPickedPicturesColor = 0xDBE1E3;

/// Reads the design of `page`. `standardColor` is the program's default of `ForeColor` and
/// `GradientColor` (the two programs differ); `cursorMode` is the mode before the page, kept
/// when [Projekt] `ActiveCursor` names neither "BigRed" nor "Default" and the page asks for
/// no cursor of its own. `dataFolder` ends in "/" and holds `billeder`.
/// The page's gradient direction code: its own `GDFillDirection`, else the standard page's,
/// else 1.
int ReadPageFillDirection(const IniDocument &ini, int page);

/// Older projects stored a page's gradient direction as the Booleans `Neden`, `Oven`,
/// `Venstre` and `Højre` (a later true one wins): they become `GDFillDirection` of the
/// page's and the standard page's sections and are deleted, in the document only. Returns
/// the page's direction as ReadPageFillDirection() reads it afterwards.
int ConvertOldFillDirectionKeys(IniDocument &ini, int page);

PageDesign ReadPageDesign(const IniDocument &ini, int page, const QString &dataFolder, WinColor standardColor,
                          int cursorMode);

} // namespace quorelle::core
