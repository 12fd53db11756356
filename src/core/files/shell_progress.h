#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace quorelle::core {

/// The progress window of a file copy that is not silent. Core only reports; the window
/// itself is a widget (src/controls installs it), so core stays free of widgets.
class ShellProgress
{
public:
    virtual ~ShellProgress() = default;
    /// The operation begins; itemCount files will be handled.
    virtual void start(int itemCount) = 0;
    /// itemsDone files are handled; item is the one being handled now.
    virtual void advance(const QString &item, int itemsDone) = 0;
    /// True when the user asked to stop.
    virtual bool cancelled() const = 0;
    /// The operation has ended; the window goes away.
    virtual void finish() = 0;
};

/// Makes the progress window of a shell copy. Without one (tests, programs without
/// windows) a copy shows no progress.
using ShellProgressFactory = std::function<std::unique_ptr<ShellProgress>()>;

/// Installs the factory; an empty one removes it.
void setShellProgressFactory(ShellProgressFactory factory);

/// A new progress window, or nullptr when no factory is installed.
std::unique_ptr<ShellProgress> createShellProgress();

} // namespace quorelle::core
