#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

namespace quorelle::core {

class IniDocument;

// The page-turn arrows as the editor and the Viewer both draw and show them: the stored
// colours and size, the drawn triangle and the rule that decides per page which arrow shows.

/// The arrow colours and size that the project stores: [AB] LColor / RColor (defaults
/// [ArrowColor] Tilbage / Frem, default $804000) and [AB] size (default [Siden]
/// PilFremWidth, default the main window's client width / 14).
int ReadLColor(const IniDocument &project);
int ReadRColor(const IniDocument &project);
int ReadABSize(const IniDocument &project, int clientWidth);

/// The side of the square arrows for a stored size: at least 30 pixels, and no more than half
/// the window's smaller side, so a size from a damaged file still draws an arrow that shows.
int FitArrowSize(int stored, QSize client);

/// The side of the arrows in a window of `window` pixels showing the page at `scale`, as the
/// Viewer and the browser show them: the stored size (by default a fourteenth of the window's
/// width), scaled with the page and fitted to the window.
int PlayArrowSide(const IniDocument &project, QSize window, double scale);

/// The three bevel lines over the inner triangle A, B, C: not pressed, A to C white and
/// A to B, B to C black; pressed, A to C black and the other two yellow.
void DrawArrowEdges(QImage &picture, QPoint a, QPoint b, QPoint c, bool pressed);

/// The drawn page-turn triangle of a square picture: magenta background made transparent,
/// a black outline 2 pixels wide, the inner triangle in the colour and its bevel.
/// `back` selects the left-pointing arrow. A null picture when no picture of that size can be
/// made.
QImage DrawArrowPicture(QSize size, const QColor &color, bool pressed, bool back);

/// The pictures of the end-of-project panel's buttons: 0 back (the back arrow in the arrow
/// colour), 1 start again (a bar before a triangle), 2 stop (a red square). A null picture
/// when no picture of that size can be made.
QImage EndPanelPicture(int button, QSize size, const QColor &arrowColour);

/// Which arrows show.
struct ArrowVisibility
{
    bool forward = true;
    bool back = true;
};

/// The arrows' visibility for the page from the section SideskiftPile and the page's
/// HideRight / HideLeft keys; `current` is kept where the rules leave an arrow alone (while
/// the end panel shows). The back arrow never shows on the first page of the page list.
/// `oldRules` is set when the project holds the older keys HideAll or ShowAll.
ArrowVisibility DecidePageArrows(const IniDocument &project, int page, bool endPanelShown, bool firstPageOfList,
                                 ArrowVisibility current, bool *oldRules = nullptr);

} // namespace quorelle::core
