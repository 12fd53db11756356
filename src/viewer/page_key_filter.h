#pragma once

#include <QObject>

namespace quorelle::viewer {

/// Holding a page key changes the page once: the auto-repeated presses of the page keys
/// ([Project] SideskiftFremTast, default 34 Page Down, and SideskiftTilbageTast, default 33
/// Page Up) are dropped before any window sees them. Installed on the application, it
/// watches every window of the program.
class PageKeyFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// True for a key event that the filter drops.
    static bool isRepeatedPageKey(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

/// Installs the filter on the application once (the page-key hook of the main window).
void setPageChangeHook();

} // namespace quorelle::viewer
