#include "core/send_mail.h"

#include "core/dialog_service.h"

#include <QEventLoop>
#include <QProcess>
#include <QStringList>

namespace quorelle::core {

namespace {

/// Runs the program and waits for it with events flowing, as the mail dialog it stands for
/// would; -1 when it cannot start or crashes.
int runMailProgram(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    process.start(QStringLiteral("xdg-email"), arguments);
    if (!failedToStart && process.state() != QProcess::NotRunning)
        loop.exec();
    if (failedToStart || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace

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

    const int result = runMailProgram(arguments);
    if (result != 0)
        dialogs().warning(QStringLiteral("Error sending mail (") + QString::number(result) + QStringLiteral(")."));
    return result;
}

} // namespace quorelle::core
