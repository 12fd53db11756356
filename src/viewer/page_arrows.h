#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class QLabel;
class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::viewer {

/// The arrow colours and size that the project stores: [AB] LColor / RColor (defaults
/// [ArrowColor] Tilbage / Frem, default $804000) and [AB] size (default [Siden]
/// PilFremWidth, default the main window's client width / 14).
int ReadLColor(const core::IniDocument &project);
int ReadRColor(const core::IniDocument &project);
int ReadABSize(const core::IniDocument &project, int clientWidth);

/// A stored colour number (red in the low byte) as a colour.
QColor ColorFromStored(int stored);

/// The drawn page-turn triangle: magenta background made transparent, a black outline, the
/// inset triangle in the colour and its bevel (pressed: black and yellow, else white and
/// black). back selects the left-pointing arrow.
QImage DrawArrowPicture(QSize size, const QColor &color, bool pressed, bool back);

/// Paint and place the arrows Tilbage and Frem (their size is set by SizeViewerArrows):
/// billeder/left.png and right.png when they exist and [Project] SArrows is false, else the
/// drawn triangle in the project's colour or, once, in the colours a starting project left
/// in the per-user mp.ini (the forward arrow deletes that file).
void DrawViewerBackArrow(QLabel *image, bool pressed);
void DrawViewerForwardArrow(QLabel *image, bool pressed);

/// Both arrows square, as wide as mp.ini's [AB] size or the project's arrow size scaled to
/// the window, at least 30 px; then drawn and placed.
void SizeViewerArrows();

/// Which arrows show; nullopt-free form of the decision so it can be tested without windows.
struct ArrowVisibility
{
    bool forward = true;
    bool back = true;
};

/// The arrows' visibility for the page from the section SideskiftPile and the page's
/// HideRight / HideLeft keys; `current` is kept where the rules leave an arrow alone (while
/// the end panel shows). The back arrow never shows on the first page of the page list.
ArrowVisibility DecidePageArrows(const core::IniDocument &project, int page, bool endPanelShown,
                                 bool firstPageOfList, ArrowVisibility current);

/// Shows or hides the two arrows of the main window for CurrentPage.
void UpdatePageArrows();

} // namespace quorelle::viewer
