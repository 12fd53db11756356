#pragma once

#include "media/wav_file.h"

#include "controls/players/mpv_player.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <QtGlobal>

#include <algorithm>

namespace quorelle::test {

/// Whether this machine's player layer plays sound in real time, found once per program by a
/// bare player apart from the players under test. With no sound output the layer plays into
/// nothing at the pace of a listener, so this holds on every machine where it works at all;
/// tests of real playback skip, naming the reason, rather than pass where nothing was played.
inline bool mediaBackEndPlaysSound()
{
    static const bool plays = [] {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("probe.wav"));
        if (!writeBytes(file, wavBytes(600)))
            return false;
        controls::MpvPlayer player(controls::MpvPlayer::Kind::Sound);
        qint64 furthest = 0;
        QElapsedTimer clock;
        qint64 firstReportAt = -1;
        qint64 lastReportAt = -1;
        bool over = false;
        QObject::connect(&player, &controls::MpvPlayer::positionChanged, &player, [&](quint64, qint64 position) {
            furthest = std::max(furthest, position);
            if (position > 0) {
                lastReportAt = clock.elapsed();
                if (firstReportAt < 0)
                    firstReportAt = lastReportAt;
            }
        });
        QObject::connect(&player, &controls::MpvPlayer::ended, &player, [&] { over = true; });
        QObject::connect(&player, &controls::MpvPlayer::failed, &player, [&] { over = true; });
        clock.start();
        player.load(file);
        (void)QTest::qWaitFor([&] { return over; }, 20000);
        // An output without a clock runs through the sound at once: its positions say nothing
        // of what a listener hears, and tests that time playback would read nonsense.
        const bool paced = furthest >= 300 && lastReportAt - firstReportAt >= 100;
        return furthest > 0 && paced;
    }();
    return plays;
}

/// Whether the sounds a player was given while this lives were heard. The back end reports play
/// positions while a sound plays, but on a busy machine a short sound may run to its end before
/// the first report; so a sound also counts as heard when it ended without the player's warning
/// that it refused or lost it. Ask only after the player reported the end.
class PlayWitness
{
public:
    template <class Player>
    explicit PlayWitness(Player &player)
    {
        m_connection = QObject::connect(&player, &Player::positionChanged, &player,
                                        [this](qint64 position) { m_furthest = std::max(m_furthest, position); });
        current() = this;
        m_previous = qInstallMessageHandler(&PlayWitness::handle);
    }
    ~PlayWitness()
    {
        QObject::disconnect(m_connection);
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    PlayWitness(const PlayWitness &) = delete;
    PlayWitness &operator=(const PlayWitness &) = delete;

    bool heard() const { return m_furthest > 0 || !m_refused; }
    qint64 furthest() const { return m_furthest; }

private:
    static PlayWitness *&current()
    {
        static PlayWitness *witness = nullptr;
        return witness;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        PlayWitness *witness = current();
        if (witness && type == QtWarningMsg && message.startsWith(QLatin1String("The event sound ")))
            witness->m_refused = true;
        if (witness && witness->m_previous)
            witness->m_previous(type, context, message);
    }

    QMetaObject::Connection m_connection;
    QtMessageHandler m_previous = nullptr;
    qint64 m_furthest = -1;
    bool m_refused = false;
};

inline const char *const kNoSoundOutput = "this machine's media back end plays no sound (no audio output)";

} // namespace quorelle::test
