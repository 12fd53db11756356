#include "editor/mainwindow/editing/cut_frame.h"

#include "controls/objects/image2.h"
#include "controls/objects/shape2.h"
#include "controls/pictures/image_object_picture.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/project_data_file.h"
#include "core/files/save_file.h"
#include "core/files/write_report.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_operations.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/undo/undo_store.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <utility>

namespace quorelle::editor {

namespace pic = core::pictures;

namespace {

constexpr int kPressBand = 8;
constexpr int kCursorBand = 12;

int scaled(double value) { return core::roundHalfEven(value); }

/// The screen cursor back to the default.
void defaultScreenCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

/// The selected picture object, or none when the selection is no picture.
controls::TImage2 *selectedPicture(TMainForm &form)
{
    if (!IsImageSelected())
        return nullptr;
    return qobject_cast<controls::TImage2 *>(form.SelectObject().Ctrl);
}

/// The stored picture file of a picture object; none for a name that is no plain file name,
/// a missing file or one linked out of the project (logged), which is neither read nor cut.
std::optional<QString> pictureFile(TMainForm &form, const QWidget *picture)
{
    const QString name = picture->objectName();
    const QString ext = form.ProjectIni().readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp"));
    const QString file = core::FindProjectDataFile(form.DataFolder(), QStringLiteral("billeder"), name + ext);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

void showClickPictureFirst()
{
    core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et billede")));
}

/// Hides the frame and ends the area modes.
void closeCutFrame(TMainForm &form)
{
    form.shCut()->hide();
    form.CutAreaMode = false;
    form.CopyAreaMode = false;
    form.AreaFrameActive = false;
    form.CutDrag = {};
    form.CopyToButtonTarget = nullptr;
    defaultScreenCursor();
}

/// The bytes of `area` in the picture format of `file`'s extension, and the name the
/// picture writers give such a file (".jpeg" is written as ".jpg").
std::optional<std::pair<QByteArray, QString>> encodeLike(const QString &file, const pic::PngPicture &area)
{
    QTemporaryDir scratch;
    const QString ext = pic::pictureExtension(file);
    if (!scratch.isValid() || ext.isEmpty())
        return std::nullopt;
    if (!pic::SavePngByExtension(area, scratch.filePath(QStringLiteral("cut") + ext)))
        return std::nullopt;
    const bool jpeg = ext == QLatin1String(".jpeg");
    QFile encoded(scratch.filePath(jpeg ? QStringLiteral("cut.jpg") : QStringLiteral("cut") + ext));
    if (!encoded.open(QIODevice::ReadOnly))
        return std::nullopt;
    return std::make_pair(encoded.readAll(), jpeg ? file.left(file.size() - 5) + QStringLiteral(".jpg") : file);
}

/// The solid frame: the picture becomes the framed area, in the frame's place. The undo
/// step, the geometry and the keys change only once the cut picture is written: a picture
/// that cannot be written leaves the object as it was.
void cutPicture(TMainForm &form, controls::TImage2 *picture, const QString &file, const pic::PngPicture &area)
{
    const auto cannotSave = [&file](const core::Status &written = core::Status()) {
        core::dialogs().warning(
            core::WithWriteFailureReason(core::TranslateText(QStringLiteral("Billedet kunne ikke gemmes: ")) + file, file, written));
    };
    const auto encoded = encodeLike(file, area);
    if (!encoded) {
        qWarning("Cut picture of %s could not be made", qPrintable(picture->objectName()));
        cannotSave();
        return;
    }
    // A ".jpeg" is written as ".jpg", a name that may be a link out of the project.
    if (!core::MayWriteProjectDataFile(form.DataFolder(), encoded->second))
        return;
    // The undo step keeps a copy of the picture as it is, so it is recorded before the write.
    AddUndoEntry(QStringLiteral("Cut"), picture->objectName());
    if (const core::Status saved = core::SaveFile::writeFile(encoded->second, encoded->first); !saved) {
        undoStore().removeLastHistoryEntry();
        qWarning("Cut picture of %s not saved: %s", qPrintable(picture->objectName()), qPrintable(saved.details()));
        cannotSave(saved);
        return;
    }
    picture->setGeometry(form.shCut()->geometry());
    WriteImageObjectKeys(picture);
    (void)controls::LoadImageObjectPicture(*picture, form.ProjectIni(), form.DataFolder());
}

/// The dashed frame: a new picture object of the framed area beside the frame.
void copyAsNewPicture(TMainForm &form, const pic::PngPicture &area)
{
    if (!CreateImageObjectFromPng(area, QStringLiteral(".png")))
        return;
    auto *copy = qobject_cast<controls::TImage2 *>(form.SelectObject().Ctrl);
    if (!copy)
        return;
    const QRect frame = form.shCut()->geometry();
    copy->resize(frame.size());
    form.DeselectAllObjects();
    form.setMeSelectList({copy->objectName()});
    copy->move(frame.topLeft() + QPoint(10, 10));
    WriteImageObjectKeys(copy);
    (void)controls::LoadImageObjectPicture(*copy, form.ProjectIni(), form.DataFolder());
    form.PlaceResizeGrips(copy);
}

/// The dotted frame: the area becomes the picture of the button pressed meanwhile, with
/// the button's undo entry. The picture stays the selection.
void copyToButton(TMainForm &form, const pic::PngPicture &area)
{
    QWidget *button = form.CopyToButtonTarget;
    if (!button || !ObjectNodeOf(button))
        return;
    QWidget *picture = form.SelectObject().Ctrl;
    if (AddButtonImageFromPng(button, area))
        editorWindowNeighbours().LoadButtonEditor(button);
    form.SelectObject().Ctrl = picture;
}

} // namespace

PictureArea PictureAreaUnderFrame(QSize pictureSize, const QRect &object, const QRect &frame)
{
    if (object.width() <= 0 || object.height() <= 0)
        return {};
    const double fx = double(pictureSize.width()) / object.width();
    const double fy = double(pictureSize.height()) / object.height();
    const int dx = frame.x() - object.x();
    const int dy = frame.y() - object.y();
    return {scaled(dx * fx), scaled(dy * fy), scaled((dx + frame.width()) * fx), scaled((dy + frame.height()) * fy)};
}

PictureArea PictureCutArea(QSize pictureSize, const QRect &object, const QRect &frame)
{
    PictureArea area = PictureAreaUnderFrame(pictureSize, object, frame);
    if (object.width() <= 0 || object.height() <= 0)
        return area;
    const double fx = double(pictureSize.width()) / object.width();
    const double fy = double(pictureSize.height()) / object.height();
    // Corner and size are rounded apart; on the picture's far edge that can reach one pixel
    // past it, which would make the whole cut fail.
    area.left = std::clamp(area.left, 0, pictureSize.width());
    area.top = std::clamp(area.top, 0, pictureSize.height());
    area.right = std::min(area.left + scaled(fx * frame.width()), pictureSize.width());
    area.bottom = std::min(area.top + scaled(fy * frame.height()), pictureSize.height());
    return area;
}

CutFrameZone CutFrameZoneAt(QSize frame, QPoint at)
{
    if (at.x() < kPressBand)
        return CutFrameZone::Left;
    if (at.x() > frame.width() - kPressBand)
        return CutFrameZone::Right;
    if (at.y() < kPressBand)
        return CutFrameZone::Top;
    if (at.y() > frame.height() - kPressBand)
        return CutFrameZone::Bottom;
    return CutFrameZone::Move;
}

Qt::CursorShape CutFrameCursorAt(QSize frame, QPoint at)
{
    if (at.x() < kCursorBand || at.x() > frame.width() - kCursorBand)
        return Qt::SizeHorCursor;
    if (at.y() < kCursorBand || at.y() > frame.height() - kCursorBand)
        return Qt::SizeVerCursor;
    return Qt::SizeAllCursor;
}

QRect DragCutFrame(const QRect &frame, const QRect &picture, QPoint at, CutFrameDrag &drag)
{
    const int dx = at.x() - drag.press.x();
    const int dy = at.y() - drag.press.y();
    const int right = frame.x() + frame.width();
    const int bottom = frame.y() + frame.height();
    const int pictureRight = picture.x() + picture.width();
    const int pictureBottom = picture.y() + picture.height();
    QRect r = frame;
    switch (drag.zone) {
    case CutFrameZone::None:
        break;
    case CutFrameZone::Move: {
        int left = std::max(frame.x() + dx, picture.x());
        int top = std::max(frame.y() + dy, picture.y());
        if (left + frame.width() > pictureRight)
            left = pictureRight - frame.width();
        if (top + frame.height() > pictureBottom)
            top = pictureBottom - frame.height();
        r.moveTo(left, top);
        break;
    }
    case CutFrameZone::Left: {
        // The right edge stays where it is, also when the left edge stops at the picture's.
        const int left = std::max(frame.x() + dx, picture.x());
        r.setRect(left, frame.y(), right - left, frame.height());
        break;
    }
    case CutFrameZone::Top: {
        const int top = std::max(frame.y() + dy, picture.y());
        r.setRect(frame.x(), top, frame.width(), bottom - top);
        break;
    }
    case CutFrameZone::Right: {
        const int width = frame.width() + at.x() - drag.last.x();
        if (frame.x() + width > pictureRight) {
            r.setWidth(pictureRight - frame.x());
        } else {
            r.setWidth(width);
            drag.last.setX(at.x());
        }
        break;
    }
    case CutFrameZone::Bottom: {
        const int height = frame.height() + at.y() - drag.last.y();
        if (frame.y() + height > pictureBottom) {
            r.setHeight(pictureBottom - frame.y());
        } else {
            r.setHeight(height);
            drag.last.setY(at.y());
        }
        break;
    }
    }
    return r;
}

void BeginPictureAreaMode(TMainForm &form, PictureAreaPen pen)
{
    LoadNamedCursor(pen == PictureAreaPen::Cut ? QStringLiteral("CutCursor") : QStringLiteral("CopyAreaCursor"));
    form.CutAreaMode = pen == PictureAreaPen::Cut;
    // The copy to a button lays its frame as the copy does.
    form.CopyAreaMode = pen != PictureAreaPen::Cut;
    const controls::TPenStyle styles[] = {controls::psSolid, controls::psDash, controls::psDot};
    form.shCut()->setPenStyle(styles[int(pen)]);
    ShowResizeGrips(false);
    form.ColorPickMode = false;
    form.FloodFillMode = false;
    form.CopyToButtonTarget = nullptr;
}

void TMainForm::StartPictureAreaMode(PictureAreaPen pen)
{
    BeginPictureAreaMode(*this, pen);
}

void TMainForm::Kopieromrdetilklipbordet1Click()
{
    controls::TImage2 *picture = selectedPicture(*this);
    if (!picture) {
        showClickPictureFirst();
        return;
    }
    const std::optional<QString> file = pictureFile(*this, picture);
    pic::Bitmap bitmap;
    if (!file || !pic::LoadPictureAsBitmap(*file, bitmap))
        return;
    const PictureArea area = PictureAreaUnderFrame(bitmap.image.size(), picture->geometry(), m_shCut->geometry());
    if (area.width() <= 0 || area.height() <= 0)
        return;
    QApplication::clipboard()->setImage(bitmap.image.copy(area.left, area.top, area.width(), area.height()));
}

void TMainForm::shCutMouseDown(Qt::MouseButton button, int x, int y)
{
    Kopieromrdetilklipbordet1Click();
    CutDrag.zone = CutFrameZoneAt(m_shCut->size(), {x, y});
    CutDrag.press = {x, y};
    CutDrag.last = {x, y};
    if (const QCursor *cursor = QApplication::overrideCursor(); cursor && cursor->shape() == Qt::WhatsThisCursor)
        defaultScreenCursor();
    if (button == Qt::RightButton)
        closeCutFrame(*this);
}

void TMainForm::shCutMouseMove(int x, int y)
{
    controls::TImage2 *picture = selectedPicture(*this);
    if (!picture)
        return;
    m_shCut->setCursor(CutFrameCursorAt(m_shCut->size(), {x, y}));
    if (CutDrag.zone == CutFrameZone::None)
        return;
    m_shCut->setGeometry(DragCutFrame(m_shCut->geometry(), picture->geometry(), {x, y}, CutDrag));
}

void TMainForm::shCutMouseUp()
{
    CutDrag = {};
    CutAreaMode = false;
    CopyAreaMode = false;
    if (QWidget *selected = SelectObject().Ctrl)
        FreeSelectionPoints(selected);
}

void TMainForm::shCutMouseEnter()
{
    defaultScreenCursor();
}

void TMainForm::shCutDblClick()
{
    controls::TImage2 *picture = selectedPicture(*this);
    if (!picture) {
        showClickPictureFirst();
        return;
    }
    const controls::TPenStyle pen = m_shCut->penStyle();
    // The dotted frame copies to the button pressed since it was laid; without one it stays
    // up so that the author can still press a button.
    if (pen == controls::psDot && !CopyToButtonTarget) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på en knap")));
        return;
    }
    SetRecButtons(nullptr, false);
    FreeSelectionPoints(picture);
    const std::optional<QString> file = pictureFile(*this, picture);
    pic::PngPicture png;
    if (file && pic::LoadPictureAsPng(*file, png)) {
        const PictureArea area = PictureCutArea(QSize(png.width(), png.height()), picture->geometry(), m_shCut->geometry());
        pic::PngPicture cut;
        if (pic::CropPng(png, area.left, area.top, area.width(), area.height(), cut)) {
            if (pen == controls::psSolid)
                cutPicture(*this, picture, *file, cut);
            else if (pen == controls::psDash)
                copyAsNewPicture(*this, cut);
            else
                copyToButton(*this, cut);
        }
    }
    closeCutFrame(*this);
    editorWindowNeighbours().RefreshBackgroundCopyLabels();
    if (QWidget *selected = SelectObject().Ctrl) {
        PlaceResizeGrips(selected);
        ShowResizeGrips(true);
    }
}

void CancelCutFrame(TMainForm &form)
{
    if (form.shCut()->isVisible())
        closeCutFrame(form);
}

void ConnectCutFrame(TMainForm &form)
{
    controls::TShape2 *frame = form.shCut();
    frame->setBrushStyle(controls::bsClear);
    frame->hide();
    QObject::connect(frame, &controls::TShape2::mouseDown, &form,
                     [&form](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &at) {
                         form.shCutMouseDown(button, at.x(), at.y());
                     });
    QObject::connect(frame, &controls::TShape2::mouseMove, &form,
                     [&form](Qt::KeyboardModifiers, const QPoint &at) { form.shCutMouseMove(at.x(), at.y()); });
    QObject::connect(frame, &controls::TShape2::mouseUp, &form, [&form] { form.shCutMouseUp(); });
    QObject::connect(frame, &controls::TShape2::mouseEnter, &form, [&form] { form.shCutMouseEnter(); });
    QObject::connect(frame, &controls::TShape2::dblClick, &form, [&form] { form.shCutDblClick(); });

    auto *menu = form.findChild<QMenu *>(QStringLiteral("PopupCut"));
    if (!menu) {
        menu = new QMenu(&form);
        menu->setObjectName(QStringLiteral("PopupCut"));
    }
    QAction *copy = MenuItemByName(menu, "Kopieromrdetilklipbordet1", QStringLiteral("Kopier område til klipbordet"));
    QObject::connect(copy, &QAction::triggered, &form, [&form] { form.Kopieromrdetilklipbordet1Click(); });
    // A right press cancels the frame, so only a frame still shown offers its menu.
    frame->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(frame, &QWidget::customContextMenuRequested, menu, [frame, menu](const QPoint &at) {
        if (frame->isVisible())
            menu->popup(frame->mapToGlobal(at));
    });
}

} // namespace quorelle::editor
