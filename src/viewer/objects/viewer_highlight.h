#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quorelle::viewer {

/// The page loader's test whether an object has any action; objects without one get no
/// highlight. Until the loader installs its test every object counts as having actions.
void setObjectActionTest(std::function<bool(const QString &objectName)> test);

/// The mouse-over highlight of a page object by its HighlightStyle: styles 0 to 2 press the
/// object 2 px right and down, 1 and 3 frame it in [Project] HLFrameColor, 2 and 4 give it a
/// shadow in HLShadowColor; -1 none. Leaving puts the object back and hides the bars.
void ShowViewerHighlight(QWidget *control, bool leaving);

} // namespace quorelle::viewer
