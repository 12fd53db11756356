// The marks of selected objects (name label and corner points) and the handles the action
// editor puts beside objects.

#include "controls/objects/rich_edit_with_links.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/properties/tekst_form.h"
#include <QPointer>

#include "core/files/picture_file_names.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/project/project_file_check.h"
#include "core/text/translate.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/drag_drop_panel.h"
#include "editor/mainwindow/editing/object_commands.h"
#include "editor/mainwindow/editing/object_menus.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/undo/undo_store.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace quorelle::editor {

namespace {

// Each object's ini section holds this key. A missing key reads as true, so an object counts as
// visible until it is first toggled.
const QString kVisObjekt = QStringLiteral("VisObjekt");

/// A small panel that reports clicks, mouse entry and release.
class PointPanel : public QLabel
{
public:
    using QLabel::QLabel;
    // Runs on a left release inside the panel, not on the press. Setting it also makes the panel
    // accept its left presses and releases, so leave it empty on panels whose clicks should pass
    // to the parent.
    std::function<void()> onClick;
    std::function<void()> onEnter;
    // Runs on any left release, wherever the pointer is by then. Qt sends the release to the
    // widget that took the press, so a drag may end far outside the panel and still be reported
    // here.
    std::function<void()> onRelease;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QLabel::mousePressEvent(event);
        // A panel with a click of its own keeps the press, so the panel it lies on (the
        // name label under its lock and edit pictures) never sees the click.
        if (onClick && event->button() == Qt::LeftButton)
            event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base handler may mark the event as ignored, so the accept further down has to follow
        // this call.
        QLabel::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton)
            return;
        if (onClick)
            event->accept();
        if (onRelease)
            onRelease();
        // Letting go outside the panel cancels the click. The panel is still read here after
        // onRelease has returned, so an onRelease callback must not delete it.
        if (onClick && rect().contains(event->position().toPoint()))
            onClick();
    }
    void enterEvent(QEnterEvent *event) override
    {
        QLabel::enterEvent(event);
        if (onEnter)
            onEnter();
    }
};

void setColour(QWidget *w, const QColor &colour)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
    // A plain child widget does not paint its Window colour by itself; without this the palette
    // change would not show.
    w->setAutoFillBackground(true);
}

/// The small pictures of the name label: a closed or open lock and the edit pen.
QPixmap labelPicture(char which)
{
    // 'e' draws the pen, 'c' the closed lock, and every other letter the open lock.
    QPixmap picture(15, 15);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    if (which == 'e') {
        p.drawLine(3, 12, 12, 3);
        p.drawLine(3, 12, 5, 12);
    } else {
        p.drawRect(3, 7, 9, 6);
        // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the upper half circle.
        // The open lock uses the same arc moved 3 pixels right and 1 up, so the shackle stands off
        // the body.
        if (which == 'c')
            p.drawArc(4, 2, 7, 9, 0, 180 * 16);
        else
            p.drawArc(7, 1, 7, 9, 0, 180 * 16);
    }
    return picture;
}

QWidget *actionEditor()
{
    return toolWindow(QStringLiteral("TfmStatus"));
}

/// Hides the action editor's drag-and-drop buttons and clears its list's selection.
void resetActionEditorDragDrop()
{
    // Without an action editor there is nothing to reset. Row -1 leaves the list with no current
    // row, which HighlightDropTarget relies on when it later asks whether a row was chosen.
    QWidget *editor = actionEditor();
    if (!editor)
        return;
    if (auto *panel = editor->findChild<QWidget *>(QStringLiteral("pnlDragDrop")))
        panel->hide();
    if (auto *list = editor->findChild<QListWidget *>(QStringLiteral("ListBox1")))
        list->setCurrentRow(-1);
}

} // namespace

PMyObject TMainForm::nodeOf(QWidget *control) const
{
    // Works for an object's own control and also for its label, corners and handles, because
    // setObjectNode ties those to the same node. That lets a click handler pass its own panel and
    // reach the object.
    return ObjectNodeOf(control);
}

void TMainForm::CreateSelectionPoints(QWidget *control)
{
    // Marks exist only in edit mode and are held back while a multiple paste runs. A node that
    // already has them, or has no control, is left as it is, so repeated calls make no duplicates.
    if (!m_editMode || m_multiPasteRunning)
        return;
    PMyObject node = nodeOf(control);
    if (!node || node->SPointsCreated || !node->AObject)
        return;
    // Set together with the four panels and cleared in FreeSelectionPoints. PlaceSelectionPoints
    // does nothing unless it is set.
    node->SPointsCreated = true;
    const QString name = node->Navn;
    const QRect r = node->AObject->geometry();

    auto *label = new PointPanel(this);
    label->hide();
    label->setObjectName(QStringLiteral("S") + name);
    setObjectNode(label, node);
    setColour(label, Qt::gray);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(7);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const bool visible = m_projectIni.readBool(name, kVisObjekt, true);
    label->setText(core::TranslateText(visible ? QStringLiteral(" Synlig ") : QStringLiteral(" Usynlig ")));
    label->setToolTip(core::TranslateText(QStringLiteral("Skjul/Vis objekt!")));
    label->setCursor(Qt::PointingHandCursor);
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, label, [this, label](const QPoint &pos) {
        m_popupMenuSPoints->popup(label->mapToGlobal(pos));
    });
    label->onClick = [this, label] { ToggleObjectVisibility(label); };
    label->onEnter = [this] { btnSpotMouseEnter(*this); };
    // The label lies on top of the object's upper edge: an object at (100, 50) gets its label at
    // (100, 35), 15 high, ending at y 50. PlaceSelectionPoints repeats this offset, so change both
    // together.
    label->setGeometry(r.left(), r.top() - 15, 80, 15);
    node->SPointUpLeft = label;

    const bool locked = m_projectIni.readBool(name, QStringLiteral("Locked"), false);
    // The lock is a child of the label, so it moves and is deleted with it. Its own onClick keeps
    // a click on the lock from also toggling the visibility.
    auto *lock = new PointPanel(label);
    lock->setObjectName(QStringLiteral("L") + name);
    lock->setPixmap(labelPicture(locked ? 'c' : 'o'));
    lock->adjustSize();
    lock->move(8, 0);
    // The picture follows the value the click handler returns: true draws the closed lock, false
    // the open one.
    lock->onClick = [this, lock] { lock->setPixmap(labelPicture(imgLockClosedClick(*this, lock) ? 'c' : 'o')); };
    // The pen opens the field's text in the in-place editor.
    if (name.startsWith(QLatin1Char('T'))) {
        auto *edit = new PointPanel(label);
        edit->setObjectName(QStringLiteral("E") + name);
        edit->setPixmap(labelPicture('e'));
        edit->adjustSize();
        edit->move(25, 0);
        // Guarded, because the object's control may be destroyed while the pen still exists. The
        // cast in the click then gives null, as it does for a control of another type, and nothing
        // opens.
        QPointer<QWidget> control = node->AObject;
        edit->onClick = [control] {
            if (auto *field = qobject_cast<controls::TRichEditWithLinks *>(control.data()))
                FmTekst()->btnEditTextClick(field);
        };
    }
    label->show();
    label->raise();

    // Each point is a 4 by 4 square just inside the object. One at (100, 50) sized 200 by 80 gets
    // points at (100, 126), (296, 50) and (296, 126). The upper left corner has none, since the
    // label marks it.
    const QPoint corners[3] = {{r.left(), r.top() + r.height() - 4},
                               {r.left() + r.width() - 4, r.top()},
                               {r.left() + r.width() - 4, r.top() + r.height() - 4}};
    // Must stay in the same order as the corners above, because the loop pairs the two arrays by
    // index.
    QWidget **fields[3] = {&node->SPointDownLeft, &node->SPointUpRight, &node->SPointDownRight};
    for (int i = 0; i < 3; ++i) {
        auto *corner = new PointPanel(this);
        corner->hide();
        setObjectNode(corner, node);
        setColour(corner, Qt::gray);
        corner->setGeometry(QRect(corners[i], QSize(4, 4)));
        *fields[i] = corner;
        corner->onEnter = [this] { btnSpotMouseEnter(*this); };
        corner->show();
    }
    // The new panels are stacked above older siblings, so the grip is lifted over them again.
    if (auto *grip = findChild<QWidget *>(QStringLiteral("shaA"), Qt::FindDirectChildrenOnly))
        grip->raise();
}

void TMainForm::PlaceSelectionPoints(QWidget *control)
{
    // Only moves marks that exist and never makes any. Call it after the object has been moved or
    // resized, since the positions come from its current geometry.
    PMyObject node = nodeOf(control);
    if (!node || !node->SPointsCreated || !node->AObject)
        return;
    const QRect r = node->AObject->geometry();
    if (node->SPointUpLeft) {
        node->SPointUpLeft->move(r.left(), r.top() - 15);
        node->SPointUpLeft->raise();
    }
    // Raised after the label but before the corner points, so the corners end up above the grip
    // here.
    if (auto *grip = findChild<QWidget *>(QStringLiteral("shaA"), Qt::FindDirectChildrenOnly))
        grip->raise();
    if (QWidget *c = node->SPointDownLeft) {
        c->move(r.left(), r.top() + r.height() - c->height());
        c->raise();
    }
    if (QWidget *c = node->SPointUpRight) {
        c->move(r.left() + r.width() - c->width(), r.top());
        c->raise();
    }
    if (QWidget *c = node->SPointDownRight) {
        c->move(r.left() + r.width() - c->width(), r.top() + r.height() - c->height());
        c->raise();
    }
}

void TMainForm::FreeSelectionPoints(QWidget *control)
{
    // Works from any control tied to the node. Deleting the label takes its lock and pen along,
    // and the cleared pointers let CreateSelectionPoints start again. The panels are deleted at
    // once, so this must not run inside one of their own event handlers.
    PMyObject node = nodeOf(control);
    if (!node)
        return;
    node->SPointsCreated = false;
    for (QWidget **field : {&node->SPointUpLeft, &node->SPointDownLeft, &node->SPointUpRight, &node->SPointDownRight}) {
        delete *field;
        *field = nullptr;
    }
}

void TMainForm::DeselectAllObjects()
{
    for (PMyObject node = FirstObject(); node; node = node->PNext) {
        // FreeSelectionPoints finds the node through its control, so it needs one. The line after
        // the call clears the flag for nodes that have no control.
        if (node->SPointsCreated && node->AObject)
            FreeSelectionPoints(node->AObject);
        node->SPointsCreated = false;
    }
    ShowResizeGrips(false);
}

bool TMainForm::IsObjectSelected(const QString &name) const
{
    // The select list is kept apart from the SPointsCreated marks; neither this test nor
    // DeselectAllObjects looks at the other.
    return m_meSelectList.contains(name);
}

void TMainForm::RemoveFromSelectList(const QString &name)
{
    // Takes out every entry of that name, so a name added twice is gone after one call. The
    // object's marks stay.
    m_meSelectList.removeAll(name);
}

void TMainForm::ToggleObjectVisibility(QWidget *panel)
{
    PMyObject node = nodeOf(panel);
    if (!node)
        return;
    // With the key missing the object counts as visible, so the first toggle stores false.
    const bool visible = !m_projectIni.readBool(node->Navn, kVisObjekt, true);
    m_projectIni.writeBool(node->Navn, kVisObjekt, visible);
    // The panel passed in is the name label itself, so its text follows the stored value. The
    // object's control is neither hidden nor shown here.
    if (auto *label = qobject_cast<QLabel *>(panel))
        label->setText(core::TranslateText(visible ? QStringLiteral(" Synlig ") : QStringLiteral(" Usynlig ")));
    core::ReportWrite(m_projectIni.updateFile());
}

QWidget *TMainForm::makeHandle(PMyObject node, const QString &name, const QRect &geometry)
{
    // The result is always a PointPanel, and callers rely on that when they cast it back to set
    // callbacks. It is not shown yet, and the caller must store it in the node so that it can be
    // freed.
    auto *handle = new PointPanel(this);
    handle->setObjectName(name);
    setObjectNode(handle, node);
    handle->setAlignment(Qt::AlignCenter);
    handle->setGeometry(geometry);
    return handle;
}

void TMainForm::CreateDragHandle(QWidget *control)
{
    if (m_multiPasteRunning)
        return;
    PMyObject node = nodeOf(control);
    // A handle already there is kept, also one made by CreateDropTargetHandle, since both use the
    // same field. The selection marks below are made in either case.
    if (node && !node->SPointDragDrop && node->AObject) {
        const QRect r = node->AObject->geometry();
        // The handle hangs directly under the object's left edge: an object at (100, 50) with
        // height 80 gets it at (100, 130).
        auto *handle = static_cast<PointPanel *>(
            makeHandle(node, QStringLiteral("DD") + node->Navn, QRect(r.left(), r.top() + r.height(), 42, 34)));
        setColour(handle, Qt::blue);
        handle->setToolTip(core::TranslateText(QStringLiteral("Objektet kan trækkes")));
        handle->onRelease = [this] { epSPointDragMouseUp(*this); };
        handle->show();
        node->SPointDragDrop = handle;
    }
    CreateSelectionPoints(control);
}

void TMainForm::CreateDropTargetHandle(const QString &name)
{
    if (m_multiPasteRunning)
        return;
    for (PMyObject node = FirstObject(); node; node = node->PNext) {
        // The search ends at the first node of this name, whether or not it needed a handle.
        if (node->Navn != name)
            continue;
        if (!node->SPointDragDrop && node->AObject) {
            const QRect r = node->AObject->geometry();
            auto *handle = static_cast<PointPanel *>(
                makeHandle(node, QStringLiteral("DD") + name, QRect(r.left(), r.top() + r.height(), 42, 34)));
            setColour(handle, palette().color(QPalette::Button));
            handle->setToolTip(
                core::TranslateText(QStringLiteral("Objektet er \"målfelt\" for trækbart objekt: ") + name));
            // The drop handler is given its handle, from which nodeOf can find the target object;
            // the drag handler in CreateDragHandle gets only the form.
            handle->onRelease = [this, handle] { epSPointDropMouseUp(*this, handle); };
            handle->show();
            node->SPointDragDrop = handle;
        }
        return;
    }
}

void TMainForm::PlaceDragHandle(const QString &name, bool visible)
{
    for (PMyObject node = FirstObject(); node; node = node->PNext) {
        // A node without a handle is passed over, so a name that has none changes nothing.
        if (node->Navn != name || !node->SPointDragDrop)
            continue;
        node->SPointDragDrop->setVisible(visible);
        if (node->AObject) {
            const QRect r = node->AObject->geometry();
            // Placed 3 pixels lower than where the handle was made: with the object's lower edge
            // at 130 it moves to y 133.
            node->SPointDragDrop->move(r.left(), r.top() + r.height() + 3);
        }
        return;
    }
}

void TMainForm::FreeAllDragDropHandles()
{
    // The editor's buttons and list row refer to the handles' state, so they are reset along with
    // them. Cleared pointers let the create methods make new handles later.
    resetActionEditorDragDrop();
    for (PMyObject node = FirstObject(); node; node = node->PNext) {
        delete node->SPointDragDrop;
        node->SPointDragDrop = nullptr;
    }
}

void TMainForm::HighlightDropTarget(const QString &name)
{
    if (!IsAnyObjectSelected())
        return;
    // Clears any earlier row first, so a current row at the end of this method can only come from
    // the target found below.
    resetActionEditorDragDrop();
    QWidget *editor = actionEditor();
    auto *list = editor ? editor->findChild<QListWidget *>(QStringLiteral("ListBox1")) : nullptr;
    for (PMyObject node = FirstObject(); node; node = node->PNext) {
        if (!node->SPointDragDrop)
            continue;
        // The name is tested first, so a target that is also the selected object turns yellow.
        // Otherwise the selected object gets the button colour and the remaining handles turn
        // blue.
        if (node->Navn == name) {
            setColour(node->SPointDragDrop, Qt::yellow);
            if (editor)
                editor->setProperty("DTDropTarget", name);
            if (list) {
                // A negative row means the list has no entry for this target; then no row is
                // chosen and the buttons stay hidden.
                if (const int row = DropTargetRow(list, name); row >= 0)
                    list->setCurrentRow(row);
            }
        } else if (node->AObject && node->AObject == m_selectObject.Ctrl) {
            setColour(node->SPointDragDrop, palette().color(QPalette::Button));
        } else {
            setColour(node->SPointDragDrop, Qt::blue);
        }
    }
    // The list was found inside the editor, so the editor cannot be null here.
    if (list && list->currentRow() >= 0) {
        if (auto *panel = editor->findChild<QWidget *>(QStringLiteral("pnlDragDrop")))
            panel->show();
    }
}

void TMainForm::CreateTextToSpeechHandle(PMyObject node)
{
    if (m_multiPasteRunning || !node || node->SPointTextToSpeech || !node->AObject)
        return;
    // The 90 by 90 handle stands left of the object with their lower edges level: an object at
    // (100, 50) with height 80 gets it at (10, 40), ending at y 130.
    const QRect r = node->AObject->geometry();
    auto *handle = static_cast<PointPanel *>(makeHandle(
        node, QStringLiteral("TT") + node->Navn, QRect(r.left() - 90, r.top() + r.height() - 90, 90, 90)));
    QPixmap speaker(90, 90);
    speaker.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the handle; a pixmap
        // should not be copied while it is being painted on.
        QPainter p(&speaker);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::darkGray);
        p.setPen(Qt::NoPen);
        p.drawRect(22, 35, 14, 20);
        p.drawPolygon(QPolygon({{36, 35}, {56, 20}, {56, 70}, {36, 55}}));
    }
    handle->setPixmap(speaker);
    handle->setCursor(Qt::PointingHandCursor);
    handle->onClick = [this, handle] { btnZuzeRavaClick(*this, handle); };
    // Follows the stored visibility at the time it is made. ToggleObjectVisibility does not update
    // it afterwards.
    handle->setVisible(m_projectIni.readBool(node->Navn, kVisObjekt, true));
    node->SPointTextToSpeech = handle;
}

void TMainForm::FreeAllTextToSpeechHandles()
{
    for (PMyObject node = FirstObject(); node; node = node->PNext) {
        delete node->SPointTextToSpeech;
        node->SPointTextToSpeech = nullptr;
    }
}

void TMainForm::UpdateObjectMenuChecks(const QString &name)
{
    if (name.isEmpty())
        return;
    // Searches the whole tree below the window, so items inside sub-menus are found too. An item
    // that does not exist is skipped by the callers.
    const auto item = [this](const char *itemName) { return findChild<QAction *>(QLatin1String(itemName)); };
    const auto tick = [&](const char *itemName, const char *key) {
        if (QAction *action = item(itemName)) {
            // Items that act on `toggled` must not run their command when only ticked here.
            const QSignalBlocker quiet(action);
            // Comes before the tick, since an action that is not checkable shows none.
            action->setCheckable(true);
            action->setChecked(m_projectIni.readBool(name, QLatin1String(key), false));
        }
    };
    tick("ShowRecAtButton", "showRecButtons");
    // The picture and GIF items share one key, so they are ticked together.
    tick("ShowRecAtImage", "showRecButtonsImg");
    tick("ShowRecAtGif", "showRecButtonsImg");
    tick("VisZuzeravaSymbol1", "ZuzeRavaShowHide");
    for (const char *lockItem : {"lockToPage1", "lockToPage2", "lockToPage3", "lockToPage4", "lockToPage5"})
        tick(lockItem, "Locked");
    if (QAction *resize = item("Resizebilledet2")) {
        // The parts are joined without a separator, so the project folder must end with one. The
        // stem has no extension; the search looks for either picture type and answers "notfound"
        // when there is none.
        const QString stem = m_projectFolder + m_projectName + QStringLiteral("/billeder/") + name;
        resize->setVisible(core::pictures::FindBmpOrPng(stem) != QLatin1String("notfound"));
    }
    if (QAction *link = item("benBilledlink1"))
        link->setVisible(m_projectIni.readBool(name, QStringLiteral("ExImageLink"), false));
}

QMenu *TMainForm::GetOwningPopupMenu(QAction *item)
{
    if (!item)
        return nullptr;
    // An item whose parent is not a menu gives null. For an item in a sub-menu, the loop climbs
    // until the parent is no longer a menu and returns that outermost one.
    auto *menu = qobject_cast<QMenu *>(item->parent());
    // A sub-menu's items belong to the context menu it hangs from.
    while (menu && qobject_cast<QMenu *>(menu->parent()))
        menu = qobject_cast<QMenu *>(menu->parent());
    return menu;
}

void TMainForm::ReopenProjectIni()
{
    const QString file = m_projectFolder + m_projectName + m_projectExt;
    // Stays false on a first opening, so the file is then always read. When true, the read is
    // skipped and the document in memory is kept.
    bool unwritten = false;
    if (m_projectIniOpen) {
        // Changes not yet in the file go there before it is read back. The mark of a project
        // being edited stays: it is set again at once, and taking it out and putting it back
        // wrote an unchanged file twice, which a full or pulled drive refused each time.
        core::ReportWrite(m_projectIni.updateFileIfModified());
        // A drive that did not take the document (full) leaves the file there but older than
        // it: read again, it would drop the changes that wait to be written. A file gone with
        // its drive is still tried, and the read's failure told.
        unwritten = core::PendingContent(file).has_value() && QFileInfo::exists(file);
    }
    core::MakeFileWritable(file);
    // A file that cannot be read now keeps the document in memory, which holds every key:
    // an empty one marked open would be written over the project.
    if (!unwritten && !core::ReadProjectDocument(m_projectIni, file))
        return;
    // Reached only with a usable document, freshly read or kept. A failed read has returned by
    // now, leaving the open flag and the undo store as they were.
    core::RememberDriveOf(file);
    m_projectIniOpen = true;
    // Marks the project as being edited; whether it was already is not asked here. A file
    // that holds the mark already is not written again.
    m_projectIni.writeBool(QStringLiteral("Project"), QStringLiteral("open_editing"), true);
    core::ReportWrite(m_projectIni.updateFileIfModified());
    undoStore().reset();
    // Keeps the tool button 20 pixels from the right edge: in a window 1000 wide, a button of 40
    // goes to x 940.
    m_btnTools->move(width() - m_btnTools->width() - 20, m_btnTools->y());
    if (auto *pageNumber = findChild<QWidget *>(QStringLiteral("lbSidetal"), Qt::FindDirectChildrenOnly))
        pageNumber->move(pageNumber->x(), height() - 30);
}

} // namespace quorelle::editor
