/*
 * Finds the sound file that belongs to an event in a project. The kind of event, with a name or
 * the numbers of its place, gives a file stem; the stem is looked up in the "lyd/" folder under
 * the data folder with several extensions. Kinds are compared exactly, including upper and lower
 * case.
 */
#include "core/event_sounds.h"

#include "core/ini_document.h"

#include <QFileInfo>

namespace quorelle::core {

namespace {

// Later entries win, because lastExisting keeps the last hit: here .mid beats .mp3, then .wma,
// then .wav. The second list swaps the middle two, so .wma beats .mp3.
const char *const kOwnOrderClick[] = {".wav", ".wma", ".mp3", ".mid"};
const char *const kOwnOrder[] = {".wav", ".mp3", ".wma", ".mid"};

template<size_t N>
QString lastExisting(const QString &stemPath, const char *const (&order)[N])
{
    QString found;
    // There is no early exit on purpose of the order: with both a .wav and a .mid present, the
    // .mid is returned. Nothing found gives an empty string.
    for (const char *ext : order)
        if (QFileInfo::exists(stemPath + QLatin1String(ext)))
            found = stemPath + QLatin1String(ext);
    return found;
}

} // namespace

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
    // A kind missing from the table falls through to None.
    for (const auto &g : kGroups)
        if (kind == QLatin1String(g.kind))
            return g.flag;
    return SoundFreeFlag::None;
}

// Builds the stem without folder or extension. An unknown kind gives an empty string, which
// findEventSoundFile takes as no sound.
QString eventSoundStem(const QString &kind, const QString &name, const EventSoundPlace &place)
{
    const QString page = QString::number(place.page);
    if (kind == QLatin1String("MusKlik") || kind == QLatin1String("LinkKlik")
        || kind == QLatin1String("OnVideoPos") || kind == QLatin1String("Timeline"))
        return name;
    if (kind == QLatin1String("MusInd"))
        return name + QLatin1String("MI");
    if (kind == QLatin1String("MusUd"))
        return name + QLatin1String("MU");
    if (kind == QLatin1String("Skanne"))
        return name + QLatin1String("SK");
    // The row comes before the page: row 2 on page 5 gives "25RS".
    if (kind == QLatin1String("RowSound"))
        return QString::number(place.row) + page + QLatin1String("RS");
    if (kind == QLatin1String("RightText"))
        return name + QLatin1String("RT");
    if (kind == QLatin1String("WrongText"))
        return name + QLatin1String("WT");
    // Name "a" dropped on target "b" gives "a_DD_b".
    if (kind == QLatin1String("DragDrop"))
        return name + QLatin1String("_DD_") + place.dropTarget;
    if (kind == QLatin1String("SideVis"))
        return page;
    if (kind == QLatin1String("Background"))
        return page + QLatin1String("BG");
    if (kind == QLatin1String("OnScore"))
        return page + QLatin1String("PO");
    if (kind == QLatin1String("PageVisited"))
        return QStringLiteral("PV");
    if (kind == QLatin1String("MemoryDone"))
        return page + QLatin1String("MD");
    if (kind == QLatin1String("MemoryRight"))
        return page + QLatin1String("MR");
    if (kind == QLatin1String("MemoryWrong"))
        return page + QLatin1String("MW");
    if (kind == QLatin1String("FremMusInd"))
        return QLatin1String("Frem") + page;
    if (kind == QLatin1String("TilbageMusInd"))
        return QLatin1String("Tilbage") + page;
    // Page 3 with line block 2 gives "3SLD2".
    if (kind == QLatin1String("SLineD"))
        return page + QLatin1String("SLD") + QString::number(place.lineBlock);
    return QString();
}

QString findEventSoundFile(const QString &kind, const QString &name, const EventSoundPlace &place,
                           const IniDocument &project)
{
    Q_UNUSED(project);
    // Here the name is itself the path to test, so neither folder nor extension is added.
    if (kind == QLatin1String("AutomationSounds"))
        return QFileInfo::exists(name) ? name : QString();
    const bool click = kind == QLatin1String("MusKlik") || kind == QLatin1String("Caption");
    // Caption has no entry in eventSoundStem and would come back empty, so its name serves
    // directly as the stem.
    const QString stem = kind == QLatin1String("Caption") ? name : eventSoundStem(kind, name, place);
    if (stem.isEmpty())
        return QString();
    // The folder is joined without a separator, so dataFolder must end in a slash.
    const QString stemPath = place.dataFolder + QLatin1String("lyd/") + stem;
    return click ? lastExisting(stemPath, kOwnOrderClick) : lastExisting(stemPath, kOwnOrder);
}

QString findBackgroundSoundFile(const EventSoundPlace &place)
{
    // The background stem uses only the page, so the name can be empty: page 4 looks for "lyd/4BG"
    // plus an extension.
    return lastExisting(place.dataFolder + QLatin1String("lyd/") + eventSoundStem(QStringLiteral("Background"), QString(), place),
                        kOwnOrder);
}

bool EventSoundExists(const QString &path)
{
    // Cuts a dot and three letters, then tries its own list: "x.wav" counts as existing when only
    // "x.mp3" is there. A .mid file alone doesn't count.
    const QString base = path.left(path.size() - 4);
    for (const char *ext : {".mp3", ".wav", ".wma"})
        if (QFileInfo::exists(base + QLatin1String(ext)))
            return true;
    return false;
}

SoundFileLength GetSoundFileLength(const QString &path)
{
    // The path is not opened; every call returns a default-constructed length.
    Q_UNUSED(path);
    return {};
}

} // namespace quorelle::core
