#pragma once

#include "controls/players/mpv_player.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace quorelle::test {

/// True while a film player of any window still opens its file.
inline bool AFilmStillOpens()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        for (const controls::MpvPlayer *player : window->findChildren<controls::MpvPlayer *>())
            if (player->hasFile() && !player->isLoaded())
                return true;
    return false;
}

/// Lets every film player finish opening its file (5 s at most), as the program's event loop
/// does long before the author leaves a page, so that a test sees the page as a user would.
/// An event loop rather than a wait that sleeps between looks: the player's reports come
/// through this thread's loop.
inline void LetFilmsOpen()
{
    if (!AFilmStillOpens())
        return;
    QEventLoop loop;
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, &loop, [&loop] {
        if (!AFilmStillOpens())
            loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    look.start();
    loop.exec();
}

} // namespace quorelle::test
