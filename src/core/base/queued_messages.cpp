#include "core/base/queued_messages.h"

#include "core/base/dialog_service.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>

namespace quorelle::core {

namespace {

struct QueuedMessage
{
    QString text;
    QString title;
};

struct MessageQueue
{
    QList<QueuedMessage> waiting;
    bool posted = false;  // a call to show them is on its way through the event loop
    bool showing = false; // a box of the queue is open: later ones follow it, not inside it
};

MessageQueue &queue()
{
    static MessageQueue q;
    return q;
}

} // namespace

void QueueWarning(const QString &text, const QString &title)
{
    MessageQueue &q = queue();
    for (const QueuedMessage &m : q.waiting) {
        if (m.text == text && m.title == title)
            return;
    }
    q.waiting.append(QueuedMessage{text, title});
    if (q.posted || q.showing)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        // No event loop to return to: nothing is being handled either.
        ShowQueuedMessages();
        return;
    }
    q.posted = true;
    QMetaObject::invokeMethod(app, [] {
        queue().posted = false;
        ShowQueuedMessages();
    }, Qt::QueuedConnection);
}

void ShowQueuedMessages()
{
    MessageQueue &q = queue();
    if (q.showing)
        return;
    q.showing = true;
    while (!q.waiting.isEmpty()) {
        const QueuedMessage m = q.waiting.takeFirst();
        dialogs().failure(m.text, m.title);
    }
    q.showing = false;
}

} // namespace quorelle::core
