/*
 * Reads from live widgets the values that undo entries keep. Each reader casts the widget to the
 * class it needs and gives nullopt when the cast fails, which covers a null pointer too. The
 * button reader also consults the project document, so that font values come back in their stored
 * form rather than as drawn. The tool window state forwards its questions to a shared table of
 * slots.
 */
#include "editor/objects/undo/undo_control_state.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/text/font_substitution.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/main_window_services.h"
#include "editor/objects/shape_type_map.h"

#include <QCheckBox>

namespace quorelle::editor {

namespace {
// Holds no data: each answer is fetched from the slots when asked, so a slot filled later takes
// effect without replacing this object.
UndoToolWindowState standIn;
} // namespace

UndoToolWindowRoutines &undoToolWindowRoutines()
{
    // Built on the first call, so the table exists however early a caller fills a slot.
    static UndoToolWindowRoutines routines;
    return routines;
}

UndoToolWindowState::~UndoToolWindowState() = default;

bool UndoToolWindowState::pageDesignOneColor() const
{
    return callIfFilled(undoToolWindowRoutines().pageDesignOneColor);
}

bool UndoToolWindowState::pageDesignTwoColor() const
{
    return callIfFilled(undoToolWindowRoutines().pageDesignTwoColor);
}

bool UndoToolWindowState::pageDesignBricks() const
{
    return callIfFilled(undoToolWindowRoutines().pageDesignBricks);
}

int UndoToolWindowState::labelEditorWidth() const
{
    return callIfFilled(undoToolWindowRoutines().labelEditorWidth);
}

int UndoToolWindowState::labelEditorFontSize() const
{
    return callIfFilled(undoToolWindowRoutines().labelEditorFontSize);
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
        // Read from the project because the button's font is not asked for a charset; 1 stands
        // when the key is missing.
        state.fontCharset = doc.readInteger(name, QStringLiteral("FontCharset"), 1);
        // The family drawn is the installed stand-in; the stored name is what the project knows.
        const QString stored = doc.readString(name, QStringLiteral("FontName"), QStringLiteral("Arial"));
        // If the project says Arial and Arial's substitute is the family drawn, Arial is kept. If
        // they differ, the button's font no longer matches the stored name, so the drawn family is
        // recorded.
        state.fontName = core::substituteFontFamily(stored) == font.family() ? stored : font.family();
    } else {
        // With no project to ask, the size is worked out at 96 pixels per inch with 14 as the
        // stored size, and the charset keeps its default of 1.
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
    // The values fill the struct by position, so their order must match its fields: fill, outline,
    // figure number.
    return UndoShapeState{shape->backColor(), shape->outlineColor(), ShapeTypeToSShape(shape->shape())};
}

std::optional<int> undoTextFieldBackColor(QWidget *control)
{
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(control);
    if (!field)
        return std::nullopt;
    // The background is the palette's Base role, the one text widgets paint behind their text.
    return core::colorToWindows(field->palette().color(QPalette::Base));
}

std::optional<UndoPageColors> undoPageColors(QWidget *pageBackground)
{
    // The cast proves only the class, so an ordinary shape passes as well; the caller must hand in
    // the page background itself.
    auto *page = qobject_cast<controls::TManyShape *>(pageBackground);
    if (!page)
        return std::nullopt;
    return UndoPageColors{page->foreColor(), page->gradientToColor()};
}

} // namespace quorelle::editor
