/*
 * Copies what a control shows on the page into the project document, then carries along the object
 * locked to it. The writers that take a control store its geometry first, and some add keys of
 * their own kind. MoveLockedObject works from the stored left and top, not from the control, so it
 * has to run after the geometry is in the document. File output goes through WriteProjectFile,
 * which does nothing while a ProjectFileWriteBatch is alive; the document keeps the changes until
 * the last batch ends.
 */
#include "editor/objects/object_writers.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "core/base/windows_color.h"
#include "core/files/picture_file_names.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/text/font_substitution.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_build_rules.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/shape_type_map.h"

#include <QPalette>
#include <QPointer>

#include <cmath>

namespace quorelle::editor {

namespace {

int videoWriterWaitMs = 2000;

/// Steps shared by every writer: no zero size, then the four geometry keys in their order.
void writeGeometry(core::IniDocument &doc, QWidget *control)
{
    // The control itself is resized, so the keys below read the corrected size: a control of 0 x
    // 40 becomes 1 x 40 and is stored so.
    if (control->width() == 0)
        control->resize(1, control->height());
    if (control->height() == 0)
        control->resize(control->width(), 1);
    const QString name = control->objectName();
    doc.writeInteger(name, QStringLiteral("width"), control->width());
    doc.writeInteger(name, QStringLiteral("height"), control->height());
    doc.writeInteger(name, QStringLiteral("left"), control->x());
    doc.writeInteger(name, QStringLiteral("top"), control->y());
}

// The file write at the end is needed for an object without a lock, since MoveLockedObject returns
// before its own write in that case.
void writeGeometryAndLock(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    if (!w || !control)
        return;
    writeGeometry(w->ProjectIni(), control);
    MoveLockedObject(control->objectName());
    WriteProjectFile();
}

} // namespace

namespace {
// Number of batches alive. Batches may nest, so this is a count and not a flag.
int projectFileWriteBatches = 0;
}

ProjectFileWriteBatch::ProjectFileWriteBatch()
{
    ++projectFileWriteBatches;
}

ProjectFileWriteBatch::~ProjectFileWriteBatch()
{
    // The count drops before the call because WriteProjectFile returns while it is above zero.
    // With two nested batches, the inner end takes it from 2 to 1 and writes nothing; the outer
    // takes it to 0 and writes.
    if (--projectFileWriteBatches == 0)
        WriteProjectFile();
}

bool ProjectFileWritesHeld()
{
    return projectFileWriteBatches > 0;
}

void WriteProjectFile()
{
    MainWindowServices *w = mainWindow();
    if (!w || projectFileWriteBatches > 0)
        return;
    // Written only when a command changed a value: a project that is only looked at
    // keeps its file as it is.
    core::ReportWrite(w->ProjectIni().updateFileIfModified());
}

void WriteImageObjectKeys(QWidget *image)
{
    writeGeometryAndLock(image);
}

void WriteGifObjectKeys(QWidget *gif)
{
    writeGeometryAndLock(gif);
}

void WriteFlashObjectKeys(QWidget *flash)
{
    writeGeometryAndLock(flash);
}

void WriteTextFieldObjectKeys(QWidget *field)
{
    MainWindowServices *w = mainWindow();
    if (!w || !field)
        return;
    writeGeometry(w->ProjectIni(), field);
    WriteProjectFile();
    // Reads the geometry stored above, and writes the file again itself when the field has a lock.
    MoveLockedObject(field->objectName());
}

void WriteVideoObjectKeys(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    if (!w || !control)
        return;
    core::IniDocument &doc = w->ProjectIni();
    writeGeometry(doc, control);
    auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(control);
    // A control of another class still gets its geometry and lock handling, but no playback steps.
    if (!player) {
        MoveLockedObject(control->objectName());
        WriteProjectFile();
        return;
    }
    const QString name = player->objectName();
    // Position and bounds are taken before any loading: setParent() moves a widget to (0, 0) of
    // its new parent, so the bounds must be put back afterwards.
    const double position = player->currentPosition();
    player->setMute(true);
    const QRect bounds = player->geometry();
    // A player that has its media keeps it: reloading it would only flash and rewind. One
    // without media (a new object) gets the object's file, parked while it loads.
    const bool load = player->URL().isEmpty();
    if (load) {
        if (QWidget *parking = callIfFilled(factoryRoutines().hiddenParent))
            player->setParent(parking);
        const QString file = core::pictures::FindObjectVideoFile(w->DataFolder(), name);
        // The text n\a counts as no file: the player then stays without media, and the wait
        // further down is skipped.
        if (file != QLatin1String("n\\a"))
            player->setURL(file);
        player->setCurrentPosition(position);
        player->setParent(w->Form());
    }
    player->setGeometry(bounds);
    player->setStretchToFit(true);
    MoveLockedObject(name);
    WriteProjectFile();
    // Uses the remembered `load`, as the URL is no longer empty once a file was set. The keys are
    // already stored, so a player that is destroyed during the wait loses none of them; the
    // guarded pointer then keeps pause() from touching it.
    if (load && !player->URL().isEmpty()) {
        QPointer<controls::TWindowsMediaPlayer2> guarded(player);
        WaitForPlayerToPlay(player, videoWriterWaitMs);
        if (!guarded)
            return;
    }
    player->pause();
}

void setVideoWriterWait(int milliseconds)
{
    videoWriterWaitMs = milliseconds;
}

void WriteButtonObjectKeys(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    if (!w || !control)
        return;
    core::IniDocument &doc = w->ProjectIni();
    writeGeometry(doc, control);
    const QString name = control->objectName();
    if (auto *button = qobject_cast<controls::TZelbutton *>(control)) {
        const QFont font = button->font();
        doc.writeInteger(name, QStringLiteral("FontColor"), button->fontColor());
        // The size stored so far, or 14 when there is none, goes into the conversion, so this read
        // must come before the key is overwritten.
        doc.writeInteger(name, QStringLiteral("FontSize"),
                         core::storedSizeOfFont(font, w->PixelsPerInch(),
                                                doc.readInteger(name, QStringLiteral("FontSize"), 14)));
        const QString stored = doc.readString(name, QStringLiteral("FontName"), QStringLiteral("Arial"));
        doc.writeString(name, QStringLiteral("FontName"), core::storedFontName(stored, font.family()));
        // Fonts here carry no character set; the stored one, or the default set, is kept.
        doc.writeInteger(name, QStringLiteral("FontCharset"), doc.readInteger(name, QStringLiteral("FontCharset"), 1));
        doc.writeInteger(name, QStringLiteral("FontStyle"), core::fontStyleBits(font));

        const QString caption = button->caption();
        // A caption wholly in round brackets counts as a placeholder: "(text)" removes the key,
        // "(a) b" leaves it. Other captions are not stored here.
        if (caption.size() > 1 && caption.startsWith(QLatin1Char('(')) && caption.endsWith(QLatin1Char(')')))
            doc.deleteKey(name, QStringLiteral("Caption"));
        if (caption == core::TranslateText(QStringLiteral("Dobbeltklik for at ændre tekst og farve")))
            doc.deleteKey(name, QStringLiteral("Caption"));
    }
    WriteProjectFile();
    MoveLockedObject(name);
}

void WriteShapeObjectKeys(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    if (!w || !control)
        return;
    core::IniDocument &doc = w->ProjectIni();
    writeGeometry(doc, control);
    // The colours and the shape number are read back from the control, so a change must be set on
    // it before this writer is called.
    if (auto *shape = qobject_cast<controls::TManyShape *>(control)) {
        const QString name = shape->objectName();
        doc.writeInteger(name, QStringLiteral("BRColor"), shape->backColor());
        doc.writeInteger(name, QStringLiteral("PColor"), shape->outlineColor());
        doc.writeInteger(name, QStringLiteral("SShape"), ShapeTypeToSShape(shape->shape()));
    }
    WriteProjectFile();
}

void WriteTextFieldColor()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsTextFieldSelected())
        return;
    // The selection check above must come first, because the control is used without a null test.
    QWidget *field = w->SelectObject().Ctrl;
    const QColor background = field->palette().color(QPalette::Base);
    w->ProjectIni().writeInteger(field->objectName(), QStringLiteral("Color"), core::colorToWindows(background));
    WriteProjectFile();
}

// Follows one lock only: if A is locked to B and B to C, a call for A moves B and leaves C where
// it is.
void MoveLockedObject(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    core::IniDocument &doc = w->ProjectIni();
    // The default "xyzv" stands for a missing key, which tells it apart from an empty value; an
    // empty one goes on and has its key removed below.
    const QString locked = doc.readString(name, QStringLiteral("LockedToObjekt"), QStringLiteral("xyzv"));
    if (locked == QLatin1String("xyzv"))
        return;
    const int top = doc.readInteger(name, QStringLiteral("top"), 100);
    const int left = doc.readInteger(name, QStringLiteral("left"), 100);
    QObject *found = nullptr;
    // An empty name, a name not found and a found object that is no widget all end in the else
    // branch. With left 120 and top 80 stored for `name`, the locked object gets both values in
    // its section and moves to (120, 80).
    if (!locked.isEmpty() && FindMainFormControl(locked, &found) && qobject_cast<QWidget *>(found)) {
        doc.writeInteger(locked, QStringLiteral("left"), left);
        doc.writeInteger(locked, QStringLiteral("top"), top);
        static_cast<QWidget *>(found)->move(left, top);
    } else {
        doc.deleteKey(name, QStringLiteral("LockedToObjekt"));
    }
    WriteProjectFile();
}

} // namespace quorelle::editor
