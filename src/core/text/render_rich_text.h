#pragma once

class QPainter;
class QTextDocument;

namespace quorelle::core {

/// Draws a text field's whole document onto a canvas, the way a rich-edit control prints
/// itself: the text is laid out in the canvas's clip rectangle converted to twips at
/// `ppi` pixels per inch (integer division) and back to the canvas's own resolution, and
/// nothing behind the text is painted. Used to turn a text field into a picture.
void RenderRichEditToCanvas(const QTextDocument &document, QPainter &canvas, int ppi);

} // namespace quorelle::core
