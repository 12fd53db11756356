/*
 * Reads the present look of page objects and the settings of two editor windows into plain values
 * for undo. The functions taking a control cast it first and return an empty optional for null or
 * another class, so a caller can try them on a control of unknown kind. The window readers ask for
 * an existing window and never make one; without it they answer false or 0.
 */
#include "editor/common/undo/undo_control_state.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/text/font_substitution.h"
#include "core/project/ini_document.h"
#include "core/base/windows_color.h"
#include "editor/common/main_window_services.h"
#include "editor/objects/shape_type_map.h"
#include "editor/project/side_design.h"
#include "editor/properties/tekst_label_form.h"

#include <QCheckBox>

namespace quorelle::editor {

namespace {
// One object serves every caller of undoToolWindowState by reference and lasts until the program
// ends, so nobody may delete it.
UndoToolWindowState standIn;
} // namespace

UndoToolWindowState::~UndoToolWindowState() = default;

bool UndoToolWindowState::pageDesignOneColor() const
{
    // The page design window may not have been made yet; its options then count as off, here and
    // in the two methods below.
    const TSideDesign *design = existingSideDesign();
    return design && design->cbOneColor->isChecked();
}

bool UndoToolWindowState::pageDesignTwoColor() const
{
    const TSideDesign *design = existingSideDesign();
    return design && design->cb2Color->isChecked();
}

bool UndoToolWindowState::pageDesignBricks() const
{
    const TSideDesign *design = existingSideDesign();
    return design && design->cbBricks->isChecked();
}

int UndoToolWindowState::labelEditorWidth() const
{
    // Without a label editor the width is 0, as is the font size below, so 0 also means that there
    // is no editor to ask.
    const TfmTekstLabel *editor = existingFmTekstLabel();
    return editor ? editor->boxSizeWidth() : 0;
}

int UndoToolWindowState::labelEditorFontSize() const
{
    const TfmTekstLabel *editor = existingFmTekstLabel();
    return editor ? editor->fontPoints() : 0;
}

UndoToolWindowState &undoToolWindowState()
{
    return standIn;
}

std::optional<UndoButtonState> undoButtonState(QWidget *control)
{
    auto *button = qobject_cast<controls::TZelbutton *>(control);
    if (!button)
        return std::nullopt;
    MainWindowServices *w = mainWindow();
    UndoButtonState state;
    state.color = button->color();
    state.mouseOverColor = button->colorOver();
    state.fontColor = button->fontColor();
    const QFont font = button->font();
    const QString name = button->objectName();
    if (w) {
        const core::IniDocument &doc = w->ProjectIni();
        // The size as the project stores it (points at 96 pixels per inch), as the button
        // writer would store it now.
        state.fontSize = core::storedSizeOfFont(font, w->PixelsPerInch(),
                                                doc.readInteger(name, QStringLiteral("FontSize"), 14));
        state.fontCharset = doc.readInteger(name, QStringLiteral("FontCharset"), 1);
        // The family drawn is the installed stand-in; the stored name is what the project knows.
        const QString stored = doc.readString(name, QStringLiteral("FontName"), QStringLiteral("Arial"));
        // If the stored name is "A" and its substitute is "B", a button drawn in "B" still yields
        // "A". A button drawn in "C" has been given another font since, so "C" is reported.
        // Recording "B" in the first case would replace the project's font name with the
        // substitute when undone.
        state.fontName = core::substituteFontFamily(stored) == font.family() ? stored : font.family();
    } else {
        // Without a main window there is no project to consult: 96 pixels per inch and size 14
        // stand in, the drawn family is taken as it is, and the charset keeps the value the state
        // was made with.
        state.fontSize = core::storedSizeOfFont(font, 96, 14);
        state.fontName = font.family();
    }
    state.fontStyle = core::fontStyleBits(font);
    state.caption = button->caption();
    return state;
}

std::optional<UndoShapeState> undoShapeState(QWidget *control)
{
    auto *shape = qobject_cast<controls::TManyShape *>(control);
    if (!shape)
        return std::nullopt;
    return UndoShapeState{shape->backColor(), shape->outlineColor(), ShapeTypeToSShape(shape->shape())};
}

std::optional<int> undoTextFieldBackColor(QWidget *control)
{
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(control);
    if (!field)
        return std::nullopt;
    // The field's background lives in the Base role of its palette, the same role a restored text
    // field gets its colour in.
    return core::colorToWindows(field->palette().color(QPalette::Base));
}

std::optional<UndoPageColors> undoPageColors(QWidget *pageBackground)
{
    auto *page = qobject_cast<controls::TManyShape *>(pageBackground);
    if (!page)
        return std::nullopt;
    return UndoPageColors{page->foreColor(), page->gradientToColor()};
}

} // namespace quorelle::editor
