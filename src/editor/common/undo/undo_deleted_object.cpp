/*
 * Keeps a deleted page object in the undo store and builds it again on request. Saving copies the
 * object's project section and link sections into undo sections named after the entry, and its
 * sounds, pictures and texts into files named by entry and suffix. RestoreDeletedObject tells the
 * kind from the first letter of the saved name and lets the object factory make a new object,
 * which is then picked up through the main window's selection. As the new object may bear another
 * name, section, links, sounds and history are carried over to that name before the key writers
 * store the final state.
 */
#include "editor/common/undo/undo_deleted_object.h"

#include "controls/image2.h"
#include "controls/many_shape.h"
#include "controls/pictures/image_object_picture.h"
#include "controls/rich_edit_with_links.h"
#include "controls/zel_button.h"
#include "core/event_sounds.h"
#include "core/font_substitution.h"
#include "core/ini_document.h"
#include "core/pictures/picture_file_names.h"
#include "core/safe_names.h"
#include "core/windows_color.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/shape_type_map.h"
#include "editor/objects/text_field_content.h"
#include "editor/common/undo/undo_files.h"
#include "editor/common/undo/undo_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace quorelle::editor {

namespace {

// The keys the recording adds to the entry; they describe the entry, not the object.
const char *const kRecordingKeys[] = {"sidetal", "UndoType", "Name", "OriginalName", "IsTextTarget"};
// An OriginalName the object itself had is kept under this key of the entry.
const QString kObjectOriginalName = QStringLiteral("ObjectOriginalName");
// A link section "L" + NAME + "_" + link is kept in the undo section ENTRY + this + link.
const QString kLinkSectionMark = QStringLiteral("|L_");

const QStringList &soundExtensions()
{
    static const QStringList exts{QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".wma"),
                                  QStringLiteral(".mid")};
    return exts;
}

/// The object's sounds in lyd as suffixes after its name: its own event sounds and the
/// drag-and-drop sounds "_DD_" + target, in the folder's letter case.
QStringList objectSoundSuffixes(const QString &lydFolder, const QString &name)
{
    QStringList suffixes;
    // Every event suffix is paired with every extension without looking at the disk, so these are
    // candidates; the files are tried when they are copied.
    for (const QString &event : core::objectEventSoundSuffixes()) {
        for (const QString &ext : soundExtensions())
            suffixes << event + ext;
    }
    // With an empty stem the prefix test below would match every file in the folder, so the search
    // for drag-and-drop sounds is left out.
    const QString dragPrefix = core::eventSoundStem(QStringLiteral("DragDrop"), name, {});
    if (dragPrefix.isEmpty())
        return suffixes;
    const QStringList files = QDir(lydFolder).entryList(QDir::Files);
    for (const QString &file : files) {
        // The suffix is cut from the file name itself, which keeps its letter case: for the object
        // "K3", "K3_DD_T5.wav" gives "_DD_T5.wav". The cut works because the stem begins with the
        // object's name.
        if (file.startsWith(dragPrefix, Qt::CaseInsensitive))
            suffixes << file.mid(name.size());
    }
    return suffixes;
}

/// The link sounds: lyd files named after one of the object's link sections.
QStringList linkSoundFiles(const QString &lydFolder, const QString &name)
{
    QStringList found;
    // The closing underscore keeps similar names apart: "LT1_" matches "LT1_5.wav" but not
    // "LT12_5.wav".
    const QString prefix = QStringLiteral("L") + name + QStringLiteral("_");
    const QStringList files = QDir(lydFolder).entryList(QDir::Files);
    for (const QString &file : files) {
        if (file.startsWith(prefix, Qt::CaseInsensitive))
            found << file;
    }
    return found;
}

void copyIntoUndo(const QString &entry, const QString &source, const QString &copy)
{
    // An older file of the same name belongs to an entry that is gone.
    if (QFileInfo::exists(copy))
        deleteUndoFile(copy);
    // The store hears of a copy only when it was really made, so a candidate without a source file
    // leaves no trace in the entry.
    if (copyUndoFile(source, copy, false))
        undoStore().noteCopy(entry, copy);
}

// Takes a file out of the project instead of doubling it, which spares a second copy of a large
// video. The source is gone from its folder afterwards, unless neither way of moving it worked.
void moveIntoUndo(const QString &entry, const QString &source, const QString &copy)
{
    if (source.isEmpty() || copy.isEmpty() || !QFileInfo(source).isFile())
        return;
    // QFile::rename does not overwrite an existing file, so an older copy must go first.
    if (QFileInfo::exists(copy))
        deleteUndoFile(copy);
    // When renaming fails, the file is copied instead, and the source is deleted only after that
    // copy succeeded. A failure of both leaves the source in place.
    if (!QFile::rename(source, copy) && copyUndoFile(source, copy, false))
        deleteUndoFile(source);
    // Looking at the disk covers both ways, the rename and the copy, with one test.
    if (QFileInfo(copy).isFile())
        undoStore().noteCopy(entry, copy);
}

} // namespace

// Must run while the object's section and files still exist, since everything is read from the
// project. The entry becomes the undo section's name and the start of each kept file's name.
void SaveDeletedObjectSection(const QString &entry, const QString &name)
{
    MainWindowServices *w = mainWindow();
    // The name becomes part of file paths below, so a name that is not a plain path component is
    // refused before anything is written.
    if (!w || entry.isEmpty() || name.isEmpty() || !core::isSafePathComponent(name))
        return;
    core::IniDocument &doc = w->ProjectIni();
    core::IniDocument &undo = UndoIni();
    CopyProjectSectionToUndo(name, entry);
    // The entry needs the key OriginalName for the deleted object's name, so a value the object
    // had itself moves to ObjectOriginalName. RestoreObjectSection moves it back.
    if (doc.valueExists(name, QStringLiteral("OriginalName")))
        undo.writeString(entry, kObjectOriginalName, doc.readString(name, QStringLiteral("OriginalName"), QString()));
    undo.writeString(entry, QStringLiteral("Name"), name);
    undo.writeString(entry, QStringLiteral("OriginalName"), name);

    // Link sections and their sounds go with the object.
    SaveLinkSectionsToUndo(entry, name);

    // The path is built for a file and then cut to its folder; no file of that name has to exist.
    const QString lyd = QFileInfo(dataFilePath(QStringLiteral("lyd"), name)).absolutePath();
    for (const QString &suffix : objectSoundSuffixes(lyd, name))
        copyIntoUndo(entry, dataFilePath(QStringLiteral("lyd"), name + suffix), undoCopyPath(entry, suffix));
    // The leading "L" gives way to "#", which tells link sounds from the object's own: "LT1_5.wav"
    // is kept with the suffix "#T1_5.wav".
    for (const QString &file : linkSoundFiles(lyd, name))
        copyIntoUndo(entry, dataFilePath(QStringLiteral("lyd"), file), undoCopyPath(entry, QStringLiteral("#") + file.mid(1)));

    const auto billeder = [&](const QString &suffix) { return dataFilePath(QStringLiteral("billeder"), name + suffix); };
    // The first letter of the name, in either case, decides which files belong to the object, and
    // RestoreDeletedObject sorts the kinds by the same letter. Shapes, with "q", have no branch
    // here because their section holds all they need.
    const QChar kind = name.at(0).toLower();
    if (kind == QLatin1Char('v')) {
        for (const char *ext : {".avi", ".wmv", ".mpg", ".mov", ".mp4", ".webm", ".mts", ".ogv", ".flv", ".mpeg"})
            moveIntoUndo(entry, billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)));
    } else if (kind == QLatin1Char('f')) {
        for (const char *ext : {".swf", ".flv"})
            copyIntoUndo(entry, billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)));
    } else if (kind == QLatin1Char('b')) {
        copyIntoUndo(entry, dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt")),
                     undoCopyPath(entry, QStringLiteral(".txt")));
        for (const char *ext : {".jpg", ".bmp", ".wmf", ".png", ".tif"})
            copyIntoUndo(entry, billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)));
    } else if (kind == QLatin1Char('k')) {
        for (const char *ext : {".bmp", ".png", "_V.avi", "_V.wmv", "_V.mpg", "_V.mpeg", "_V.gif"})
            copyIntoUndo(entry, billeder(QLatin1String(ext)), undoCopyPath(entry, QLatin1String(ext)));
    } else if (kind == QLatin1Char('g')) {
        copyIntoUndo(entry, billeder(QStringLiteral(".gif")), undoCopyPath(entry, QStringLiteral(".gif")));
    } else if (kind == QLatin1Char('t')) {
        const QString page = QStringLiteral("Side") + QString::number(w->CurrentPage());
        // The page names its text target by object name, and a restored field may get a new one.
        // The flag in the entry lets restoreTextField enter the new name; a page without the key
        // is compared with the filler "xyzv".
        if (doc.readString(page, QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == name)
            undo.writeBool(entry, QStringLiteral("IsTextTarget"), true);
        const QString text = dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt"));
        const QString copy = undoCopyPath(entry, QStringLiteral(".txt"));
        copyIntoUndo(entry, text, copy);
        // The text itself goes only once its copy is safe.
        if (QFileInfo(copy).isFile())
            deleteUndoFile(text);
        else if (QFileInfo(text).isFile())
            qWarning("Text of %s kept: its undo copy could not be made", qPrintable(name));
    }
}

void SaveLinkSectionsToUndo(const QString &entry, const QString &field)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const QString linkPrefix = QStringLiteral("L") + field + QStringLiteral("_");
    const QStringList sections = w->ProjectIni().readSections();
    for (const QString &section : sections) {
        // The field's name is left out of the undo section's name: "LT1_5" saved for the entry "E"
        // becomes "E|L_5". The links can thus be restored under whatever name the field has then.
        if (section.startsWith(linkPrefix))
            CopyProjectSectionToUndo(section, entry + kLinkSectionMark + section.mid(linkPrefix.size()));
    }
}

void RestoreLinkSectionsFromUndo(const QString &entry, const QString &field)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &undo = UndoIni();
    const QString linkPrefix = entry + kLinkSectionMark;
    // The names are collected before the loop, so erasing a section inside it does not disturb the
    // walk.
    const QStringList sections = undo.readSections();
    for (const QString &section : sections) {
        if (!section.startsWith(linkPrefix))
            continue;
        // The reverse of saving: "E|L_5" restored for a field now called "T9" becomes "LT9_5". The
        // undo section is erased afterwards, so a link is restored once.
        CopyUndoSectionToProject(section, QStringLiteral("L") + field + QStringLiteral("_") + section.mid(linkPrefix.size()));
        undo.eraseSection(section);
    }
}

void RenameObjectInHistory(const QString &entry, const QString &newName)
{
    core::IniDocument &undo = UndoIni();
    // The two defaults differ on purpose: an entry without a name reads "Oldname" and a history
    // line without one reads "AllNames", so nameless lines are not taken for the same object. The
    // old name is read before the loop, which may rewrite it in the entry itself.
    const QString old = undo.readString(entry, QStringLiteral("Name"), QStringLiteral("Oldname"));
    const QStringList history = undoStore().history();
    for (const QString &line : history) {
        // Older steps of the same object must follow it to its new name. If "T3" comes back as
        // "T7", each history line naming "T3" now names "T7", and undoing it finds the restored
        // object.
        if (undo.readString(line, QStringLiteral("Name"), QStringLiteral("AllNames")) == old)
            undo.writeString(line, QStringLiteral("Name"), newName);
    }
}

// Carries over what all kinds share: section, links, history names and sounds. Pictures, texts and
// media files are left to the restore function of each kind. The name given must be that of the
// newly made object.
void RestoreObjectSection(const QString &entry, const QString &newName)
{
    MainWindowServices *w = mainWindow();
    if (!w || entry.isEmpty() || newName.isEmpty() || !core::isSafePathComponent(newName))
        return;
    core::IniDocument &doc = w->ProjectIni();
    core::IniDocument &undo = UndoIni();
    CopyUndoSectionToProject(entry, newName);
    // The copied section still holds the entry's own keys, which would otherwise end up in the
    // project. OriginalName is deleted with them, so the object's own value has to be written back
    // after this loop.
    for (const char *key : kRecordingKeys)
        doc.deleteKey(newName, QLatin1String(key));
    doc.deleteKey(newName, kObjectOriginalName);
    if (undo.valueExists(entry, kObjectOriginalName))
        doc.writeString(newName, QStringLiteral("OriginalName"), undo.readString(entry, kObjectOriginalName, QString()));

    RestoreLinkSectionsFromUndo(entry, newName);

    RenameObjectInHistory(entry, newName);

    // Every sound the entry kept, whatever its suffix, goes back under the new name.
    const QString prefix = entry;
    // The suffix ".x" serves just to get a path whose folder can be listed.
    const QStringList copies = QDir(QFileInfo(undoCopyPath(entry, QStringLiteral(".x"))).absolutePath())
                                   .entryList({entry + QStringLiteral("*")}, QDir::Files);
    const QStringList soundSuffixes = soundExtensions();
    for (const QString &copy : copies) {
        const QString suffix = copy.mid(prefix.size());
        // "3-SletObjekt-1" also begins the copies of "3-SletObjekt-12": only the suffixes
        // this entry writes are its own.
        static const QStringList own = [] {
            QStringList starts;
            // An event with an empty suffix is entered as ".", since every string starts with an
            // empty string and the test below would then let all files through.
            for (const QString &event : core::objectEventSoundSuffixes())
                starts << (event.isEmpty() ? QStringLiteral(".") : event);
            return starts << core::eventSoundStem(QStringLiteral("DragDrop"), QString(), {}) << QStringLiteral("#");
        }();
        // For "3-SletObjekt-1", the file "3-SletObjekt-12.wav" leaves the suffix "2.wav", which
        // starts like none of these, so it stays with its own entry.
        if (std::none_of(own.begin(), own.end(), [&](const QString &start) { return suffix.startsWith(start); }))
            continue;
        const bool linkSound = suffix.startsWith(QLatin1Char('#'));
        const bool sound = std::any_of(soundSuffixes.begin(), soundSuffixes.end(), [&](const QString &ext) {
            return suffix.endsWith(ext, Qt::CaseInsensitive);
        });
        // Kept files that are not sounds, such as ".txt" or ".bmp", stay where they are, because
        // the restore function of the kind still needs them after this call.
        if (!sound)
            continue;
        // For a link sound the part up to the first underscore is the old name and is replaced:
        // "#T1_5.wav" restored for "T9" becomes "LT9_5.wav". The object's own sounds just get the
        // new name in front of their suffix.
        const QString target = linkSound ? QStringLiteral("L") + newName + QStringLiteral("_") + suffix.mid(1).section(QLatin1Char('_'), 1, -1)
                                         : newName + suffix;
        const QString path = undoCopyPath(entry, suffix);
        copyUndoFile(path, dataFilePath(QStringLiteral("lyd"), target), false);
        deleteUndoFile(path);
    }
}

namespace {

// The factory functions hand over their result as the main window's selection, so this must be
// called right after one of them. The main window is not tested here; RestoreDeletedObject has
// done that.
QWidget *selectedControl()
{
    return mainWindow()->SelectObject().Ctrl;
}

/// Top, left, width and height of the restored object from its section, in that order.
void applySectionGeometry(QWidget *c)
{
    const core::IniDocument &doc = mainWindow()->ProjectIni();
    const QString name = c->objectName();
    // Each value falls back to the control's present one, so a key missing from the section leaves
    // that side of the geometry as the factory made it.
    c->move(c->x(), doc.readInteger(name, QStringLiteral("top"), c->y()));
    c->move(doc.readInteger(name, QStringLiteral("left"), c->x()), c->y());
    c->resize(doc.readInteger(name, QStringLiteral("width"), c->width()), c->height());
    c->resize(c->width(), doc.readInteger(name, QStringLiteral("height"), c->height()));
}

/// The font the section stores (`FontName`, `FontSize`, `FontStyle`), each defaulting to
/// the control's. A button's size is converted for the screen as the page loader does.
QFont sectionFont(const QString &name, const QFont &current, bool button)
{
    const core::IniDocument &doc = mainWindow()->ProjectIni();
    const QString family = doc.readString(name, QStringLiteral("FontName"), current.family());
    const int style = doc.readInteger(name, QStringLiteral("FontStyle"), core::fontStyleBits(current));
    if (button) {
        const int ppi = mainWindow()->PixelsPerInch();
        return core::fontFromStoredSize(
            family, doc.readInteger(name, QStringLiteral("FontSize"), core::storedSizeOfFont(current, ppi, 14)), style, ppi);
    }
    // Qt gives a point size of -1 for a font set in pixels, so 10 is used then.
    const int points = doc.readInteger(name, QStringLiteral("FontSize"), current.pointSize() > 0 ? current.pointSize() : 10);
    return core::fontFromStored(family, points, style);
}

/// The one media file to make the object from: the preferred extension when the entry
/// kept it, else the first kept in `order`. Empty when none was kept.
QString pickKeptFile(const QString &entry, const QString &preferred, const QStringList &order)
{
    // If the entry kept both ".bmp" and ".jpg" and ".jpg" is preferred, the ".jpg" is taken
    // although ".bmp" may stand first in the order.
    if (!preferred.isEmpty()) {
        const QString path = undoCopyPath(entry, preferred);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    for (const QString &ext : order) {
        const QString path = undoCopyPath(entry, ext);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

void deleteKept(const QString &entry, const QStringList &suffixes)
{
    for (const QString &suffix : suffixes)
        deleteUndoFile(undoCopyPath(entry, suffix));
}

void restoreButton(const QString &entry)
{
    CreateButtonObject(100, 100, true);
    auto *button = qobject_cast<controls::TZelbutton *>(selectedControl());
    // If the factory did not leave a button selected, the entry's section and files are not
    // touched.
    if (!button || !IsButtonSelected())
        return;
    const QString name = button->objectName();
    // The section has to be under the new name first, since all the reads below go to the project
    // and not to the undo entry.
    RestoreObjectSection(entry, name);
    const core::IniDocument &doc = mainWindow()->ProjectIni();
    button->setColor(doc.readInteger(name, QStringLiteral("Color"), button->color()));
    // A section without a hover colour gets the button's normal colour, which was set just above.
    // The same value serves for the pressed state.
    const int over = doc.readInteger(name, QStringLiteral("MouseOverColor"), button->color());
    button->setColorOver(over);
    button->setColorDown(over);
    button->setFontColor(doc.readInteger(name, QStringLiteral("FontColor"), button->fontColor()));
    button->setFont(sectionFont(name, button->font(), true));
    button->setCaption(doc.readString(name, QStringLiteral("Caption"), button->caption()));
    applySectionGeometry(button);
    button->setShowBorder(doc.readBool(name, QStringLiteral("SHBorder"), button->showBorder()));
    // 2 is top, 1 middle and 0 bottom; a missing key counts as 1, and another number leaves the
    // alignment as it was made.
    const int align = doc.readInteger(name, QStringLiteral("TAlignV"), 1);
    if (align == 2)
        button->setTextAlignment(controls::atTop);
    else if (align == 1)
        button->setTextAlignment(controls::atMiddle);
    else if (align == 0)
        button->setTextAlignment(controls::atBottom);

    const QString bmp = undoCopyPath(entry, QStringLiteral(".bmp"));
    const QString png = undoCopyPath(entry, QStringLiteral(".png"));
    if (QFileInfo(bmp).isFile() || QFileInfo(png).isFile()) {
        copyUndoFile(bmp, dataFilePath(QStringLiteral("billeder"), name + QStringLiteral(".bmp")), false);
        copyUndoFile(png, dataFilePath(QStringLiteral("billeder"), name + QStringLiteral(".png")), false);
        deleteUndoFile(bmp);
        deleteUndoFile(png);
        button->update();
        const QString found = core::pictures::FindBmpOrPng(dataFilePath(QStringLiteral("billeder"), name));
        if (found != QLatin1String("notfound")) {
            // Without a stored margin a twentieth of the width is used, so the geometry must
            // already be restored. A width of 200 gives 10; a width of 90 gives 4.5, which becomes
            // 4, as the default rounding mode takes ties to the even number.
            const int margin = doc.readInteger(name, QStringLiteral("Margen"), int(std::nearbyint(button->width() / 20.0)));
            PlaceButtonImage(false, found, button, margin);
        }
    }
    for (const char *suffix : {"_V.avi", "_V.wmv", "_V.mpg", "_V.mpeg", "_V.gif"}) {
        const QString copy = undoCopyPath(entry, QLatin1String(suffix));
        copyUndoFile(copy, dataFilePath(QStringLiteral("billeder"), name + QLatin1String(suffix)), false);
        deleteUndoFile(copy);
    }
    // The keys are written from the finished button, so this comes after every property has been
    // set, and the button editor is loaded last to show the final values.
    WriteButtonObjectKeys(button);
    editorWindowNeighbours().LoadButtonEditor(button);
}

void restoreTextField(const QString &entry)
{
    CreateTextFieldObject();
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(selectedControl());
    if (!field || !IsTextFieldSelected())
        return;
    MainWindowServices *w = mainWindow();
    const QString name = field->objectName();
    RestoreObjectSection(entry, name);
    core::IniDocument &doc = w->ProjectIni();
    // The flag is read from the undo entry because RestoreObjectSection has removed it from the
    // project section. The page then points to the new name.
    if (UndoIni().readBool(entry, QStringLiteral("IsTextTarget"), false))
        doc.writeString(QStringLiteral("Side") + QString::number(w->CurrentPage()), QStringLiteral("TextTarget"), name);
    // A text field keeps its background under its own key `Color` (the colour writer and the
    // page loader use it); `BackColor` is never written for a text field.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base,
                     core::colorFromWindows(doc.readInteger(name, QStringLiteral("Color"),
                                                            core::colorToWindows(palette.color(QPalette::Base)))));
    field->setPalette(palette);
    field->setFont(sectionFont(name, field->font(), false));
    applySectionGeometry(field);

    // Whatever the factory put into the field is removed first, so the field stays empty when no
    // text copy could be brought back.
    field->clear();
    const QString copy = undoCopyPath(entry, QStringLiteral(".txt"));
    // The text goes back as it was stored, byte for byte.
    if (copyUndoFile(copy, dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt")), true))
        LoadTextFieldContent(field);
    deleteUndoFile(copy);
    // A section that says nothing about it makes the field read-only.
    field->setReadOnly(doc.readBool(name, QStringLiteral("Readonly"), true));
    WriteProjectFile();
    WriteTextFieldObjectKeys(field);
    WriteTextFieldColor();
    editorWindowNeighbours().LoadTextFieldPanel();
    MarkTextFieldLinks(field, true);
}

void restoreShape(const QString &entry)
{
    // The look is read from the undo entry here, unlike in the other restore functions, because
    // AShape must be known before there is an object to copy the section to.
    const core::IniDocument &undo = UndoIni();
    const bool isShape = undo.readBool(entry, QStringLiteral("AShape"), false);
    CreateShapeObject(isShape);
    auto *shape = qobject_cast<controls::TManyShape *>(selectedControl());
    // One class serves shapes and hotspots, so the cast alone does not tell whether the factory
    // made one of them; the selection is asked as well.
    if (!shape || !(IsShapeSelected() || IsHotspotSelected()))
        return;
    if (isShape) {
        shape->setOutlineStyle(controls::psSolid);
        shape->setOutlineWidth(undo.readInteger(entry, QStringLiteral("OLWidth"), 1));
        shape->setOutlineColor(undo.readInteger(entry, QStringLiteral("PColor"), 0));
        shape->setBackColor(undo.readInteger(entry, QStringLiteral("BRColor"), 0xFFFFFF));
        // Any number but 0 makes the surface opaque, as does a missing key.
        shape->setSurfaceType(undo.readInteger(entry, QStringLiteral("SurfaceType"), 1) != 0 ? controls::stBrushOpaque
                                                                                              : controls::stBrushTransparent);
        shape->raise();
        shape->setShape(SShapeToShapeType(undo.readInteger(entry, QStringLiteral("SShape"), 1)));
        shape->setRoundPerc(10);
    } else {
        // A hotspot gets a fixed look, a transparent surface with a thin dash-dotted outline, and
        // takes no colours from the entry.
        shape->raise();
        shape->setSurfaceType(controls::stBrushTransparent);
        shape->setOutlineWidth(1);
        shape->setOutlineColor(0x0080FF);
        shape->setOutlineStyle(controls::psDashDot);
    }
    // Section and geometry follow once the object has its look; the writer then stores the state
    // of the finished shape.
    RestoreObjectSection(entry, shape->objectName());
    applySectionGeometry(shape);
    WriteShapeObjectKeys(shape);
}

void restoreImage(const QString &entry)
{
    const QStringList exts{QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".wmf"),
                           QStringLiteral(".png"), QStringLiteral(".tif")};
    // The picture the page loader would show: the one named by the saved `fileext`.
    const QString file =
        pickKeptFile(entry, UndoIni().readString(entry, QStringLiteral("fileext"), QStringLiteral(".bmp")).toLower(), exts);
    if (!file.isEmpty())
        CreateImageObject(file, false, false);
    // This has to follow CreateImageObject, which takes its picture from one of these files. All
    // the kept formats go, not just the one used.
    deleteKept(entry, exts);
    if (file.isEmpty() || !IsImageSelected())
        return;
    QWidget *image = selectedControl();
    const QString name = image->objectName();
    // The import may have stored the kept picture in another format (a bitmap, TIFF or
    // metafile becomes a PNG or JPEG); the saved section's `fileext` would name a file that
    // does not exist, so the one the import wrote stays.
    const QString imported = mainWindow()->ProjectIni().readString(name, QStringLiteral("fileext"), QString());
    RestoreObjectSection(entry, name);
    if (!imported.isEmpty())
        mainWindow()->ProjectIni().writeString(name, QStringLiteral("fileext"), imported);
    WriteProjectFile();
    applySectionGeometry(image);
    // The picture is loaded again from the project, which by now holds the restored section and
    // the right `fileext`; the control has its final size too.
    if (auto *picture = qobject_cast<controls::TImage2 *>(image))
        controls::LoadImageObjectPicture(*picture, mainWindow()->ProjectIni(), mainWindow()->DataFolder());
    const QString text = undoCopyPath(entry, QStringLiteral(".txt"));
    // An image may have a text of its own under its name, which goes back under the new one.
    copyUndoFile(text, dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt")), false);
    deleteUndoFile(text);
    WriteImageObjectKeys(image);
}

/// GIF, Flash and video: one object from one kept file, then its section and geometry.
void restoreMedia(const QString &entry, QChar kind)
{
    // The list of extensions serves twice: its order decides which file is played, and afterwards
    // it names the copies to delete.
    QStringList kept;
    QString file;
    if (kind == QLatin1Char('g')) {
        kept = {QStringLiteral(".gif")};
        file = pickKeptFile(entry, QString(), kept);
        if (file.isEmpty())
            return;
        CreateGifObject(file);
    } else if (kind == QLatin1Char('f')) {
        // The page loader plays an .flv before an .swf of the same name.
        kept = {QStringLiteral(".flv"), QStringLiteral(".swf")};
        file = pickKeptFile(entry, QString(), kept);
        if (!file.isEmpty())
            CreateFlashObject(file);
    } else {
        // The last branch takes video for granted, as the caller passes no letters but "g", "f"
        // and "v".
        kept = core::pictures::objectVideoExtensions();
        file = pickKeptFile(entry, QString(), kept);
        if (!file.isEmpty())
            CreateVideoObject(file);
    }
    deleteKept(entry, kept);
    // The selection must be of the kind asked for, or the section would be restored to an object
    // of another kind.
    const bool right = kind == QLatin1Char('g') ? IsGifSelected() : kind == QLatin1Char('f') ? IsFlashSelected() : IsVideoSelected();
    if (file.isEmpty() || !right)
        return;
    QWidget *control = selectedControl();
    RestoreObjectSection(entry, control->objectName());
    applySectionGeometry(control);
    if (kind == QLatin1Char('g'))
        WriteGifObjectKeys(control);
    else if (kind == QLatin1Char('f'))
        WriteFlashObjectKeys(control);
    else
        WriteVideoObjectKeys(control);
}

} // namespace

// Rebuilds the object an entry describes. The saved name serves here to tell the kind, "K4" being
// a button, and the new object's name comes from the factory. A first letter that is not listed
// restores nothing.
void RestoreDeletedObject(const QString &entry)
{
    MainWindowServices *w = mainWindow();
    const QString old = UndoIni().readString(entry, QStringLiteral("Name"), QString());
    if (!w || old.isEmpty())
        return;
    // A restore that finds the selection of another kind ends quietly; whatever the factory
    // already stored stays, as the deletion would have left it.
    w->SelectObject().Ctrl = nullptr;
    const QChar kind = old.at(0).toLower();
    if (kind == QLatin1Char('k'))
        restoreButton(entry);
    else if (kind == QLatin1Char('t'))
        restoreTextField(entry);
    else if (kind == QLatin1Char('q'))
        restoreShape(entry);
    else if (kind == QLatin1Char('b'))
        restoreImage(entry);
    else if (kind == QLatin1Char('g') || kind == QLatin1Char('f') || kind == QLatin1Char('v'))
        restoreMedia(entry, kind);
}

} // namespace quorelle::editor
