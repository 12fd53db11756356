/*
 * Copies the look stored for a page object from the project document onto the control that shows
 * it. The control's object name selects the section to read, so it must be set before these calls;
 * a null control is skipped. A missing key falls back to a fixed value or to what the control
 * already has. For a text field, the box and font calls change different palette roles, so neither
 * undoes the other's colour.
 */
#include "controls/objects/page_object_looks.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/shape_numbers.h"
#include "controls/objects/zel_button.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/text/font_substitution.h"

namespace quorelle::controls {

void ApplyStoredShapeLook(TManyShape *c, const core::IniDocument &doc, bool outlineShown)
{
    if (!c)
        return;
    const QString name = c->objectName();
    if (doc.readBool(name, QStringLiteral("AShape"), false)) {
        // Any non-zero number gives the opaque fill: a stored 3 does not select stGradientFill,
        // although that enumerator has the value 3.
        c->setSurfaceType(doc.readInteger(name, QStringLiteral("SurfaceType"), 1) != 0 ? stBrushOpaque
                                                                                      : stBrushTransparent);
        c->setRoundPerc(10);
        c->setOutlineWidth(doc.readInteger(name, QStringLiteral("OLWidth"), 1));
        c->setOutlineColor(doc.readInteger(name, QStringLiteral("PColor"), core::clBlack));
        c->setBackColor(doc.readInteger(name, QStringLiteral("BRColor"), core::clWhite));
        c->setShape(SShapeToShapeType(doc.readInteger(name, QStringLiteral("SShape"), 1)));
    } else {
        // This lifts the hotspot only above the siblings that exist now; one created or raised
        // later covers it again.
        c->raise();
        c->setSurfaceType(stBrushTransparent);
        c->setOutlineWidth(1);
        // 33023 is 0x0080FF; with red in the low byte that is red 255, green 128, blue 0.
        c->setOutlineColor(33023);
        c->setOutlineStyle(outlineShown ? psDashDot : psClear);
    }
}

void ApplyStoredButtonFace(TZelbutton *c, const core::IniDocument &doc)
{
    if (!c)
        return;
    const QString name = c->objectName();
    // A missing key centres the caption, while a number outside 0 to 2 leaves the button's
    // alignment as it was.
    switch (doc.readInteger(name, QStringLiteral("TAlignV"), 1)) {
    case 2:
        c->setTextAlignment(atTop);
        break;
    case 1:
        c->setTextAlignment(atMiddle);
        break;
    case 0:
        c->setTextAlignment(atBottom);
        break;
    default:
        break;
    }
    c->setCaption(QString());
    const core::WinColor face = doc.readInteger(name, QStringLiteral("Color"), core::clBtnFace);
    // With the face colour as default, a button without its own hover colour looks the same when
    // hovered or pressed.
    const core::WinColor over = doc.readInteger(name, QStringLiteral("MouseOverColor"), face);
    c->setColor(face);
    c->setColorOver(over);
    c->setColorDown(over);
    c->setFontColor(doc.readInteger(name, QStringLiteral("FontColor"), c->fontColor()));
    c->setShowBorder(doc.readBool(name, QStringLiteral("SHBorder"), true));
}

void ApplyStoredTextFieldBox(TRichEditWithLinks *field, const core::IniDocument &doc)
{
    if (!field)
        return;
    const QString name = field->objectName();
    // Changing a copy of the current palette keeps the text colour that setFontColor stores there.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, core::colorFromWindows(doc.readInteger(name, QStringLiteral("Color"), core::clWhite)));
    field->setPalette(palette);
    field->setReadOnly(doc.readBool(name, QStringLiteral("Readonly"), true));
    field->setFrameShape(QFrame::NoFrame);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setVerticalScrollBarPolicy(doc.readBool(name, QStringLiteral("ScrollBar"), true) ? Qt::ScrollBarAsNeeded
                                                                                          : Qt::ScrollBarAlwaysOff);
}

void ApplyStoredTextFieldFont(TRichEditWithLinks *field, const core::IniDocument &doc,
                              const std::function<int(int)> &shownSize)
{
    if (!field)
        return;
    const QString name = field->objectName();
    // The default of 20 also passes through shownSize, which is tested first because calling an
    // empty std::function throws.
    const int size = doc.readInteger(name, QStringLiteral("stFontSize"), 20);
    // Family, size and style as stored: misspelt names substituted, the style bits kept.
    const QFont font = core::fontFromStored(doc.readString(name, QStringLiteral("stFontName"), QStringLiteral("ariel")),
                                            shownSize ? shownSize(size) : size,
                                            doc.readInteger(name, QStringLiteral("stFontStyle"),
                                                            core::fontStyleBits(field->font())));
    // The stored style defaults to the field's present font, so the new font is built before this
    // replaces it.
    field->setFont(font);
    field->document()->setDefaultFont(font);
    field->setCurrentFont(font);
    const core::WinColor color = doc.readInteger(name, QStringLiteral("stFontColor"), 0);
    // This colours text that has no colour of its own and is what an unmarked link returns to;
    // setTextColor covers the format at the cursor.
    field->setFontColor(color);
    field->setTextColor(core::colorFromWindows(color));
}

} // namespace quorelle::controls
