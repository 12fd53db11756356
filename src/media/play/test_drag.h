#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

/// What the test-mode drag and drop needs of the program that shows the page: the editor
/// and the Viewer each adapt their own page to it. Objects are the page's controls; their
/// object names are the object names of the project file.
class DragHost
{
public:
    virtual ~DragHost();

    virtual const core::IniDocument &project() const = 0;
    /// The window place of a design place: the Viewer plays a page scaled to its screen, so a
    /// home read from the project must be scaled as the page's objects were when built.
    virtual QPoint screenPlace(const QPoint &design) const { return design; }
    /// The per-user scratch store of run-time places (`UserTempIni`).
    virtual const core::IniDocument &userTemp() const = 0;
    /// The page's objects in list order.
    virtual QList<QWidget *> pageObjects() const = 0;
    virtual int currentPage() const = 0;
    /// A press in test mode is pending (`TestDragActive`).
    virtual bool testDragActive() const = 0;
    /// The press in the control's coordinates, and the pressed object's centre then.
    virtual QPoint pressPoint() const = 0;
    virtual QPoint startCenterPoint() const = 0;
    /// `QTB/Dropped`: the object was dropped while `LockOnDrop` was on.
    virtual bool isDropped(const QString &name) const = 0;
    virtual void markDropped(const QString &name) = 0;
    /// The tool window's automatic showing at the top edge, with the pointer's window y.
    virtual void autoShowToolWindow(int windowY) = 0;
    /// The last drop target and dropped object, read by the drop's page change and sound.
    virtual void setLastDrop(QWidget *target, QWidget *dropped) = 0;
    virtual void showObjectsFromKey(const QString &section, const QString &key) = 0;
    virtual void hideObjectsFromKey(const QString &section, const QString &key) = 0;
    /// The page change of the trigger "DragDrop" and the drop's event sound.
    virtual void dropPageChange() = 0;
    virtual void playDropSound(const QString &draggedName) = 0;
    virtual void startTimeline(const QString &name) = 0;
    virtual void stopTimeline(const QString &name) = 0;
    /// Test mode ends (the editor switches to edit mode).
    virtual void endTest() = 0;
    virtual void startVideo(const QString &section, const QString &key) = 0;
    virtual void scorePoint(const QString &identifier) = 0;
    /// The pending choice of the click-style crossword is forgotten.
    virtual void clearCrosswordChoice() = 0;
};

/// A mouse move over a page object (x, y in the control): a pending press in test mode
/// drags a `Dragable` object unless a drop lock holds it.
void DragObjectInTestMode(DragHost &host, QWidget *control, int x, int y);

/// The release of a dragged object: its drop targets run their drop actions, or the object
/// goes back home when it was released over another object.
void DropDraggedObject(DragHost &host, QWidget *control);

/// The letter-tile variant of the drop on crossword pages.
void DropCrosswordTile(DragHost &host, QWidget *tile);

/// The object's home: its left and top in the scratch store when recorded there, else its
/// `left` and `top` keys (default 100).
QPoint HomePosition(const DragHost &host, const QString &name);

} // namespace quorelle::media
