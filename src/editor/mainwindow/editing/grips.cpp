// The main window's part in moving and sizing: the eight resize grips, the page's rubber
// band, the key release and the hidden menu's move and size commands.

#include "editor/mainwindow/base/main_form.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/zel_button.h"
#include "core/base/numbers.h"
#include "core/files/picture_file_names.h"
#include "core/files/safe_names.h"
#include "core/project/ini_document.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/editing/cut_frame.h"
#include "editor/mainwindow/editing/move_size_commands.h"
#include "editor/mainwindow/editing/move_size_neighbours.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/mainwindow/testmode/test_drag.h"
#include "editor/objects/button_image.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/start_form.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quorelle::editor {

using movesize::Frame;
using movesize::Grip;

namespace {

/// The grips by their names, in the order of Grip.
const char *const kGripNames[8] = {"shaA", "shaAB", "shaB", "shaBD", "shaD", "shaCD", "shaC", "shaCA"};

/// Hands the grips' mouse events to the main window's grip handlers.
class GripMouseFilter : public QObject
{
public:
    // The form is also the filter's parent, so the filter is deleted with it and m_form stays
    // valid for the filter's whole life.
    explicit GripMouseFilter(TMainForm *form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        // The position found in kGripNames is the grip's number from here on. Reaching 8 means the
        // watched object is no grip, and its event goes on untouched.
        int grip = 0;
        while (grip < 8 && watched->objectName() != QLatin1String(kGripNames[grip]))
            ++grip;
        if (grip == 8)
            return false;
        // The point is relative to the grip, not to the window. gripMouseMove therefore passes the
        // grip's own position along with it.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (type == QEvent::MouseButtonPress)
            m_form->shaBMouseDown();
        else if (type == QEvent::MouseButtonRelease)
            m_form->shaBMouseUp();
        else
            moveOf(grip, at);
        // Returning true ends the event here, so the grip widget does not handle it as well.
        return true;
    }

private:
    void moveOf(int grip, QPoint at)
    {
        using Move = void (TMainForm::*)(int, int);
        // Must keep the order of kGripNames, because the same number picks the name and the
        // handler. Swapping two entries in one list alone would make a grip resize the wrong
        // edges.
        static const Move moves[8] = {&TMainForm::shaAMouseMove, &TMainForm::shaABMouseMove, &TMainForm::shaBMouseMove,
                                      &TMainForm::shaBDMouseMove, &TMainForm::shaDMouseMove, &TMainForm::shaCDMouseMove,
                                      &TMainForm::shaCMouseMove, &TMainForm::shaCAMouseMove};
        (m_form->*moves[grip])(at.x(), at.y());
    }

    TMainForm *m_form;
};

/// The hidden menu's move and size items and their commands; the menu's table gives the keys.
struct MenuCommand
{
    const char *name;
    void (TMainForm::*handler)();
};

const MenuCommand kMenuCommands[] = {
    {"op1", &TMainForm::op1Click},
    {"ned1", &TMainForm::ned1Click},
    {"hjre1", &TMainForm::hjre1Click},
    {"venstre1", &TMainForm::venstre1Click},
    {"strre1", &TMainForm::strre1Click},
    {"mindre1", &TMainForm::mindre1Click},
    {"memoShapeOP1", &TMainForm::memoShapeOP1Click},
    {"MempShapeNed1", &TMainForm::MempShapeNed1Click},
    {"centrer2", &TMainForm::centrer2Click},
    {"CentrerVertikalt1", &TMainForm::CentrerVertikalt1Click},
    {"CentrerHorisontalt1", &TMainForm::CentrerHorisontalt1Click},
};

} // namespace

// Connects the grips, the hidden menu and the page to their handlers. The grips must exist by now,
// since one that is not found is passed by and stays dead. Meant to run once: a second call would
// connect the menu items again, and one key press would then move an object twice.
void TMainForm::createMoveSizeComponents()
{
    auto *filter = new GripMouseFilter(this);
    for (const char *name : kGripNames) {
        if (auto *grip = findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            grip->installEventFilter(filter);
    }
    for (const MenuCommand &item : kMenuCommands)
        connect(MainMenuItem(this, item.name), &QAction::triggered, this, item.handler);
    // The page's mouse move drives the rubber band.
    if (auto *page = qobject_cast<controls::TManyShape *>(m_siden)) {
        // The signal brings keyboard modifiers but no mouse buttons, so the buttons are asked from
        // the application.
        connect(page, &controls::TManyShape::mouseMove, this, [this](Qt::KeyboardModifiers, const QPoint &at) {
            SidenMouseMove(QApplication::mouseButtons(), at.x(), at.y());
        });
    }
}

// Changes the size at once but not the positions. These follow the next time PlaceResizeGrips
// runs, which works from m_gripSize.
void TMainForm::setGripSize(int size)
{
    m_gripSize = size;
    for (const char *name : kGripNames) {
        if (auto *grip = findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            grip->resize(size, size);
    }
}

void TMainForm::PlaceResizeGrips(QWidget *control)
{
    // A control that is not in the object list has no node, and the grips then stay where they
    // are.
    PMyObject node = nodeOf(control);
    if (!node || !node->AObject)
        return;
    const QRect r = node->AObject->geometry();
    // The outline starts as the object's own rectangle, and a grip drag changes it from there.
    setOutlineFrame(Frame::of(r));
    const bool video = IsVideoName(node->Navn);
    QPoint places[8];
    movesize::gripPlaces(r, m_gripSize, places);
    for (int i = 0; i < 8; ++i) {
        auto *grip = findChild<QWidget *>(QLatin1String(kGripNames[i]), Qt::FindDirectChildrenOnly);
        if (!grip)
            continue;
        // Grey grips mark a video, black ones any other object.
        grip->setPalette(QPalette(video ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black)));
        grip->setGeometry(QRect(places[i], QSize(m_gripSize, m_gripSize)));
    }
    // Raised in a different order from kGripNames: the four with two letters come last and so lie
    // on top where a small object makes the grips overlap.
    for (const char *name : {"shaA", "shaB", "shaC", "shaD", "shaAB", "shaBD", "shaCD", "shaCA"}) {
        if (auto *grip = findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            grip->raise();
    }
    PlaceDragHandle(node->Navn, true);
    ToggleOutlineFrame();
}

void TMainForm::shaBMouseDown()
{
    if (!m_editMode)
        return;
    moveSizeNeighbours().SetRecButtons(false);
    // Taken at the press, before anything has changed, so one entry covers the whole drag.
    if (IsAnyObjectSelected())
        AddUndoEntry(QStringLiteral("MoveSizeObject"), m_selectObject.Ctrl->objectName());
    ToggleOutlineFrame();
    // gripMouseMove ignores moves until this is set, so passing over a grip without pressing it
    // does nothing.
    setGripDragActive(true);
}

void TMainForm::gripMouseMove(int grip, int x, int y)
{
    if (!GripDragActive())
        return;
    const auto *sender = findChild<QWidget *>(QLatin1String(kGripNames[grip]), Qt::FindDirectChildrenOnly);
    if (!sender)
        return;
    // Pictures, videos and GIFs keep their proportions. The ratio is fObjects, height divided by
    // width.
    const bool keepAspect = IsImageSelected() || IsVideoSelected() || IsGifSelected();
    // The outline is toggled once with its old rectangle and once with the new one. The change
    // must stay between the two calls, or the old outline would not be the one taken away.
    ToggleOutlineFrame();
    setOutlineFrame(movesize::gripFrame(Grip(grip), OutlineFrame(), x, y, sender->pos(), keepAspect, fObjects));
    ToggleOutlineFrame();
}

void TMainForm::shaAMouseMove(int x, int y) { gripMouseMove(int(Grip::A), x, y); }
void TMainForm::shaABMouseMove(int x, int y) { gripMouseMove(int(Grip::AB), x, y); }
void TMainForm::shaBMouseMove(int x, int y) { gripMouseMove(int(Grip::B), x, y); }
void TMainForm::shaBDMouseMove(int x, int y) { gripMouseMove(int(Grip::BD), x, y); }
void TMainForm::shaDMouseMove(int x, int y) { gripMouseMove(int(Grip::D), x, y); }
void TMainForm::shaCDMouseMove(int x, int y) { gripMouseMove(int(Grip::CD), x, y); }
void TMainForm::shaCMouseMove(int x, int y) { gripMouseMove(int(Grip::C), x, y); }
void TMainForm::shaCAMouseMove(int x, int y) { gripMouseMove(int(Grip::CA), x, y); }

// Ends a grip drag by giving the object the outline's rectangle, writing its keys and bringing its
// contents up to the new size. Up to that point only the outline has changed, so an inverted
// outline can be dropped without touching the object.
void TMainForm::shaBMouseUp()
{
    if (OutlineFrame().inverted()) {
        // An edge dragged past the opposite one: the page is shown as it was.
        ClearOutlineFrame();
        setGripDragActive(false);
        ShowPage();
        update();
        return;
    }
    if (!IsAnyObjectSelected()) {
        setGripDragActive(false);
        return;
    }
    QWidget *c = m_selectObject.Ctrl;
    const QString name = c->objectName();
    const bool picture = IsImageSelected();
    const bool text = IsTextFieldSelected();
    const bool button = IsButtonSelected();
    const bool video = IsVideoSelected();
    // The points belong to the old geometry. They are freed before the object changes and made
    // again further down.
    FreeSelectionPoints(c);
    ApplyOutlineFrame(c);
    ToggleOutlineFrame();
    double scale = 1.0;
    // Must come before the keys are written, as it compares the new width with the stored one. A
    // stored width of 100 and a new one of 150 give a scale of 1.5.
    if (picture) {
        // A stored width of 0 or below has no scale to take; the label keeps its font.
        const int stored = m_projectIni.readInteger(name, QStringLiteral("width"), 100);
        scale = stored > 0 ? double(c->width()) / stored : 1.0;
    }
    WriteSelectedObjectKeys(c);
    // May change the height, so it runs before the grips are placed around the object.
    if (video)
        moveSizeNeighbours().FitVideoHeight(c);
    PlaceResizeGrips(c);
    setGripDragActive(false);
    CreateSelectionPoints(c);
    PlaceSelectionPoints(c);
    if (text)
        c->update();
    if (button) {
        if (auto *zel = qobject_cast<controls::TZelbutton *>(c)) {
            // The object's name becomes part of a file path here. A name that is not a plain path
            // component gives an empty string, and the button image is then left alone.
            const QString file = core::isSafePathComponent(name)
                ? core::pictures::FindBmpOrPng(DataFolder() + QStringLiteral("billeder/") + name)
                : QString();
            // Without a stored margin a twentieth of the width is used, with halves rounded to
            // even: a width of 90 gives 4.5 and so 4, a width of 110 gives 5.5 and so 6.
            const int margin = m_projectIni.readInteger(name, QStringLiteral("Margen"), core::roundHalfEven(c->width() / 20.0));
            if (!file.isEmpty() && file != QLatin1String("notfound"))
                PlaceButtonImage(false, file, zel, margin);
        }
    }
    if (picture) {
        // A label picture gets a new font size instead of a reloaded file: at scale 1.5 a 12-point
        // font becomes 18. An object without width or height takes the other branch.
        if (c->width() != 0 && c->height() != 0 && IsLabelImageSelected()) {
            const int size = moveSizeNeighbours().LabelEditorFont().pointSize();
            ApplyLabelFontSize(c, core::roundHalfEven(scale * size), core::roundHalfEven(PixelsPerInch() * 230 / 96.0));
        } else {
            // Guards the division and keeps the old ratio for an object without width. 200 by 150
            // pixels gives 0.75, which later drags keep to.
            if (c->width() > 0)
                fObjects = double(c->height()) / c->width();
            QApplication::processEvents();
            ReloadObjectPicture(c);
        }
        // Written a second time because the new font size or the reloaded picture may have changed
        // the object since the first time. The grips follow for the same reason.
        WriteSelectedObjectKeys(c);
        PlaceResizeGrips(c);
    }
    moveSizeNeighbours().RenderBackgroundCopyLabels();
    ShowResizeGrips(true);
}

void TMainForm::SidenMouseMove(Qt::MouseButtons buttons, int x, int y)
{
    Q_UNUSED(buttons);
    if (StartFormVisible() || !ProjectOpen())
        return;
    AutoHideToolWindow(y);
    if (RubberBandActive && m_editMode)
        MoveRubberBand(x, y);
}

// Releasing any key ends colour picking and, in edit mode, test dragging, link following and an
// open rubber band. `event` may be null, and then the steps for Escape and Shift are left out.
void TMainForm::FormKeyUp(QKeyEvent *event)
{
    ColorPickMode = false;
    if (event && event->key() == Qt::Key_Escape)
        CancelCutFrame(*this);
    if (m_editMode) {
        setTestDragActive(false);
        FollowLinkMode = false;
        // Override cursors are stacked, so a single restore could leave an older one showing. The
        // loop empties the stack.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        moveSizeNeighbours().CloseTargetPicker();
        if (RubberBandActive) {
            // A key event carries no mouse position, so the pointer is read and mapped to the
            // window to close the rubber band.
            const QPoint at = mapFromGlobal(QCursor::pos());
            EndRubberBand(at.x(), at.y());
        }
    }
    if (event && event->key() == Qt::Key_Shift && (IsImageSelected() || IsTextFieldSelected() || IsShapeSelected()))
        PlaceResizeGrips(m_selectObject.Ctrl);
}

void TMainForm::keyReleaseEvent(QKeyEvent *event)
{
    QWidget::keyReleaseEvent(event);
    FormKeyUp(event);
}

// Runs one move or size command on the selected objects in turn, selecting each by its name
// because the command works on one control at a time.
void TMainForm::runForSelection(const QString &command)
{
    // Selection points on all objects go before anything moves. The loop below makes new ones at
    // the new places.
    for (PMyObject node = FirstObject(); node; node = node->PNext) {
        if (node->SPointsCreated && node->AObject)
            FreeSelectionPoints(node->AObject);
    }
    // A name whose object is gone is passed by.
    const QStringList names = m_meSelectList;
    // Loops over the copy taken above, so the names hold even if selecting an object changes the
    // form's own list.
    for (const QString &name : names) {
        if (name.isEmpty() || !SelectObjectByName(name) || !m_selectObject.Ctrl)
            continue;
        MoveSizeSelectedObject(command, m_selectObject.Ctrl);
        CreateSelectionPoints(m_selectObject.Ctrl);
    }
}

void TMainForm::op1Click() { runForSelection(QStringLiteral("op")); }
void TMainForm::ned1Click() { runForSelection(QStringLiteral("ned")); }
void TMainForm::hjre1Click() { runForSelection(QStringLiteral("højre")); }
void TMainForm::venstre1Click() { runForSelection(QStringLiteral("venstre")); }
void TMainForm::strre1Click() { runForSelection(QStringLiteral("størreWidth")); }
void TMainForm::mindre1Click() { runForSelection(QStringLiteral("mindreWidth")); }
void TMainForm::memoShapeOP1Click() { runForSelection(QStringLiteral("størreHeight")); }
void TMainForm::MempShapeNed1Click() { runForSelection(QStringLiteral("mindreHeight")); }
void TMainForm::centrer2Click() { runForSelection(QStringLiteral("centrer")); }
// This and the next command pass by runForSelection and hand the centring on the page to the
// neighbour service.
void TMainForm::CentrerVertikalt1Click() { moveSizeNeighbours().CentreVerticallyOnPage(); }
void TMainForm::CentrerHorisontalt1Click() { moveSizeNeighbours().CentreHorizontallyOnPage(); }

} // namespace quorelle::editor
