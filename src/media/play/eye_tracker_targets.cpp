/*
 * Keeps the program-wide object that media windows hand their gaze controls to, and helps them
 * list those controls. Until setEyeTrackerTargets installs an object, eyeTrackerTargets answers
 * with a static one whose methods do nothing, so callers need no null check.
 */
#include "media/play/eye_tracker_targets.h"

#include "controls/objects/zel_button.h"

namespace quorelle::media {

EyeTrackerTargets::~EyeTrackerTargets() = default;

namespace {

EyeTrackerTargets g_emptyTargets;
EyeTrackerTargets *g_targets = nullptr;

} // namespace

EyeTrackerTargets &eyeTrackerTargets()
{
    return g_targets ? *g_targets : g_emptyTargets;
}

void setEyeTrackerTargets(EyeTrackerTargets *targets)
{
    // Nothing is freed here. The owner must pass nullptr before destroying its object, or the next
    // eyeTrackerTargets call follows a dangling pointer.
    g_targets = targets;
}

bool gazeControlShown(const QWidget *control)
{
    return control && control->isVisibleTo(control->window());
}

void addGazeTarget(GazeTargets &targets, qint32 id, QWidget *control, std::function<void()> press, bool when)
{
    // A null control is skipped, so callers may pass optional controls unchecked.
    if (!control || !when)
        return;
    GazeTarget target;
    target.id = id;
    target.control = control;
    target.press = std::move(press);
    targets.push_back(std::move(target));
}

QList<controls::TZelbutton *> gazeTiles(const QWidget *form, QChar letter)
{
    QList<controls::TZelbutton *> tiles;
    if (!form)
        return tiles;
    for (controls::TZelbutton *button : form->findChildren<controls::TZelbutton *>()) {
        // Exactly a button: a kind of control built on one is not a tile.
        if (button->metaObject() != &controls::TZelbutton::staticMetaObject)
            continue;
        const QString name = button->objectName();
        if (name.size() > 1 && name.at(0) == letter)
            tiles << button;
    }
    return tiles;
}

qint32 gazeTagOf(const QWidget *control)
{
    return control ? control->property("Tag").toInt() : 0;
}

} // namespace quorelle::media
