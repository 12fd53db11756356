// A failure met inside an event's handling is told once the handler has returned: a box
// opened there would run the event loop inside it.

#include "core/base/queued_messages.h"

#include "core/base/scripted_dialog_service.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace quorelle::core;
using Kind = ScriptedDialogService::Kind;

namespace {

/// Runs the event loop until `done` holds or a generous number of passes went by.
template <typename Done>
void turnLoopUntil(Done done)
{
    for (int i = 0; i < 1000 && !done(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

/// A message box as the widgets show one: it waits in an event loop of its own while open,
/// and counts a box opened while another is open.
class LoopingDialogs : public ScopedScriptedDialogs
{
public:
    void warning(const QString &text, const QString &title) override
    {
        ScopedScriptedDialogs::warning(text, title);
        if (open++ > 0)
            ++openedInsideAnother;
        if (onShow)
            onShow(text);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        --open;
    }
    std::function<void(const QString &)> onShow;
    int open = 0;
    int openedInsideAnother = 0;
};

} // namespace

TEST(QueuedMessages, AFailureMetInsideAHandlerIsToldAfterItOnceAndInOrder)
{
    ScopedScriptedDialogs dialogs;
    qsizetype shownInside = -1;
    bool handled = false;
    QTimer::singleShot(0, [&] {
        QueueWarning(QStringLiteral("Den første"));
        QueueWarning(QStringLiteral("Den anden"));
        QueueWarning(QStringLiteral("Den første"));
        shownInside = dialogs.shown().size();
        handled = true;
    });
    turnLoopUntil([&] { return handled && dialogs.shown().size() >= 2; });
    EXPECT_EQ(shownInside, 0) << "nothing is shown while the timer's handler runs";
    EXPECT_EQ(dialogs.texts(Kind::Warning), (QStringList{QStringLiteral("Den første"), QStringLiteral("Den anden")}))
        << "in order, and the same text queued twice is told once";
}

// A failure met while a box of the queue is open (a timer firing in the box's loop) waits
// until that box is closed: boxes follow each other, never one inside another.
TEST(QueuedMessages, AFailureMetWhileABoxIsOpenFollowsIt)
{
    LoopingDialogs dialogs;
    dialogs.onShow = [&](const QString &text) {
        if (text == QStringLiteral("Først"))
            QTimer::singleShot(0, [] { QueueWarning(QStringLiteral("Bagefter")); });
    };
    QueueWarning(QStringLiteral("Først"));
    turnLoopUntil([&] { return dialogs.texts(Kind::Warning).size() >= 2; });
    EXPECT_EQ(dialogs.texts(Kind::Warning), (QStringList{QStringLiteral("Først"), QStringLiteral("Bagefter")}));
    EXPECT_EQ(dialogs.openedInsideAnother, 0);
}

// What a test's scope queued and did not see is told to that scope, never to the next one.
TEST(QueuedMessages, WhatAScopeQueuedStaysInItsRecord)
{
    {
        ScopedScriptedDialogs first;
        QueueWarning(QStringLiteral("Til den første"));
        EXPECT_TRUE(first.shown().isEmpty());
    }
    ScopedScriptedDialogs second;
    turnLoopUntil([] { return false; });
    EXPECT_TRUE(second.shown().isEmpty());
}
