#pragma once

#include <QString>

namespace quorelle::core {

/// The road of every message that tells a failure (a write or read that failed, a command
/// refused): it is shown once the event being handled has returned, never inside it. A box
/// opened inside a press, a key, a timer or a player's report runs the event loop there,
/// and a page change from a timer, a second press or a player's next report would run in
/// the middle of the handler, on objects it may free. The handler learns what it needs (the
/// failure and why) from the result it holds; the user is told a moment later.
/// The same text queued again before it is shown is shown once.
void QueueWarning(const QString &text, const QString &title = QString());

/// Shows every queued message now, oldest first (the event loop calls it; a program that
/// ends, or a check that must see what the user was told, calls it too).
void ShowQueuedMessages();

} // namespace quorelle::core
