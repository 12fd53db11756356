#pragma once

#include <QObject>

#include <functional>

namespace quorelle::controls {

/// Holding a page key changes the page once: while the filter is active, the auto-repeated
/// presses of the two page keys are dropped before any window (or menu short-cut) sees
/// them; a first press always passes. Installed on the application, it watches every window
/// of the program. The program says which keys turn the page and when the filter acts.
class PageKeyFilter : public QObject
{
    Q_OBJECT
public:
    /// `forwardKey` and `backKey` give the virtual-key codes of the page keys (read anew for
    /// each key, as the project may change them); `active` tells whether to act now.
    PageKeyFilter(std::function<int()> forwardKey, std::function<int()> backKey, std::function<bool()> active,
                  QObject *parent = nullptr);

    /// True for a key event that the filter drops.
    bool isRepeatedPageKey(const QEvent *event) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<int()> m_forwardKey;
    std::function<int()> m_backKey;
    std::function<bool()> m_active;
};

} // namespace quorelle::controls
