#pragma once

#include <QString>

class QWidget;

namespace quorelle::editor {

/// Shows every object named in [section] key (a blank-separated list) with the object's
/// show effect, or for a timeline event (key "TimelineInfo") the event's `Effect` and
/// `EffectTime`; an object that fails is passed by. Nothing while closing.
void ShowObjectsFromKey(const QString &section, const QString &key);

/// Hides every object named in [section] key with its hide effect (or the timeline
/// event's); a name that fails ends the list.
void HideObjectsFromKey(const QString &section, const QString &key);

/// In test mode shows a pop-up object in its own window; true when it is shown there (or
/// its open window got the focus). "read" is the page loader's call, "show" a show list's.
bool ShowObjectPopUp(const QString &name, const QString &mode);

/// Makes every object of the page visible.
void ShowAllPageObjects();

/// Stops the animation of every GIF of the page that has a picture.
void StopGifAnimations();

} // namespace quorelle::editor
