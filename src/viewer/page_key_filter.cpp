#include "viewer/page_key_filter.h"

#include "core/virtual_keys.h"
#include "viewer/viewer_state.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace quorelle::viewer {

bool PageKeyFilter::isRepeatedPageKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (!key->isAutoRepeat())
        return false;
    // The keys of section Project, not Siden, from which the menu short-cuts take theirs.
    const core::IniDocument &project = viewerState().ProjectIni;
    const int forward = project.readInteger(QStringLiteral("Project"), QStringLiteral("SideskiftFremTast"), 34);
    const int back = project.readInteger(QStringLiteral("Project"), QStringLiteral("SideskiftTilbageTast"), 33);
    return key->key() == core::QtKeyFromVirtualKey(forward) || key->key() == core::QtKeyFromVirtualKey(back);
}

bool PageKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (isRepeatedPageKey(event)) {
        // An accepted override keeps the menu short-cut from firing; the key press that
        // follows is then dropped here too.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void setPageChangeHook()
{
    static QPointer<PageKeyFilter> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new PageKeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace quorelle::viewer
