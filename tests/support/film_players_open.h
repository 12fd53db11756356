#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QWidget>

namespace quorelle::test {

/// True while a film player of any window still opens its file.
inline bool AFilmStillOpens()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        for (const QMediaPlayer *player : window->findChildren<QMediaPlayer *>())
            if (player->mediaStatus() == QMediaPlayer::LoadingMedia)
                return true;
    return false;
}

/// Lets every film player finish opening its file (5 s at most), as the program's event loop
/// does long before the author leaves a page: a player stopped or deleted while it still opens
/// its film (after a play) waits a whole second for the media back end. An event loop rather
/// than a wait that sleeps between looks: a player opens its film in many round trips through
/// this thread, each of which a sleep would stretch.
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
