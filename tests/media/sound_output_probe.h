#pragma once

#include "media/wav_file.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace quorelle::test {

/// Whether this machine's media back end plays sound at all, found once per program by a bare
/// QMediaPlayer apart from the players under test: without a working audio output the back end
/// plays nothing and reports no play position. Tests of real playback skip, naming the reason,
/// rather than pass where nothing was heard.
inline bool mediaBackEndPlaysSound()
{
    static const bool plays = [] {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("probe.wav"));
        if (!writeFile(file, wavBytes(300)))
            return false;
        QMediaPlayer player;
        QAudioOutput output;
        player.setAudioOutput(&output);
        qint64 furthest = 0;
        QObject::connect(&player, &QMediaPlayer::positionChanged, &player,
                         [&](qint64 position) { furthest = std::max(furthest, position); });
        player.setSource(QUrl::fromLocalFile(file));
        player.play();
        (void)QTest::qWaitFor(
            [&] {
                const QMediaPlayer::MediaStatus status = player.mediaStatus();
                return status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia
                    || player.error() != QMediaPlayer::NoError;
            },
            20000);
        return furthest > 0;
    }();
    return plays;
}

inline const char *const kNoSoundOutput = "this machine's media back end plays no sound (no audio output)";

} // namespace quorelle::test
