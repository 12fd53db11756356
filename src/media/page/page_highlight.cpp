#include "media/page/page_highlight.h"

#include "core/base/windows_color.h"
#include "core/play/object_effect_rules.h"
#include "core/project/ini_document.h"

#include <QWidget>

namespace quorelle::media {

HighlightHost::~HighlightHost() = default;

void ShowObjectHighlight(const HighlightHost &host, QWidget *control, bool leaving)
{
    if (!control || host.closing())
        return;
    const QString name = control->objectName();
    const core::IniDocument &project = host.projectIni();
    const int style = project.readInteger(name, QStringLiteral("HighlightStyle"), -1);
    // Above 4 no style presses, frames or shades: the object is left as it stands.
    if (style < 0 || style > 4 || !host.hasActions(name))
        return;
    const controls::HighlightBars bars = host.bars();
    const QPoint place = host.runtimePlace(name);
    if (leaving) {
        control->move(place);
        controls::HideHighlightBars(bars);
        return;
    }
    if (core::HighlightMoves(style))
        control->move(place + QPoint(2, 2));
    // The bars of an object entered before may still stand: a shadow shows no left or top bar
    // of an earlier frame.
    controls::HideHighlightBars(bars);
    controls::PlaceHighlightBars(
        bars, control->geometry(), style,
        core::colorFromWindows(project.readInteger(QStringLiteral("Project"), QStringLiteral("HLFrameColor"), 255)),
        core::colorFromWindows(project.readInteger(QStringLiteral("Project"), QStringLiteral("HLShadowColor"), 0)));
}

} // namespace quorelle::media
