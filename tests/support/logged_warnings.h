/*
 * Routes Qt's log messages to one living collector through a static pointer, because a Qt message
 * handler is a plain function without an object.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace quorelle::test {

/// Collects the warnings logged while it lives.
struct Warnings
{
    Warnings() { previous = qInstallMessageHandler(&Warnings::handler); current() = this; }
    ~Warnings()
    {
        qInstallMessageHandler(previous);
        current() = nullptr;
    }
    static Warnings *&current()
    {
        static Warnings *w = nullptr;
        return w;
    }
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        // Nothing is forwarded to `previous`, so debug, info and critical messages are dropped
        // while a collector lives.
        if (type == QtWarningMsg && current())
            current()->texts << text;
    }
    QtMessageHandler previous = nullptr;
    QStringList texts;
};

} // namespace quorelle::test
