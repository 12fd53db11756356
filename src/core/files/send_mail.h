#pragma once

#include <QString>

namespace quorelle::core {

/// Hands a message to the user's mail program for editing and sending (through
/// xdg-email); nothing is sent without the user. Every argument may be empty: an empty
/// subject, body, attachment or recipient address is left out. The sender is the user's
/// own mail account, so the sender arguments are not passed on. Texts go over as UTF-8,
/// each value as one argument of its own, so no text can become an option.
///
/// Returns 0 when the mail program took the message; otherwise the exit code of xdg-email
/// (-1 when it could not be started), after the message "Error sending mail (CODE)." was
/// shown.
int SendMailMapi(const QString &subject, const QString &body, const QString &attachment,
                 const QString &senderName, const QString &senderAddress, const QString &recipientName,
                 const QString &recipientAddress);

} // namespace quorelle::core
