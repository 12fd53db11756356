/*
 * Moves page controls with the mouse during a test run and decides what their release does. A move
 * shifts the control so that the pressed point stays under the pointer. The release tests the
 * control's centre, now and at the press, against the page's visible objects. Objects named as
 * targets run their configured actions, crossword tiles are matched by caption instead, and a
 * release over objects that do not match can send the control home. Settings come from the project
 * document by object name, while the press, the drop locks and the effects belong to the host.
 */
#include "media/play/test_drag.h"

#include "controls/objects/zel_button.h"
#include "core/play/drop_rules.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

namespace quorelle::media {

namespace keys = core::keys;

DragHost::~DragHost() = default;

namespace {

const QString kProject = QStringLiteral("Project");

// One switch for the whole project, off when absent. It is asked both before a drop is recorded
// and before a drag is refused, so a recorded drop holds nothing while the switch is off.
bool lockOnDrop(const DragHost &host)
{
    return host.project().readBool(kProject, keys::LockOnDrop, false);
}

/// The page's other visible objects that the release brought the dragged object onto, in
/// list order. Guarded: drop actions may delete objects while the search goes on.
QList<QPointer<QWidget>> objectsDroppedOnto(const DragHost &host, QWidget *dragged)
{
    const QPoint now = core::DropCentre(dragged->geometry());
    const QPoint start = host.startCenterPoint();
    QList<QPointer<QWidget>> hits;
    for (QWidget *other : host.pageObjects()) {
        if (other && other != dragged && other->isVisible() && core::DroppedOnto(other->geometry(), now, start))
            hits << other;
    }
    return hits;
}

void goHome(QWidget *control, const QPoint &home)
{
    control->move(home);
}

} // namespace

// The two coordinates fall back separately: with 40 in the project and 75 in the scratch store the
// result is 75, without the stored value 40, and with neither 100.
QPoint HomePosition(const DragHost &host, const QString &name)
{
    const QString left = QStringLiteral("left");
    const QString top = QStringLiteral("top");
    const int authoredLeft = host.project().readInteger(name, left, 100);
    const int authoredTop = host.project().readInteger(name, top, 100);
    return {host.userTemp().readInteger(name, left, authoredLeft), host.userTemp().readInteger(name, top, authoredTop)};
}

void DragObjectInTestMode(DragHost &host, QWidget *control, int x, int y)
{
    if (!control)
        return;
    // Comes before the drag checks, so it needs no press. Adding the control's y turns the
    // pointer's y into the parent's coordinates: 5 inside a control at 12 gives 17.
    if (control->y() < 20)
        host.autoShowToolWindow(y + control->y());
    const QString name = control->objectName();
    if (!host.testDragActive() || !host.project().readBool(name, keys::Dragable, false))
        return;
    if (lockOnDrop(host) && host.isDropped(name))
        return;
    control->raise();
    const QPoint press = host.pressPoint();
    // x and y are relative to the control, which moves along, so the press offset is taken off: a
    // control at 50, pressed at 10, with the pointer now at 25, goes to 65.
    control->move(x + control->x() - press.x(), y + control->y() - press.y());
}

void DropDraggedObject(DragHost &host, QWidget *control)
{
    if (!control)
        return;
    const core::IniDocument &ini = host.project();
    const QString name = control->objectName();
    if (ini.readBool(name, QStringLiteral("CWO"), false)
        && ini.readInteger(core::pageSection(host.currentPage()), QStringLiteral("CWStyle"), 0) == 0) {
        DropCrosswordTile(host, control);
        return;
    }
    const QString targets = ini.readString(name, keys::DDTargets, QString());
    QPointer<QWidget> dragged(control);
    bool overObject = false;
    bool onTarget = false;
    // The hits are gathered once, before the first action, so centring the control on one target
    // does not change which others are visited.
    for (const QPointer<QWidget> &other : objectsDroppedOnto(host, control)) {
        // An object deleted by an earlier drop's actions ends the search.
        if (!other || !dragged)
            break;
        overObject = true;
        // A copy of the name: the steps after the centring work with names alone, so they do not
        // touch an object that an action has deleted.
        const QString target = other->objectName();
        if (!core::IsDropTargetName(targets, target) || target == name)
            continue;
        onTarget = true;
        host.setLastDrop(other, dragged);
        if (ini.readBool(kProject, keys::DDCenter, false))
            dragged->move(core::CentredOn(dragged->geometry(), other->geometry()));
        if (lockOnDrop(host))
            host.markDropped(name);
        host.showObjectsFromKey(name, keys::DD_Vis(target));
        host.hideObjectsFromKey(name, keys::DD_Skjul(target));
        host.dropPageChange();
        host.playDropSound(name);
        const QString start = core::readTimelineName(ini, name, keys::DD_StartTimeline(target));
        if (!start.isEmpty())
            host.startTimeline(start);
        const QString stop = core::readTimelineName(ini, name, keys::DD_StopTimeline(target));
        if (!stop.isEmpty())
            host.stopTimeline(stop);
        // Ending the test also skips the video, the score and the remaining targets.
        if (core::readEventFlag(ini, name, keys::DD_Afslut(target))) {
            host.endTest();
            return;
        }
        host.startVideo(name, keys::DD_StartVideo(target));
        host.scorePoint(name + QLatin1Char('_') + target);
    }
    // A control released over empty page stays where it was let go, as does one that met a target.
    if (onTarget || !overObject || !dragged)
        return;
    // The target list only supplies the default; a `JumpBack` key in the object's section
    // overrides it.
    const bool hasTargets = core::JumpBackDefault(targets);
    if (ini.readBool(name, keys::JumpBack, hasTargets))
        goHome(dragged, host.screenPlace(HomePosition(host, name)));
}

void DropCrosswordTile(DragHost &host, QWidget *tile)
{
    if (!tile)
        return;
    const core::IniDocument &ini = host.project();
    const QString name = tile->objectName();
    auto *button = qobject_cast<controls::TZelbutton *>(tile);
    const QString caption = button ? button->caption() : ini.readString(name, QStringLiteral("Caption"), QString());
    QPointer<QWidget> dragged(tile);
    bool overObject = false;
    for (const QPointer<QWidget> &cell : objectsDroppedOnto(host, tile)) {
        if (!cell || !dragged)
            break;
        overObject = true;
        if (!core::IsCrosswordMatch(caption, ini.readString(cell->objectName(), QStringLiteral("CWV"), QString())))
            continue;
        host.setLastDrop(cell, dragged);
        const QRect place = cell->geometry();
        // The size must be set before the centring below, which reads the tile's new geometry.
        dragged->resize(place.size());
        QFont font = dragged->font();
        font.setPointSize(qMax(1, core::CrosswordTileFontSize(place.width())));
        dragged->setFont(font);
        dragged->move(core::CentredOn(dragged->geometry(), place));
        if (lockOnDrop(host))
            host.markDropped(name);
        // A hidden cell is no longer a hit in later drops, so a filled cell takes no second tile.
        cell->hide();
        host.scorePoint(name + QStringLiteral("CWO"));
        host.clearCrosswordChoice();
        return;
    }
    // Reached when no cell matched; over empty page the tile stays where it was released.
    if (!overObject || !dragged)
        return;
    dragged->move(host.screenPlace({ini.readInteger(name, QStringLiteral("left"), 100), ini.readInteger(name, QStringLiteral("top"), 100)}));
    host.clearCrosswordChoice();
}

} // namespace quorelle::media
