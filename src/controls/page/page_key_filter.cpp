/*
 * An event filter that swallows the auto-repeated presses of two page keys. eventFilter puts each
 * event to isRepeatedPageKey and hands on those it rejects; the key codes and the active state
 * come from callbacks that are asked again at each check.
 */
#include "controls/page/page_key_filter.h"

#include "core/base/virtual_keys.h"

#include <QKeyEvent>

namespace quorelle::controls {

PageKeyFilter::PageKeyFilter(std::function<int()> forwardKey, std::function<int()> backKey,
                             std::function<bool()> active, QObject *parent)
    : QObject(parent)
    , m_forwardKey(std::move(forwardKey))
    , m_backKey(std::move(backKey))
    , m_active(std::move(active))
{
}

bool PageKeyFilter::isRepeatedPageKey(const QEvent *event) const
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // An empty `m_active` means that the filter acts at all times. The two key callbacks have no
    // such check and must be set, as calling an empty std::function throws.
    if (!key->isAutoRepeat() || (m_active && !m_active()))
        return false;
    return key->key() == core::QtKeyFromVirtualKey(m_forwardKey())
        || key->key() == core::QtKeyFromVirtualKey(m_backKey());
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

} // namespace quorelle::controls
