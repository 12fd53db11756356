#pragma once

#include <QString>

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::editor {

/// What the object-effect window ("TfmEffect") shows for an object: its animation, tempo and
/// duration, and its highlight boxes (enabled only for an object with a click action).
struct ObjectEffectFields
{
    int effect = 0;
    int speed = 200;
    int duration = -1;
    bool highlightEnabled = false; ///< only an object with a click action highlights
    bool animate = false;
    bool frame = false;
    bool shadow = false;
};
ObjectEffectFields ReadObjectEffectFields(const core::IniDocument &project, const QString &name);

/// The caption of a page-change target: the special targets' names (translated), else the
/// name of the page with that number.
QString PageTargetCaption(int code);

/// Shows the actions of the object `name` (or "Siden" for the page, or a link section) in
/// the action editor, when it is open.
void UpdateActionEditor(const QString &name);

} // namespace quorelle::editor
