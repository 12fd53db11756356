#include "core/files/send_mail.h"

#include "core/base/dialog_service.h"
#include "platform/process.h"

#include <QStringList>

namespace quorelle::core {


int SendMailMapi(const QString &subject, const QString &body, const QString &attachment,
                 const QString & /*senderName*/, const QString & /*senderAddress*/,
                 const QString & /*recipientName*/, const QString &recipientAddress)
{
    QStringList arguments{QStringLiteral("--utf8")};
    // xdg-email refuses an option with an empty value, so empty ones are left out.
    if (!subject.isEmpty())
        arguments << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        arguments << QStringLiteral("--body") << body;
    if (!attachment.isEmpty())
        arguments << QStringLiteral("--attach") << attachment;
    // "--to" takes the address as a value: one beginning with "-" or "mailto:" stays an address.
    if (!recipientAddress.isEmpty())
        arguments << QStringLiteral("--to") << recipientAddress;

    // The mail program's window stays with the user while events keep flowing, as the
    // mail dialog it stands for would.
    const platform::RunResult run = platform::RunAndWait(QStringLiteral("xdg-email"), arguments, platform::ShowMode::Normal);
    const int result = run.started ? run.exitCode : -1;
    if (result != 0)
        dialogs().warning(QStringLiteral("Error sending mail (") + QString::number(result) + QStringLiteral(")."));
    return result;
}

} // namespace quorelle::core
