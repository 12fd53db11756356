#pragma once

#include "support/write_bytes.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <ostream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorelle::test {

/// While it lives, the program's sound goes to a sound card of the test's own instead of the
/// machine's (fake_sound_card.so, built beside the tests): no sound server is found, and the
/// card, like one without mixing, serves one player at a time and tells the next it is busy.
/// It can be made missing, as on a machine without sound. It plays at the pace of the sound, as a
/// real card does, and what it has played lands in a file: a sound cut short or started at the
/// wrong place shows there. The sound library reads its settings anew at each opening, so the
/// card takes effect at once.
class FakeSoundCard
{
public:
    FakeSoundCard()
        : m_oldAlsa(qgetenv("ALSA_CONFIG_PATH"))
        , m_oldPulse(qgetenv("PULSE_SERVER"))
        , m_hadAlsa(qEnvironmentVariableIsSet("ALSA_CONFIG_PATH"))
        , m_hadPulse(qEnvironmentVariableIsSet("PULSE_SERVER"))
    {
        const QByteArray folder = m_dir.path().toLocal8Bit();
        const QByteArray library = QByteArrayLiteral(QUORELLE_BINARY_DIR "/tests/fake_sound_card.so");
        const QByteArray settings = "pcm_type.quorelle_card { lib \"" + library + "\" }\n"
            "pcm_type.quorelle_paced { lib \"" + library + "\" }\n"
            "pcm_hook_type.quorelle_card_release { lib \"" + library + "\" }\n"
            "pcm.default { type quorelle_card folder \"" + folder + "\" }\n"
            "pcm.quorelle_card_out {\n"
            "  type hooks\n"
            "  slave.pcm { type quorelle_paced file \"" + folder + "/out.raw\" }\n"
            "  hooks.0 { type quorelle_card_release }\n"
            "}\n";
        const QString path = m_dir.filePath(QStringLiteral("alsa.conf"));
        writeBytes(path, settings);
        qputenv("ALSA_CONFIG_PATH", path.toLocal8Bit());
        // A server that is not there: the desktop's own, if any, is not met.
        qputenv("PULSE_SERVER", "unix:" + folder + "/no-server");
    }
    ~FakeSoundCard()
    {
        if (m_hadAlsa)
            qputenv("ALSA_CONFIG_PATH", m_oldAlsa);
        else
            qunsetenv("ALSA_CONFIG_PATH");
        if (m_hadPulse)
            qputenv("PULSE_SERVER", m_oldPulse);
        else
            qunsetenv("PULSE_SERVER");
    }
    FakeSoundCard(const FakeSoundCard &) = delete;
    FakeSoundCard &operator=(const FakeSoundCard &) = delete;

    /// The card is taken out (true) or put back.
    void setMissing(bool missing)
    {
        writeBytes(m_dir.filePath(QStringLiteral("state")), missing ? "missing" : "present");
    }
    /// The card tells a sound takes `ms` more to be heard than what it holds, as a wireless headset
    /// or a sound server does: the library then reads a place that much behind what it has handed
    /// out (before the start of a sound just started, or before a seek's target just after it).
    /// From the next opening on.
    void setLatency(int ms) { writeBytes(m_dir.filePath(QStringLiteral("latency")), QByteArray::number(ms)); }
    /// The card takes a buffer as small as the player asks (a tenth of a second) instead of one of
    /// two seconds at least: the player then hands it sound, and reads its place, every few
    /// hundredths of a second, as on most machines, but a player held back on a busy machine may
    /// starve it. From the next opening on.
    void setSmallBuffer() { writeBytes(m_dir.filePath(QStringLiteral("small-buffer")), "yes"); }
    /// The bytes played on the card since it was made or cleared.
    qint64 bytesPlayed() const { return QFileInfo(m_dir.filePath(QStringLiteral("out.raw"))).size(); }
    /// A piece of a place-marked sound (`placeMarkedWavBytes`) played without a break: the marks of
    /// its first and last sample, which are its first's plus the milliseconds of the sound.
    struct Piece
    {
        int first = 0, last = 0;
        bool operator==(const Piece &other) const { return first == other.first && last == other.last; }
        friend std::ostream &operator<<(std::ostream &out, const Piece &piece)
        {
            return out << piece.first << ".." << piece.last;
        }
    };
    /// What was played of place-marked sounds, piece by piece in the order heard; the silence a
    /// player pads with is left out. A sound played whole is one piece from its first mark to its
    /// last; one cut short ends early, one started late begins late.
    QList<Piece> piecesPlayed() const
    {
        QFile file(m_dir.filePath(QStringLiteral("out.raw")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        QList<Piece> pieces;
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            const int mark = qFromLittleEndian<qint16>(bytes.constData() + i);
            if (mark == 0)
                continue;
            if (!pieces.isEmpty() && (mark == pieces.last().last || mark == pieces.last().last + 1))
                pieces.last().last = mark;
            else
                pieces.append({mark, mark});
        }
        return pieces;
    }
    /// Forgets what was played; only while no player holds the card.
    void clearPlayed() { QFile::remove(m_dir.filePath(QStringLiteral("out.raw"))); }
    /// One entry per opening of the card: "played", "busy" or "missing".
    QList<QByteArray> openings() const
    {
        QFile file(m_dir.filePath(QStringLiteral("opens")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = file.readAll().split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    /// True while a player holds the card.
    bool held() const
    {
        const int lock = ::open(QFile::encodeName(m_dir.filePath(QStringLiteral("held"))).constData(),
                                O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock < 0)
            return false;
        const bool taken = ::flock(lock, LOCK_EX | LOCK_NB) != 0;
        ::close(lock);
        return taken;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldAlsa, m_oldPulse;
    bool m_hadAlsa, m_hadPulse;
};

} // namespace quorelle::test
