#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quorelle::test {

/// Files that are no project files although their names say so: a FIFO, a link to a
/// device that never ends, a sparse file far larger than any project.
enum class SpecialFile { Fifo, LinkToDevZero, Sparse100MB };

inline const char *specialFileLabel(SpecialFile kind)
{
    switch (kind) {
    case SpecialFile::Fifo:
        return "FIFO";
    case SpecialFile::LinkToDevZero:
        return "link to /dev/zero";
    case SpecialFile::Sparse100MB:
        return "sparse 100 MB file";
    }
    return "";
}

/// Writes an INI file of a [Project] section and `sections` sections more of `keys` keys each
/// (a header line "[S1234567]" and lines "k1=1"): small in bytes for what it costs a reader.
/// False when it could not be written.
inline bool writeIniOfManySections(const QString &path, qsizetype sections, qsizetype keys = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = "[Project]\r\nTitel=Mange\r\n";
    bytes.reserve(qsizetype(1) << 20);
    for (qsizetype s = 0; s < sections; ++s) {
        bytes += "[S" + QByteArray::number(s) + "]\r\n";
        for (qsizetype k = 0; k < keys; ++k)
            bytes += "k" + QByteArray::number(k) + "=1\r\n";
        if (bytes.size() >= (qsizetype(1) << 20)) {
            if (file.write(bytes) != bytes.size())
                return false;
            bytes.clear();
        }
    }
    return file.write(bytes) == bytes.size();
}

/// Where the long line of writeIniWithLongLine() lies: a key's name, a value, a section's name.
enum class LongLinePart { Key, Value, Section };

inline const char *longLinePartLabel(LongLinePart part)
{
    switch (part) {
    case LongLinePart::Key:
        return "key";
    case LongLinePart::Value:
        return "value";
    case LongLinePart::Section:
        return "section name";
    }
    return "";
}

/// Writes a project file of a [Project] section, then one line of `lineBytes` bytes (all of
/// them "x" but what makes it a key line of [Project] or a header), then a [Siden] section,
/// lines ended by `lineBreak`; with `breakAfter` false the long line is the file's last, with
/// no break after it. False when it could not be written.
inline bool writeIniWithLongLine(const QString &path, LongLinePart part, qsizetype lineBytes,
                                 const QByteArray &lineBreak = "\r\n", bool breakAfter = true)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto put = [&file](const QByteArray &bytes) { return file.write(bytes) == bytes.size(); };
    QByteArray lead;
    QByteArray tail;
    switch (part) {
    case LongLinePart::Key:
        tail = "=1";
        break;
    case LongLinePart::Value:
        lead = "Caption=";
        break;
    case LongLinePart::Section:
        lead = "[";
        tail = "]";
        break;
    }
    qsizetype run = lineBytes - lead.size() - tail.size();
    if (!put("[Project]" + lineBreak + "Titel=Lang" + lineBreak + lead))
        return false;
    const QByteArray piece(qsizetype(1) << 20, 'x');
    for (; run > piece.size(); run -= piece.size())
        if (!put(piece))
            return false;
    if (!put(piece.left(run) + tail))
        return false;
    return !breakAfter || put(lineBreak + "[Siden]" + lineBreak + "MaxSidetal=1" + lineBreak);
}

/// Makes `path` of that kind; false when the file system refuses.
inline bool makeSpecialFile(SpecialFile kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case SpecialFile::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case SpecialFile::LinkToDevZero:
        return ::symlink("/dev/zero", name.constData()) == 0;
    case SpecialFile::Sparse100MB: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(100LL * 1024 * 1024);
    }
    }
    return false;
}

/// A reader that opens a FIFO waits for a writer for ever. While one of these lives, a
/// reader still blocked after `patience` gets a writer that goes at once (so it reads an end
/// of file): a program that wrongly opens the FIFO fails its test by the rescue instead of
/// hanging the test run. Only a FIFO is ever rescued: a write open of a regular file or of a
/// device succeeds whoever reads it, and would count a slow but right reader as a wrong one.
/// The writer is offered again and again after the patience, so a reader that comes late on
/// a loaded machine is rescued too.
class FifoRescue
{
public:
    explicit FifoRescue(const QString &fifo, std::chrono::milliseconds patience = std::chrono::milliseconds(2000))
        : m_fifo(QFile::encodeName(fifo))
    {
        m_thread = std::thread([this, patience] {
            std::unique_lock lock(m_mutex);
            auto next = std::chrono::steady_clock::now() + patience;
            while (!m_done) {
                if (m_changed.wait_until(lock, next) != std::cv_status::timeout)
                    continue;
                next = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
                ++m_looked;
                m_changed.notify_all();
                struct stat info {};
                if (::stat(m_fifo.constData(), &info) != 0 || !S_ISFIFO(info.st_mode))
                    continue;
                // Without a reader the open fails at once and nothing happens.
                const int fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_rescued = true;
                    ::close(fd);
                }
            }
        });
    }
    ~FifoRescue()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    FifoRescue(const FifoRescue &) = delete;
    FifoRescue &operator=(const FifoRescue &) = delete;

    /// Whether someone was left waiting to read the FIFO and had to be given a writer: the
    /// proof that the FIFO was opened, however fast or slow the machine is.
    bool rescued()
    {
        std::lock_guard lock(m_mutex);
        return m_rescued;
    }
    /// Waits until the rescue has looked for a blocked reader `times` times since it began.
    void waitUntilLooked(int times)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this, times] { return m_looked >= times; });
    }

private:
    QByteArray m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    bool m_rescued = false;
    int m_looked = 0;
    std::thread m_thread;
};

/// The bytes this program has read so far, from any file, by any thread (the kernel's count):
/// what a reader read of a huge file or of a device that never ends shows in it, however fast
/// or slow the machine is.
inline qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar: "))
            return line.mid(7).trimmed().toLongLong();
    return -1;
}

/// Far less than the 100 MB file or an endless device, far more than a program reads to
/// refuse one.
constexpr qint64 kReadOfARefusedFile = 8LL * 1024 * 1024;

/// Gives a project's file and data folder (NAME.qtb and NAME/ in `folder`) a name in bytes
/// that are not UTF-8 (an old stick's Latin-1 "G\xe5rden"), which Qt can neither make nor
/// remove; the old names come back when it goes, so the test's folder can be removed.
class RawProjectName
{
public:
    RawProjectName(const QString &folder, const QString &name, const QByteArray &raw)
        : m_folder(QFile::encodeName(folder) + '/'), m_name(QFile::encodeName(name)), m_raw(raw)
    {
        m_ok = ::rename((m_folder + m_name + ".qtb").constData(), (m_folder + m_raw + ".qtb").constData()) == 0
            && ::rename((m_folder + m_name).constData(), (m_folder + m_raw).constData()) == 0;
    }
    ~RawProjectName()
    {
        ::rename((m_folder + m_raw + ".qtb").constData(), (m_folder + m_name + ".qtb").constData());
        ::rename((m_folder + m_raw).constData(), (m_folder + m_name).constData());
    }
    RawProjectName(const RawProjectName &) = delete;
    RawProjectName &operator=(const RawProjectName &) = delete;

    bool ok() const { return m_ok; }
    /// The project file's path as a program's arguments hold it.
    QString given() const { return QFile::decodeName(m_folder + m_raw + ".qtb"); }

private:
    QByteArray m_folder;
    QByteArray m_name;
    QByteArray m_raw;
    bool m_ok = false;
};

} // namespace quorelle::test
