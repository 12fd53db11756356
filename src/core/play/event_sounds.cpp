/*
 * Chooses the sound file an event or a page plays and measures how long a sound lasts. Each search
 * of the project's "lyd" folder goes through one LydLookup, which is asked for one or two stems
 * and remembers the last file found, so the order of the questions decides which sound wins. Mouse
 * clicks and captions ask for a word sound before their own sound, while other kinds ask once. The
 * measuring half picks libsndfile or ffprobe by the file's extension and reports both results in
 * the same structure.
 */
#include "core/play/event_sounds.h"

#include "core/files/media_probe.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/project/object_names.h"
#include "core/text/rtf/rich_text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <sndfile.h>

namespace quorelle::core {

namespace {

// The extension orders: each extension found overrides the ones before it.
using ExtensionOrder = const char *const[4];
ExtensionOrder kClickOrder = {".wav", ".wma", ".mp3", ".mid"};
ExtensionOrder kOwnOrder = {".wav", ".mp3", ".wma", ".mid"};
// With "ok.wma" and "ok.wav" both on disk, a word plays the ".wav", as it comes last here;
// kClickOrder would let a ".mid" win instead.
ExtensionOrder kWordOrder = {".wma", ".mp3", ".mid", ".wav"};

const QString kLyd = QStringLiteral("lyd");

// The questions of one look-up, answered from the listing of the project's `lyd` folder.
// The extension found is kept between the stems asked, as the play rule shares it between
// the word sound and the event's own sound.
class LydLookup
{
public:
    explicit LydLookup(const EventSoundPlace &place)
        : m_place(place)
    {
        mediaListing().setPage(place.dataFolder, place.page);
    }

    // May be called again for a second stem, which takes over only when it has a file of its own.
    // After "_ok.wav" was found, a stem with just "k1.mp3" changes the extension to ".mp3" and the
    // file to "k1.mp3". A stem with no file leaves ".wav" in place, fails the last check and so
    // keeps "_ok.wav".
    void lookFor(const QString &stem, ExtensionOrder &order)
    {
        // A stem can be free text, such as a caption, so one that cannot serve as a single file
        // name is passed over and the earlier result stands.
        if (!isSafePathComponent(stem))
            return;
        for (const char *ext : order)
            if (mediaListing().exists(kLyd, stem + QLatin1String(ext)))
                m_extension = QLatin1String(ext);
        if (!m_extension.isEmpty() && mediaListing().exists(kLyd, stem + m_extension))
            m_fileName = stem + m_extension;
    }

    // The file's path as it is spelt on disk; none for a sound linked out of the project.
    QString file() const
    {
        if (m_fileName.isEmpty())
            return QString();
        const QString path = resolvePath(m_place.dataFolder, kLyd + QLatin1Char('/') + m_fileName);
        return IsProjectDataFile(m_place.dataFolder, path) ? path : QString();
    }

private:
    // Held by reference, so the place must outlive the look-up.
    const EventSoundPlace &m_place;
    QString m_extension;
    QString m_fileName;
};

// The word a click sounds when the object has no click sound of its own.
QString clickWord(const QString &name, const EventSoundPlace &place, const IniDocument &project)
{
    const QString kind = ObjectKindFromName(name, project);
    // A button's word is its caption behind an underscore: "Ok" gives "_Ok", and a button without
    // a caption gives "_noSound".
    if (kind == QLatin1String("knap"))
        return QLatin1Char('_') + project.readString(name, QStringLiteral("Caption"), QStringLiteral("noSound"));
    if (kind == QLatin1String("billede") && isSafePathComponent(name)) {
        const QString textFile = FindProjectDataFile(place.dataFolder, QStringLiteral("tekster"), name + QStringLiteral(".txt"));
        if (!textFile.isEmpty()) {
            QTextDocument text;
            if (!loadRichTextFile(textFile, &text).ok())
                return QString();
            // The picture's text file is the word itself, lower-cased and without outer white
            // space, so a text reading "Hest" with a line break after it asks for "hest".
            return text.toPlainText().toLower().trimmed();
        }
    }
    return QStringLiteral("noSound");
}

// Takes its argument by value because remove() edits the string in place.
QString withoutTildes(QString word)
{
    return word.remove(QLatin1Char('~'));
}

// Logs the cause in full but hands back only the short error word. The milliseconds stay 0, so
// callers must look at the error to tell a failure from a sound with no length.
SoundFileLength lengthFailed(const QString &path, const char *error, const QString &why)
{
    qWarning("The length of the sound %s cannot be read: %s", qPrintable(path), qPrintable(why));
    return {0, QLatin1String(error)};
}

// Wave and MP3 files, as libsndfile reads both.
SoundFileLength sndfileLength(const QString &path)
{
    SF_INFO info{};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    // There is no handle after a failed open, and libsndfile then gives the reason for a null one.
    if (!file)
        return lengthFailed(path, "Open Failed", QString::fromLocal8Bit(sf_strerror(nullptr)));
    // The header values are already in `info`, so the file is closed before they are judged and no
    // return path leaves it open.
    sf_close(file);
    if (info.samplerate <= 0 || info.frames < 0)
        return lengthFailed(path, "Status Failed", QStringLiteral("no sample rate or length"));
    // Widened to 64 bits before multiplying, so long sounds do not overflow. 66150 frames at 44100
    // Hz give 1500 ms, and the seconds are cut down to 1.
    const qint64 milliseconds = qint64(info.frames) * 1000 / info.samplerate;
    return {int(milliseconds / 1000), QString(), milliseconds};
}

// Formats libsndfile lacks (WMA) are measured by ffprobe.
SoundFileLength ffprobeLength(const QString &path)
{
    QString error;
    const std::optional<qint64> milliseconds = ProbeMediaDurationMs(path, &error);
    if (!milliseconds)
        return lengthFailed(path, error == QLatin1String("no duration") ? "Status Failed" : "Open Failed", error);
    return {int(*milliseconds / 1000), QString(), *milliseconds};
}

} // namespace

// Kinds are compared exactly, letter case included, so "caption" would give None.
SoundFreeFlag soundFreeFlagOf(const QString &kind)
{
    static const struct
    {
        const char *kind;
        SoundFreeFlag flag;
    } kGroups[] = {
        {"SideVis", SoundFreeFlag::Page},       {"SLineD", SoundFreeFlag::Mouse},
        {"LinkKlik", SoundFreeFlag::Mouse},     {"MusKlik", SoundFreeFlag::Mouse},
        {"MusInd", SoundFreeFlag::Mouse},       {"MusUd", SoundFreeFlag::Mouse},
        {"DragDrop", SoundFreeFlag::Answer},    {"RightText", SoundFreeFlag::Answer},
        {"Caption", SoundFreeFlag::Answer},     {"WrongText", SoundFreeFlag::Answer},
        {"OnScore", SoundFreeFlag::Score},      {"PageVisited", SoundFreeFlag::Visit},
    };
    for (const auto &g : kGroups)
        if (kind == QLatin1String(g.kind))
            return g.flag;
    return SoundFreeFlag::None;
}

QString findEventSoundFile(const QString &kind, const QString &name, const EventSoundPlace &place,
                           const IniDocument &project)
{
    // Here the name is a path already; it is returned as given when a file is there, and "lyd" is
    // not asked.
    if (kind == QLatin1String("AutomationSounds"))
        return QFileInfo(name).isFile() ? name : QString();

    LydLookup lookup(place);
    const bool caption = kind == QLatin1String("Caption");
    const bool click = kind == QLatin1String("MusKlik");
    if ((caption || click) && project.readBool(QStringLiteral("Project"), QStringLiteral("PlayCS"), true))
        lookup.lookFor(withoutTildes(caption ? name : clickWord(name, place, project)), kWordOrder);
    // The text of `Caption` is its own stem, "~" and all.
    const QString stem = caption ? name : eventSoundStem(kind, name, place);
    // Asked after the word, so that the event's own sound replaces it. A caption without "~" asks
    // for the same stem twice: with both "hej.wav" and "hej.mid" there, the word order picks the
    // ".wav" and this second pass changes it to the ".mid".
    if (!stem.isEmpty())
        lookup.lookFor(stem, caption || click ? kClickOrder : kOwnOrder);
    return lookup.file();
}

QString findBackgroundSoundFile(const EventSoundPlace &place)
{
    LydLookup lookup(place);
    lookup.lookFor(eventSoundStem(QStringLiteral("Background"), QString(), place), kOwnOrder);
    return lookup.file();
}

bool EventSoundExists(const QString &path)
{
    // Expects a dot and three letters at the end: "lyd/k1.mid" becomes "lyd/k1" and is then tried
    // with each ending.
    const QString base = path.left(path.size() - 4);
    for (const char *ext : {".mp3", ".wav", ".wma"})
        if (QFileInfo(resolvePath(QString(), base + QLatin1String(ext))).isFile())
            return true;
    return false;
}

SoundFileLength GetSoundFileLength(const QString &path)
{
    const QString file = resolvePath(QString(), path);
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("wav") || extension == QLatin1String("mp3"))
        return sndfileLength(file);
    if (extension == QLatin1String("wma"))
        return ffprobeLength(file);
    // Other endings give zero length with no error. KeepRecording reads exactly that pair as a
    // recording that holds nothing, whereas a failed measurement carries an error and does not
    // stop it.
    return {};
}

} // namespace quorelle::core
