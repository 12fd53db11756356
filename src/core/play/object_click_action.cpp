#include "core/play/object_click_action.h"

#include "core/files/safe_names.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/project/object_names.h"

namespace quorelle::core {

namespace {

const QString kClickActionBilleder = QStringLiteral("billeder");
const QString kClickActionLyd = QStringLiteral("lyd");

/// The questions the click rules ask of one object's section and files.
class ClickActionFacts
{
public:
    ClickActionFacts(const IniDocument &ini, const ClickActionPlace &place, const QString &name, MediaListing &files)
        : m_ini(ini)
        , m_place(place)
        , m_name(name)
        , m_files(files)
        // A name from the project file that is not one path component names no file of ours.
        , m_safeName(isSafePathComponent(name))
    {
        m_files.setPage(place.dataFolder, place.page);
    }

    /// Present, not empty and not "0": an action with a target. An empty value names no
    /// target, as everywhere in the event keys.
    bool targetSet(const QString &key) const
    {
        const QString value = text(key, QString());
        return !value.isEmpty() && value != QLatin1String("0");
    }
    bool listSet(const QString &key) const { return !readObjectList(m_ini, m_name, key).isEmpty(); }
    bool timelineSet(const QString &key) const { return !readTimelineName(m_ini, m_name, key).isEmpty(); }
    bool videoSet(const QString &key) const { return !readVideoName(m_ini, m_name, key).isEmpty(); }
    bool eventFlag(const QString &key) const { return readEventFlag(m_ini, m_name, key); }
    bool flag(const char *key) const { return m_ini.readBool(m_name, QLatin1String(key), false); }
    QString text(const QString &key, const QString &defaultValue) const
    {
        return m_ini.readString(m_name, key, defaultValue);
    }
    bool isButton() const { return m_name.startsWith(QLatin1Char('K')); }
    bool pointEvent(const QString &id) const { return m_place.pointEvents.contains(id); }
    bool linkedFile() const
    {
        const QString exe = text(keys::ExeFile, QStringLiteral("xyz"));
        return exe != QLatin1String("xyz") && exe != QLatin1String("0");
    }
    bool picture(const char *suffix) const
    {
        return m_safeName && m_files.exists(kClickActionBilleder, m_name + QLatin1String(suffix));
    }
    bool sound(const QString &stem, const char *ext) const
    {
        return isSafePathComponent(stem) && m_files.exists(kClickActionLyd, stem + QLatin1String(ext));
    }
    bool ownSound() const
    {
        return m_safeName && (sound(m_name, ".wav") || sound(m_name, ".mp3") || sound(m_name, ".wma"));
    }
    const QString &name() const { return m_name; }
    const IniDocument &ini() const { return m_ini; }

private:
    const IniDocument &m_ini;
    const ClickActionPlace &m_place;
    QString m_name;
    MediaListing &m_files;
    bool m_safeName;
};

bool anyObjectClickAction(const ClickActionFacts &o)
{
    // 1 to 3: objects shown or hidden by a click or a link.
    if (o.listSet(keys::MusKlikVis) || o.flag("ZuzeRavaShowHide") || o.listSet(keys::LinkKlikVis)
        || o.listSet(keys::MusKlikSkjul) || o.listSet(keys::LinkKlikSkjul))
        return true;
    // 4, 5: a linked file or program, a line-reader button or a function.
    if (o.linkedFile() || !o.text(QStringLiteral("SLDButton"), QString()).isEmpty()
        || !o.text(QStringLiteral("Function"), QString()).isEmpty())
        return true;
    // 6: timelines and a video.
    for (const QLatin1String key : {keys::StartTimelineLinkKlik, keys::StartTimelineMusKlik,
                                    keys::StopTimelineLinkKlik, keys::StopTimelineMusKlik})
        if (o.timelineSet(key))
            return true;
    if (o.videoSet(keys::StartVideoMusKlik))
        return true;
    // 7: dragging, a button that sends its text, points for a click.
    if (o.eventFlag(keys::Dragable) || (o.isButton() && o.flag("SendText"))
        || o.pointEvent(o.name() + QStringLiteral("_MK")))
        return true;
    // 8, 9: a click animation, movie or sound of the object's own.
    if (o.isButton() && o.picture("_V.avi"))
        return true;
    for (const char *suffix : {"_V.wmv", "_V.mpg", "_V.mpeg", "_V.gif"})
        if (o.picture(suffix))
            return true;
    if (o.ownSound())
        return true;
    // 10: ends the test run.
    if (o.eventFlag(keys::AfslutMusKlik) || o.eventFlag(keys::AfslutLinkKlik))
        return true;
    // 11, 12.
    if (o.videoSet(keys::StartVideoLinkKlik))
        return true;
    if (o.targetSet(QStringLiteral("ExImageLink")) && o.picture(".png"))
        return true;
    // 13: a page change.
    if (HasClickPageTarget(o.ini(), o.name()))
        return true;
    // 14: a sound that says the button's caption.
    if (o.ini().readBool(QStringLiteral("Project"), QStringLiteral("PlayMS"), true)) {
        const QString noSound = QStringLiteral("noSound");
        const QString spoken = o.isButton() ? o.text(QStringLiteral("Caption"), noSound) : noSound;
        for (const char *ext : {".wav", ".wma", ".mp3", ".mid"})
            if (o.sound(spoken, ext))
                return true;
    }
    return false;
}

} // namespace

QStringList StoredPointEvents(const IniDocument &doc, int page)
{
    return doc.readString(QStringLiteral("Side") + QString::number(page), keys::PEvents, QString())
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool ObjectHasClickAction(const IniDocument &doc, const ClickActionPlace &place, const QString &name,
                          const QString &mode, MediaListing &files)
{
    const ClickActionFacts object(doc, place, name, files);
    if (mode == QLatin1String("All"))
        return anyObjectClickAction(object);
    if (mode == QLatin1String("Sound"))
        return object.ownSound();
    if (mode == QLatin1String("ExFile"))
        return object.linkedFile();
    return false;
}

bool HotspotOnlyTakesDrops(const IniDocument &doc, const ClickActionPlace &place, const QString &name,
                           MediaListing &files)
{
    if (!IsHotspotName(name, doc))
        return false;
    for (const QString &key : doc.readSection(name)) {
        if (key.contains(QLatin1String("Mus"), Qt::CaseInsensitive))
            return false;
    }
    return !ObjectHasClickAction(doc, place, name, QStringLiteral("All"), files);
}

} // namespace quorelle::core
