/*
 * Undoes one recorded entry for a page object by working on the live control as well as on the
 * project. The entry's type picks a branch: a creation is undone by deleting the objects made,
 * while the other types select the named object, put back its files, colours, text or geometry
 * from the undo document and then have the property writers store the control's state in the
 * project. The selection is the state these functions share: the helpers act on whatever is
 * selected, so selecting comes first. A picture is loaded again only after its file and the
 * object's keys are back.
 */
#include "editor/objects/undo/undo_restore_objects.h"

#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "controls/pictures/image_object_picture.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/picture_file_names.h"
#include "core/project/ini_document.h"
#include "core/text/font_substitution.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/shape_type_map.h"
#include "editor/objects/undo/undo_files.h"
#include "editor/objects/undo/undo_restore.h"
#include "editor/objects/undo/undo_store.h"

#include <QFileInfo>

#include <cmath>

namespace quorelle::editor {

namespace {

core::IniDocument &doc()
{
    return mainWindow()->ProjectIni();
}

QWidget *selected()
{
    return mainWindow()->SelectObject().Ctrl;
}

// A key the entry lacks gives defaultValue. Callers that pass the control's current value
// therefore leave that property alone when the entry was saved without it.
int entryInt(const QString &entry, const char *key, int defaultValue)
{
    return UndoIni().readInteger(entry, QLatin1String(key), defaultValue);
}

// A control of another kind is left as it is, since the cast gives null. The loader is handed the
// project document, so the object's keys have to be written before this is called, as the callers
// below do.
void reloadImage(QWidget *control)
{
    if (auto *image = qobject_cast<controls::TImage2 *>(control))
        (void)controls::LoadImageObjectPicture(*image, doc(), mainWindow()->DataFolder());
}

void layButtonPicture(QWidget *control)
{
    auto *button = qobject_cast<controls::TZelbutton *>(control);
    if (!button)
        return;
    const QString found =
        core::pictures::FindBmpOrPng(dataFilePath(QStringLiteral("billeder"), button->objectName()));
    // The finder reports a miss with this word and not with an empty string; a button without a
    // picture file needs no layout.
    if (found == QLatin1String("notfound"))
        return;
    // Without a stored Margen the margin is a twentieth of the present width, so the geometry has
    // to be restored first. By default nearbyint takes halves to the even number: a width of 110
    // gives 5.5 and so 6, a width of 90 gives 4.5 and so 4.
    const int margin = doc().readInteger(button->objectName(), QStringLiteral("Margen"),
                                         int(std::nearbyint(button->width() / 20.0)));
    PlaceButtonImage(false, found, button, margin);
}

// The kind of the selection, not of the argument, picks the writer, so control has to be the
// selected one. The first kind that matches wins; for a selection of no listed kind nothing is
// written.
void writeByKind(QWidget *control)
{
    if (IsImageSelected())
        WriteImageObjectKeys(control);
    else if (IsGifSelected())
        WriteGifObjectKeys(control);
    else if (IsFlashSelected())
        WriteFlashObjectKeys(control);
    else if (IsVideoSelected())
        WriteVideoObjectKeys(control);
    else if (IsButtonSelected())
        WriteButtonObjectKeys(control);
    else if (IsTextFieldSelected())
        WriteTextFieldObjectKeys(control);
    else if (IsShapeSelected() || IsHotspotSelected())
        WriteShapeObjectKeys(control);
}

} // namespace

// Each axis is set in its own call that reads the other axis from the control, so the second call
// builds on the first. A control at (70, 90) with top 40 and left 10 in the entry goes to (70, 40)
// and then to (10, 40). Without a selection nothing happens.
void RestoreUndoGeometry(const QString &entry, bool sizeFirst)
{
    QWidget *c = selected();
    if (!c)
        return;
    const auto place = [&] {
        c->move(c->x(), entryInt(entry, "top", c->y()));
        c->move(entryInt(entry, "left", c->x()), c->y());
    };
    const auto size = [&] {
        c->resize(entryInt(entry, "width", c->width()), c->height());
        c->resize(c->width(), entryInt(entry, "height", c->height()));
    };
    if (sizeFirst) {
        size();
        place();
    } else {
        place();
        size();
    }
}

// True means that the type was recognised, not that something was put back: an object that has
// left the page or is of the wrong kind also ends in true. False is kept for a type that no branch
// knows.
bool RestoreObjectEntry(const QString &type, const QString &entry, const QString &name)
{
    const auto is = [&](const char *t) { return type == QLatin1String(t); };
    const core::IniDocument &undo = UndoIni();

    if (is("NytObjekt")) {
        // A step that made several objects names the rest after the first.
        QStringList names{name};
        names += undo.readString(entry, QStringLiteral("Names"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool someGone = false;
        for (const QString &made : std::as_const(names)) {
            if (made.isEmpty())
                continue;
            // Deletion works on the selection, so each object is selected and removed before the
            // next name is tried. With Name "A" and Names "B C" they go in the order A, B, C; a
            // name that is not found sets the flag and the rest are still deleted.
            if (SelectObjectByName(made))
                DeleteSelection();
            else
                someGone = true;
        }
        // One message for the step, however many of its objects went meanwhile.
        if (someGone)
            core::dialogs().information(objectGoneMessage());
    } else if (is("SkiftBillede")) {
        if (!SelectUndoObject(name))
            return true;
        // The present picture may have another extension than the earlier one, so the files under
        // all five are removed before a copy is put back. Otherwise a restored .png could lie
        // beside the newer .jpg of the same name.
        const QStringList exts{QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".wmf"),
                               QStringLiteral(".png"), QStringLiteral(".tif")};
        for (const QString &ext : exts)
            deleteUndoFile(dataFilePath(QStringLiteral("billeder"), name + ext));
        for (const QString &ext : exts) {
            const QString copy = undoCopyPath(entry, ext);
            copyUndoFile(copy, dataFilePath(QStringLiteral("billeder"), name + ext), false);
            deleteUndoFile(copy);
        }
        // Set before the writer and the loader run, so that both meet the extension of the picture
        // now in the folder.
        doc().writeString(name, QStringLiteral("fileext"),
                          undo.readString(entry, QStringLiteral("fileext"), QStringLiteral(".bmp")));
        RestoreUndoGeometry(entry, false);
        WriteImageObjectKeys(selected());
        reloadImage(selected());
    } else if (is("FarveTekstfelt")) {
        if (!SelectUndoObject(name))
            return true;
        if (auto *field = qobject_cast<controls::TRichEditWithLinks *>(selected())) {
            QPalette palette = field->palette();
            // The entry holds colours as Windows numbers, so the palette's own colour is converted
            // to one before it can serve as the default.
            const int current = core::colorToWindows(palette.color(QPalette::Base));
            palette.setColor(QPalette::Base, core::colorFromWindows(entryInt(entry, "BackColor", current)));
            field->setPalette(palette);
        }
        doc().writeInteger(name, QStringLiteral("FontColorOver"), entryInt(entry, "FontColorOver", 0));
        WriteTextFieldObjectKeys(selected());
        WriteTextFieldColor();
        editorWindowNeighbours().LoadTextFieldPanel();
    } else if (is("FarveButton") || is("ButtonCaption")) {
        if (!SelectUndoObject(name))
            return true;
        auto *button = qobject_cast<controls::TZelbutton *>(selected());
        if (!button)
            return true;
        const QString caption = undo.readString(entry, QStringLiteral("Caption"), button->caption());
        // An unchanged caption needs neither a write nor a reload of the button editor.
        // FarveButton goes on even then, because its colours and font may differ.
        if (is("ButtonCaption") && caption == button->caption())
            return true;
        if (is("FarveButton")) {
            button->setColor(entryInt(entry, "BackColor", button->color()));
            button->setFontColor(entryInt(entry, "FontColor", button->fontColor()));
            const QFont font = button->font();
            const int ppi = mainWindow()->PixelsPerInch();
            const int size = entryInt(entry, "FontSize",
                                      core::storedSizeOfFont(font, ppi, doc().readInteger(name, QStringLiteral("FontSize"), 14)));
            // The charset falls back from the entry to the project and then to 1, so an entry
            // without one leaves the project's value standing.
            doc().writeInteger(name, QStringLiteral("FontCharset"),
                               entryInt(entry, "FontCharset", doc().readInteger(name, QStringLiteral("FontCharset"), 1)));
            button->setFont(core::fontFromStoredSize(undo.readString(entry, QStringLiteral("FontName"), font.family()), size,
                                                     entryInt(entry, "FontStyle", core::fontStyleBits(font)), ppi));
            // The entry holds the size as stored; given back to the project, the writer keeps it
            // rather than converting the size drawn on this screen back again.
            doc().writeInteger(name, QStringLiteral("FontSize"), size);
            doc().writeInteger(name, QStringLiteral("Color"), button->color());
            // Comes after setColor above: without a MouseOverColor in the entry the fallback is
            // the restored colour, not the one being undone.
            doc().writeString(name, QStringLiteral("MouseOverColor"),
                              undo.readString(entry, QStringLiteral("MouseOverColor"), QString::number(button->color())));
        }
        button->setCaption(caption);
        doc().writeString(name, QStringLiteral("Caption"), caption);
        WriteProjectFile();
        WriteButtonObjectKeys(button);
        editorWindowNeighbours().LoadButtonEditor(button);
    } else if (is("FarveShape")) {
        if (!SelectUndoObject(name) || !IsShapeSelected())
            return true;
        if (auto *shape = qobject_cast<controls::TManyShape *>(selected())) {
            shape->setBackColor(entryInt(entry, "BRColor", shape->backColor()));
            shape->setOutlineColor(entryInt(entry, "PColor", shape->outlineColor()));
            // Entries hold SShape numbers, not the control's own shape type. The default is
            // therefore turned into that numbering first, so that one mapping back serves both
            // cases.
            shape->setShape(SShapeToShapeType(entryInt(entry, "SShape", ShapeTypeToSShape(shape->shape()))));
            WriteProjectFile();
            WriteShapeObjectKeys(shape);
        }
    } else if (is("Cut")) {
        if (!SelectUndoObject(name))
            return true;
        const QString ext = doc().readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp"));
        const QString file = dataFilePath(QStringLiteral("billeder"), name + ext);
        deleteUndoFile(file);
        copyUndoFile(undoCopyPath(entry, ext), file, false);
        RestoreUndoGeometry(entry, true);
        WriteImageObjectKeys(selected());
        reloadImage(selected());
    } else if (is("CutGif")) {
        if (!SelectUndoObject(name) || !IsGifSelected())
            return true;
        const QString file = dataFilePath(QStringLiteral("billeder"), name + QStringLiteral(".gif"));
        const QString copy = undoCopyPath(entry, QStringLiteral(".gif"));
        deleteUndoFile(file);
        copyUndoFile(copy, file, false);
        deleteUndoFile(copy);
        // The control holds the cut animation until the file put back is loaded into it; the
        // earlier size is applied after that.
        if (auto *gif = qobject_cast<controls::TGif *>(selected()))
            gif->loadFromFile(file);
        RestoreUndoGeometry(entry, true);
        WriteGifObjectKeys(selected());
    } else if (is("MoveSizeObject")) {
        if (!SelectUndoObject(name))
            return true;
        QWidget *control = selected();
        RestoreUndoGeometry(entry, false);
        writeByKind(control);
        // Whatever is drawn to the object's size has to be made again after the resize. A label
        // picture is an image object too, so it is tested first; the plain image branch would only
        // reload the file and not set the text anew at the old box width.
        if (IsLabelImageSelected())
            RefitTextLabel(entryInt(entry, "LabelFontSize", 20), entryInt(entry, "BoxSizeWidth", 230));
        else if (IsImageSelected())
            reloadImage(control);
        else if (IsButtonSelected())
            layButtonPicture(control);
    } else {
        return false;
    }
    return true;
}

} // namespace quorelle::editor
