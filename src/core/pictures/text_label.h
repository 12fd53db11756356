#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace quorelle::core {

class IniDocument;

// Speech bubbles, boxes and text labels: picture objects whose picture is drawn from a text
// file of their own name and the label keys of their section. Both programs draw them with
// the routines here; what differs between the editor's label window and the Viewer (the
// defaults of a few keys, the scale, the width the text wraps at) comes in as parameters.

/// No side of a label picture is larger: a huge text or box gives a cut picture, never an
/// unbounded one.
constexpr int kMaxTextLabelSide = 4096;

/// The magenta that marks the transparent pixels of a label picture.
constexpr QRgb kTextLabelGround = 0xFFFF00FF;

/// The lines of a label's text as its text box shows them, each measured in the label's
/// font, and the common line height.
struct TextLabelLines
{
    QStringList lines;
    QList<int> widths;
    int lineHeight = 0;
};

/// Lays the text out in `font` wrapped at `wrapWidth` pixels (no wrapping when not
/// positive), as the label's text box does: lines break at word boundaries, a word wider
/// than the box anywhere. A last empty line is not counted. Only as many lines are laid out
/// as fit into a picture of the largest side.
TextLabelLines layOutTextLabel(const QString &text, const QFont &font, int wrapWidth);

/// The looks of a label, as its keys store them.
struct TextLabelLooks
{
    bool bubble = true;          ///< `BubbelStyle`
    bool box = false;            ///< `BoxStyle`
    bool justText = false;       ///< `JustText`
    bool label = false;          ///< `LabelStyle`
    bool copyBackground = false; ///< `CopyBackgroundStyle`

    /// The shape drawn: the first look set, in the order bubble, box, text only, plain
    /// background, background copy.
    enum class Shape { None, Bubble, Box, JustText, Label, CopyBackground };
    Shape shape() const;
    /// Bubbles and boxes get room around the text; the text-only, plain and copying looks
    /// are exactly as large as their text.
    bool framed() const { return !(justText || label || copyBackground); }
};

/// Picture size and text block of a label.
struct TextLabelFrame
{
    QSize size;
    /// The width of the text block (the widest line, widened for a framed look): lines
    /// that are not centred one by one start where this block, centred, starts.
    int blockWidth = 0;
    /// The text is centred vertically inside a frame (else it starts at the top).
    bool framed = false;
};

/// The label's size from its lines. Framed: height round((lines + 1) x line height x 1.2),
/// the widest line x 1.08 rounded, width that + round(|font size / 20| x 30). Otherwise
/// lines x line height by the widest line. Each side at most kMaxTextLabelSide.
TextLabelFrame textLabelFrame(const TextLabelLines &lines, double fontSize, bool framed);

/// How a label is drawn besides its lines and frame.
struct TextLabelPaint
{
    QFont font;
    QColor fontColor = Qt::black;
    QColor background = Qt::white;
    TextLabelLooks looks;
    /// `BubbleLeft`: the tail at the lower left, else at the lower right.
    bool bubbleLeft = true;
    /// `CentreretTekst`: each line centred on its own, else the block is centred.
    bool centred = false;
    int penWidth = 2;
};

/// The page beneath a background-copying label, `size` large from the label's top left;
/// a null picture leaves the ground transparent.
using TextLabelBackground = std::function<QImage(const QSize &size)>;

/// Draws the label into an RGB picture of the frame's size on magenta: the bubble's tail
/// and four ellipses, the four rectangles of a box, the plain background, or the copied
/// page; then the lines. The magenta left is what shows the page through.
QImage drawTextLabel(const TextLabelLines &lines, const TextLabelFrame &frame, const TextLabelPaint &paint,
                     const TextLabelBackground &background = {});

/// The picture with magenta fully transparent and everything else opaque.
QImage transparentTextLabel(const QImage &drawn);

/// The defaults of the label keys that differ between the label window and the Viewer.
struct TextLabelDefaults
{
    bool centred = false;    ///< `CentreretTekst`
    int boxSizeWidth = 304;  ///< `BoxSizeWidth`
};

/// The stored keys of a label.
struct TextLabelKeys
{
    int boxSizeWidth = 304;
    QColor background = Qt::white;
    QColor fontColor = Qt::black;
    int fontSize = 20;
    QString fontName;
    int fontStyle = 0;
    TextLabelLooks looks;
    bool bubbleLeft = true;
    bool centred = false;
};

/// The sizes a label's keys may hold; past them the file is damaged or hostile.
constexpr int kMaxBoxSizeWidth = 4000;
constexpr int kMaxLabelFontSize = 500;

/// Reads the label keys of `section` with these defaults; a font named "MS Sans Serif"
/// is read as "Ariel". The size keys are as stored, not scaled, held to 1 to
/// kMaxBoxSizeWidth and 1 to kMaxLabelFontSize (with a warning in the log).
TextLabelKeys readTextLabelKeys(const IniDocument &project, const QString &section, const TextLabelDefaults &defaults);

/// The label's font: the stored name through the font substitution, `points` large, with
/// the stored style bits.
QFont textLabelFont(const TextLabelKeys &keys, double points);

} // namespace quorelle::core
