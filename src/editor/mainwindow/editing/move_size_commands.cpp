/*
 * Carries out the editor's named move and size commands on one page object and stores the outcome
 * in the project ini. MoveSizeSelectedObject is the main path: it checks edit mode and the lock,
 * records undo, lets apply() change the control, then writes the keys and rebuilds the selection
 * points. The helpers share the main window services, the current selection and the ini, and
 * picture code writes its keys before it reloads, since loading is handed that same ini. Label
 * pictures take another route: their size follows from the font, so they are measured with the
 * label editor and rendered again.
 */
#include "editor/mainwindow/editing/move_size_commands.h"

#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/zel_button.h"
#include "controls/pictures/image_object_picture.h"
#include "controls/services/center_control.h"
#include "core/base/numbers.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/project/ini_document.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/mainwindow/editing/move_size_geometry.h"
#include "editor/mainwindow/editing/move_size_neighbours.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/objects/button_image.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_store.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImageReader>

namespace quorelle::editor {

namespace {

/// The kinds the commands tell apart, from the selection.
struct Kinds
{
    // The initialisers run on construction, in the order declared, so a Kinds is a snapshot of the
    // selection at that moment; `label` reads `picture` and has to stay below it.
    bool picture = IsImageSelected();
    bool label = picture && IsLabelImageSelected();
    bool gif = IsGifSelected();
    bool flash = IsFlashSelected();
    bool video = IsVideoSelected();
    bool button = IsButtonSelected();
    bool text = IsTextFieldSelected();
    bool shape = IsShapeSelected();
    bool hotspot = IsHotspotSelected();
    bool media() const { return gif || flash || video; }
    bool stepSized() const { return button || text || shape || hotspot; }
};

/// The size of the picture file, empty when it cannot be read.
QSize pictureFileSize(MainWindowServices *w, const QString &name)
{
    // The object's name becomes part of a file path, so a name that is not a plain path component
    // is refused before any lookup.
    if (!core::isSafePathComponent(name))
        return {};
    const QString ext = w->ProjectIni().readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp"));
    const QString file = core::FindProjectDataFile(w->DataFolder(), QStringLiteral("billeder"), name + ext);
    // QImageReader::size() asks the format handler for the size instead of decoding the whole
    // picture. It gives an invalid size on failure, which isEmpty() also reports as empty, so
    // callers need one test for both cases.
    return file.isEmpty() ? QSize() : QImageReader(file).size();
}

void reloadPicture(MainWindowServices *w, QWidget *control)
{
    // A null control or one of another class fails the cast and is left alone. The load result is
    // dropped on purpose: a picture that can't be loaded does not stop the command.
    if (auto *image = qobject_cast<controls::TImage2 *>(control))
        (void)controls::LoadImageObjectPicture(*image, w->ProjectIni(), w->DataFolder());
}

void scaleBy(QWidget *c, double factor)
{
    // Both sides take the same factor, so the proportions hold up to rounding. 200 by 100 grows by
    // 1.05 to 210 by 105, and 1 / 1.05 brings it back.
    c->resize(core::roundHalfEven(c->width() * factor), core::roundHalfEven(c->height() * factor));
}

void writeKeysByKind(QWidget *c, const Kinds &k)
{
    // The first matching kind wins and only one writer runs; an object of no listed kind gets no
    // keys written.
    if (k.picture)
        WriteImageObjectKeys(c);
    else if (k.flash)
        WriteFlashObjectKeys(c);
    else if (k.video)
        WriteVideoObjectKeys(c);
    else if (k.text)
        WriteTextFieldObjectKeys(c);
    else if (k.shape || k.hotspot)
        WriteShapeObjectKeys(c);
    else if (k.button)
        WriteButtonObjectKeys(c);
    else if (k.gif)
        WriteGifObjectKeys(c);
}

/// The natural size: the picture as its file is, a GIF as its animation is, a video as its
/// media's picture. Nothing changes when that size is not known.
void naturalSize(MainWindowServices *w, QWidget *c, const Kinds &k)
{
    if (k.picture || k.gif) {
        auto *image = qobject_cast<controls::TImage2 *>(c);
        if (!image)
            return;
        if (k.picture)
            (void)controls::LoadImageObjectPictureRaw(*image, w->ProjectIni(), w->DataFolder());
        // Without a picture there is no size to take over, except for a TGif, which goes on even
        // when picture() is null.
        if (image->picture().isNull() && !qobject_cast<controls::TGif *>(image))
            return;
        // Switched on to take the picture's size once, then off again so that later commands can
        // size the object freely.
        image->setAutoSize(true);
        image->setAutoSize(false);
    } else if (k.video) {
        const QSize size = moveSizeNeighbours().VideoPictureSize(c);
        if (size.isEmpty())
            return;
        c->resize(size);
        WriteVideoObjectKeys(c);
    }
}

/// Fits the object inside the page keeping its proportions; false ends the command.
bool fitToPage(MainWindowServices *w, QWidget *c, const Kinds &k)
{
    const QSize client = w->Form()->size();
    const int margin = moveSizeNeighbours().PictureWindowMargin();
    // A page without area would mean a division by zero below. Returning true keeps the object's
    // size but lets the command finish with its usual writing.
    if (client.isEmpty())
        return true;
    const double pageRatio = double(client.height()) / client.width();
    if (k.video) {
        const QSize media = moveSizeNeighbours().VideoPictureSize(c);
        // A media of unknown size has no proportions to keep.
        if (media.isEmpty())
            return true;
        // Ratios here are height per width. A media at least as tall in proportion as the page is
        // limited by the page's height, a flatter one by its width, with the margin kept on both
        // sides.
        const double v = double(media.height()) / media.width();
        if (v >= pageRatio) {
            const int h = client.height() - 2 * margin;
            c->resize(core::roundHalfEven(h / v), h);
        } else {
            const int width = client.width() - 2 * margin;
            c->resize(width, core::roundHalfEven(width * v));
        }
        // The height is worked out again from the rounded width, and a shown control bar adds 64
        // below the picture: a 400 wide video with ratio 0.75 becomes 300 high, or 364 with the
        // bar.
        const int bar = moveSizeNeighbours().VideoControlBarShown(c) ? 64 : 0;
        c->resize(c->width(), core::roundHalfEven(c->width() * v) + bar);
        controls::CenterControlInForm(c, w->Form());
    }
    double ratio = 0;
    if (k.picture) {
        // A label's size comes from its font, so it can't be fitted; false makes the caller stop
        // before it writes keys or rebuilds the selection points.
        if (k.label)
            return false;
        // The proportions come from the file and not from the control, so a picture that was
        // stretched earlier gets its true shape back.
        const QSize file = pictureFileSize(w, c->objectName());
        QCoreApplication::processEvents();
        if (file.isEmpty())
            return true;
        ratio = double(file.height()) / file.width();
    } else if (c->width() > 0) {
        ratio = double(c->height()) / c->width();
    }
    // An object with no width still has ratio 0 here, for which fitInside gives an empty size, and
    // the object is left as it is.
    const QSize fitted = movesize::fitInside(ratio, client, margin);
    if (fitted.isEmpty())
        return true;
    c->resize(fitted);
    if (k.picture) {
        controls::CenterControlInForm(c, w->Form());
        // The new size has to be in the ini before the picture is loaded again from it.
        WriteImageObjectKeys(c);
        reloadPicture(w, c);
    } else if (k.gif) {
        controls::CenterControlInForm(c, w->Form());
    }
    c->show();
    return true;
}

/// Applies the command; false ends the whole command at once.
bool apply(MainWindowServices *w, const QString &command, QWidget *c, const Kinds &k)
{
    const int step = MoveStep();
    const QSize client = w->Form()->size();
    // Some command names hold Danish letters, so the literals are read as UTF-8; a Latin-1
    // comparison would never match "højre".
    auto is = [&](const char *name) { return command == QString::fromUtf8(name); };
    using movesize::shifted;
    if (is("op")) {
        c->move(c->x(), shifted(c->y(), -step));
    } else if (is("ned")) {
        c->move(c->x(), shifted(c->y(), step));
    } else if (is("højre")) {
        c->move(shifted(c->x(), step), c->y());
    } else if (is("venstre")) {
        c->move(shifted(c->x(), -step), c->y());
    } else if (is("right190")) {
        c->move(shifted(c->x(), 190), c->y());
    } else if (is("down190")) {
        c->move(c->x(), shifted(c->y(), 190));
    } else if (is("up190")) {
        c->move(c->x(), shifted(c->y(), -190));
    } else if (is("centrer")) {
        controls::CenterControlInForm(c, w->Form());
    } else if (is("straek")) {
        // Only pictures and GIFs are stretched over the page. Other kinds fall through unchanged,
        // yet their keys are still written by the caller.
        if (k.picture) {
            if (k.label)
                return false;
            if (auto *image = qobject_cast<controls::TImage2 *>(c))
                image->setStretch(true);
            c->setGeometry(0, 0, client.width(), client.height());
            // The order matters: the page-sized geometry is stored first, and only then are the
            // size and the picture loaded with the ini.
            WriteImageObjectKeys(c);
            controls::LoadControlSize(*c, w->ProjectIni());
            reloadPicture(w, c);
        } else if (k.gif) {
            if (auto *image = qobject_cast<controls::TImage2 *>(c))
                image->setAutoSize(false);
            c->setGeometry(0, 0, client.width(), client.height());
            WriteGifObjectKeys(c);
        }
    } else if (is("tilpas")) {
        return fitToPage(w, c, k);
    } else if (is("natsize")) {
        naturalSize(w, c, k);
    } else if (is("størreWidth") || is("størreHeight") || is("mindreWidth") || is("mindreHeight")) {
        // The name is taken apart: its start gives the direction, its end the side. The side
        // counts only for step-sized kinds; media and pictures scale both sides, so "størreWidth"
        // and "størreHeight" do the same to them.
        const bool larger = command.startsWith(QStringLiteral("større"));
        const bool width = command.endsWith(QStringLiteral("Width"));
        if (k.media())
            scaleBy(c, larger ? 1.05 : 1 / 1.05);
        if (k.picture) {
            if (k.label) {
                ResizeLabelFont(larger);
            } else {
                scaleBy(c, larger ? 1.05 : 1 / 1.05);
                WriteImageObjectKeys(c);
                reloadPicture(w, c);
            }
        } else if (k.stepSized()) {
            // One side changes by the move step and stops at 1, so repeated shrinking can't bring
            // it to zero or below.
            const int delta = larger ? step : -step;
            if (width)
                c->resize(std::max(1, c->width() + delta), c->height());
            else
                c->resize(c->width(), std::max(1, c->height() + delta));
        }
    }
    return true;
}

} // namespace

void MoveSizeSelectedObject(const QString &command, QWidget *control)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode() || !w->Form())
        return;
    // A null control means the current selection. That path records no undo entry, since the entry
    // below is made only for a control that was passed in.
    QWidget *c = control ? control : w->SelectObject().Ctrl;
    if (c && IsObjectLocked(c->objectName()))
        return;
    ShowResizeGrips(false);
    // Recorded before anything moves, so that undo can store the old geometry.
    if (control)
        AddUndoEntry(QStringLiteral("MoveSizeObject"), control->objectName());
    if (!c)
        return;
    // The kind is read from the selection, not from `c`, so a control passed in must be the
    // selected object; otherwise the wrong writer would run.
    const Kinds k;
    if (!apply(w, command, c, k))
        return;

    if (k.button)
        RelayoutButtonPicture(c);
    writeKeysByKind(c, k);
    // The points of every object are freed before `c` gets new ones, made after the resize so they
    // match its final geometry. `c` ends up as the only object with points from this command.
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (node->SPointsCreated && node->AObject)
            w->FreeSelectionPoints(node->AObject);
    }
    w->CreateSelectionPoints(c);
    moveSizeNeighbours().ShowObjectGeometry(c->objectName());
    moveSizeNeighbours().RenderBackgroundCopyLabels();
    if (w->Frem())
        w->Frem()->raise();
    if (w->Tilbage())
        w->Tilbage()->raise();
    moveSizeNeighbours().SetRecButtons(false);
}

void ApplyLabelFontSize(QWidget *picture, int fontSize, int extraWidth)
{
    MainWindowServices *w = mainWindow();
    MoveSizeNeighbourServices &editor = moveSizeNeighbours();
    // Without the label editor there is nothing to measure with, and a box width of 0 must
    // not replace the stored one.
    if (!w || !picture || !editor.LabelEditorAvailable())
        return;
    QFont font = editor.LabelEditorFont();
    // A point size below 1 is not valid in Qt. The clamped value is also the one stored further
    // down.
    font.setPointSize(std::max(1, fontSize));
    const QFontMetrics metrics(font);
    // Stays 0 when the editor has no lines, and the width asked for is then just extraWidth.
    int widest = 0;
    for (const QString &line : editor.LabelEditorLines())
        widest = std::max(widest, metrics.horizontalAdvance(line));
    editor.SetLabelEditorFontAndWidth(font, widest + extraWidth);
    const QString name = picture->objectName();
    // Read after the editor has got its new width, because the stored box width is the window's
    // width less the panel's. Both keys are written before SaveTextLabel renders the label.
    w->ProjectIni().writeInteger(name, QStringLiteral("BoxSizeWidth"),
                                 editor.LabelEditorWindowWidth() - editor.LabelEditorPanelWidth());
    w->ProjectIni().writeInteger(name, QStringLiteral("LabelFontSize"), font.pointSize());
    factoryNeighbours().SaveTextLabel(picture);
}

void WriteSelectedObjectKeys(QWidget *control)
{
    // A fresh Kinds looks at the selection, so `control` has to be the selected object here as
    // well.
    if (control)
        writeKeysByKind(control, Kinds());
}

void RelayoutButtonPicture(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    auto *button = qobject_cast<controls::TZelbutton *>(control);
    if (!w || !button)
        return;
    const QString name = control->objectName();
    const QString file = core::isSafePathComponent(name)
        ? core::pictures::FindBmpOrPng(w->DataFolder() + QStringLiteral("billeder/") + name)
        : QString();
    // A stored margin wins; without one, a 200 wide button gets 10.
    const int margin = w->ProjectIni().readInteger(name, QStringLiteral("Margen"),
                                                   core::roundHalfEven(control->width() / 20.0));
    // The lookup reports a miss with the text "notfound" rather than an empty string, so both are
    // tested; the button then keeps its present picture.
    if (!file.isEmpty() && file != QLatin1String("notfound"))
        PlaceButtonImage(false, file, button, margin);
}

void ReloadObjectPicture(QWidget *control)
{
    if (MainWindowServices *w = mainWindow())
        reloadPicture(w, control);
}

void ResizeLabelFont(bool larger)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const int size = moveSizeNeighbours().LabelEditorFont().pointSize();
    // Shrinking stops at 2: size 3 would give 1 and becomes 2. The 230 is extra width on top of
    // the widest line.
    ApplyLabelFontSize(w->SelectObject().Ctrl, larger ? size + 2 : std::max(2, size - 2), 230);
}

} // namespace quorelle::editor
