#pragma once

#include "controls/objects/highlight_bars.h"

#include <QPoint>
#include <QString>

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

/// What the mouse-over highlight of a page object asks of the program that plays the page.
class HighlightHost
{
public:
    virtual ~HighlightHost();

    virtual const core::IniDocument &projectIni() const = 0;
    /// The program is closing: the objects stay as they are.
    virtual bool closing() const { return false; }
    /// The object has an action the highlight points to.
    virtual bool hasActions(const QString &name) const = 0;
    /// Where the object stands at run time, as on screen: its moved place in the learner's
    /// run-time document, else its stored place.
    virtual QPoint runtimePlace(const QString &name) const = 0;
    /// The main window's four highlight bars.
    virtual controls::HighlightBars bars() const = 0;
};

/// The highlight of the object of `control` by its `HighlightStyle` as the mouse enters it,
/// taken away as it leaves: styles 0 to 2 press the object in by 2 pixels, 1 and 3 frame
/// it, 2 and 4 shade it. An object without actions, and a style outside 0 to 4, shows none.
void ShowObjectHighlight(const HighlightHost &host, QWidget *control, bool leaving);

} // namespace quorelle::media
