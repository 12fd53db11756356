/*
 * Works on the objects of the current page while it is in use: decides whether an object reacts to
 * a click, looks for a playing video, speaks text fields, restacks hotspots and prepares scanning.
 * Each public function fetches the main window anew and returns early without one. Objects are
 * reached by following PNext from FirstObject(), and their settings are read from the project
 * section that bears the object's name.
 */
#include "editor/objects/page_runtime.h"

#include "controls/windows_media_player2.h"
#include "core/event_keys.h"
#include "core/ini_document.h"
#include "core/media_listing.h"
#include "core/object_names.h"
#include "core/safe_names.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/scanning_services.h"
#include "editor/common/text_to_speech.h"
#include "platform/timer.h"

#include <QTextEdit>
#include <QWidget>

namespace quorelle::editor {

namespace {

const QString kPageRuntimeBilleder = QStringLiteral("billeder");
const QString kLyd = QStringLiteral("lyd");

/// The questions the click rules ask of one object's section and files.
class ObjectFacts
{
public:
    ObjectFacts(MainWindowServices &w, const QString &name)
        : m_ini(w.ProjectIni())
        , m_name(name)
        , m_files(core::mediaListing())
        // A name from the project file that is not one path component names no file of ours.
        , m_safeName(core::isSafePathComponent(name))
    {
        // The listing has to point at the current page before the first exists() call, and it is
        // held by reference, not as a private copy.
        m_files.setPage(w.DataFolder(), w.CurrentPage());
    }

    /// Present, not empty and not "0": an action with a target. An empty value names no
    /// target, as everywhere in the event keys.
    bool targetSet(const QString &key) const
    {
        // A missing key reads as empty, so a missing key and "0" give false, while "Side3" gives
        // true.
        const QString value = text(key, QString());
        return !value.isEmpty() && value != QLatin1String("0");
    }
    bool listSet(const QString &key) const { return !core::readObjectList(m_ini, m_name, key).isEmpty(); }
    bool timelineSet(const QString &key) const { return !core::readTimelineName(m_ini, m_name, key).isEmpty(); }
    bool videoSet(const QString &key) const { return !core::readVideoName(m_ini, m_name, key).isEmpty(); }
    bool eventFlag(const QString &key) const { return core::readEventFlag(m_ini, m_name, key); }
    bool flag(const char *key) const { return m_ini.readBool(m_name, QLatin1String(key), false); }
    QString text(const QString &key, const QString &defaultValue) const
    {
        return m_ini.readString(m_name, key, defaultValue);
    }
    bool isButton() const { return m_name.startsWith(QLatin1Char('K')); }
    bool linkedFile() const
    {
        // "xyz" stands for a missing key, so a missing key and a stored "0" both mean that no file
        // is linked.
        const QString exe = text(core::keys::ExeFile, QStringLiteral("xyz"));
        return exe != QLatin1String("xyz") && exe != QLatin1String("0");
    }
    bool picture(const char *suffix) const
    {
        // The name is checked first, so an unsafe one never reaches the file lookup. For K3 and
        // "_V.gif" the file sought is K3_V.gif.
        return m_safeName && m_files.exists(kPageRuntimeBilleder, m_name + QLatin1String(suffix));
    }
    bool sound(const QString &stem, const char *ext) const
    {
        // The stem is checked here as well because it can be a caption instead of the object's
        // name.
        return core::isSafePathComponent(stem) && m_files.exists(kLyd, stem + QLatin1String(ext));
    }
    bool ownSound() const
    {
        return m_safeName && (sound(m_name, ".wav") || sound(m_name, ".mp3") || sound(m_name, ".wma"));
    }
    const QString &name() const { return m_name; }
    const core::IniDocument &ini() const { return m_ini; }

private:
    const core::IniDocument &m_ini;
    QString m_name;
    core::MediaListing &m_files;
    bool m_safeName;
};

// Returns at the first rule that holds; since one is enough, their order does not change the
// answer. A new kind of click action needs a rule here, or an object with only that action is
// reported as having none.
bool anyClickAction(const ObjectFacts &o)
{
    namespace keys = core::keys;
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
        || IsPointEvent(o.name() + QStringLiteral("_MK")))
        return true;
    // 8, 9: a click animation, movie or sound of the object's own.
    if (o.isButton() && o.picture("_V.avi"))
        return true;
    // These suffixes count for an object of any kind, unlike "_V.avi" above, which counts for
    // buttons only.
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
    // Both are required: a link target and the object's own NAME.png.
    if (o.targetSet(QStringLiteral("ExImageLink")) && o.picture(".png"))
        return true;
    // 13: a page change.
    if (core::HasClickPageTarget(o.ini(), o.name()))
        return true;
    // 14: a sound that says the button's caption.
    if (o.ini().readBool(QStringLiteral("Project"), QStringLiteral("PlayMS"), true)) {
        // A button with the caption Hund is looked up as Hund.wav, Hund.wma, Hund.mp3 and
        // Hund.mid. Buttons without a Caption key and other objects use the placeholder stem
        // instead.
        const QString noSound = QStringLiteral("noSound");
        const QString spoken = o.isButton() ? o.text(QStringLiteral("Caption"), noSound) : noSound;
        for (const char *ext : {".wav", ".wma", ".mp3", ".mid"})
            if (o.sound(spoken, ext))
                return true;
    }
    return false;
}

} // namespace

// Understands "All", "Sound" and "ExFile"; another mode gives false, as does a window that is
// closing. "Sound" covers only files named after the object, not the spoken caption that "All"
// also accepts.
bool HasClickAction(const QString &name, const QString &mode)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return false;
    const ObjectFacts object(*w, name);
    if (mode == QLatin1String("All"))
        return anyClickAction(object);
    if (mode == QLatin1String("Sound"))
        return object.ownSound();
    if (mode == QLatin1String("ExFile"))
        return object.linkedFile();
    return false;
}

void SendHotspotsToBack()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->MultiPasteRunning())
        return;
    // Each lower() puts its control beneath the earlier ones, so the hotspots end up in reverse
    // list order: of H1 and H2, H2 lies lowest.
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (node->AObject && core::IsHotspotName(node->Navn, w->ProjectIni()))
            node->AObject->lower();
    }
    // Comes last so that a page widget stacked among the same siblings ends up under the hotspots
    // instead of covering them.
    if (QWidget *page = w->Siden())
        page->lower();
}

bool IsNoVideoPlaying()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return true;
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (!node->Navn.startsWith(QLatin1Char('V')))
            continue;
        // The cast gives null for a node without a control or with another kind of control, and
        // such a node counts as not playing. So does a player in a state other than wmppsPlaying.
        const auto *player = qobject_cast<const controls::TWindowsMediaPlayer2 *>(node->AObject);
        if (player && player->playState() == controls::wmppsPlaying)
            return false;
    }
    return true;
}

void SpeakTextFields(bool onlyMarked)
{
    MainWindowServices *w = mainWindow();
    if (!w || w->EditMode())
        return;
    // The fields are gathered in list order and spoken with a single SpeakText() call.
    QString text;
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (core::ObjectKindFromName(node->Navn, w->ProjectIni()) != QLatin1String("tekst"))
            continue;
        if (onlyMarked && !w->ProjectIni().readBool(node->Navn, QStringLiteral("SpeechSV"), false))
            continue;
        // The blank keeps the words of neighbouring fields apart: "Hej" and "Ole" give " Hej Ole".
        if (const auto *field = qobject_cast<const QTextEdit *>(node->AObject))
            text += QLatin1Char(' ') + field->toPlainText();
    }
    if (!text.isEmpty())
        SpeakText(text);
}

// Loads the page's scan list, lets the scan type arrange it, picks the scan mode from the result
// and then starts scanning. Mode 0 means nothing is started.
void BuildScanList()
{
    MainWindowServices *w = mainWindow();
    ScanningServices *s = scanning();
    if (!w || !s)
        return;
    // Reset before the early returns below, so a page with scanning disabled, or edit mode, does
    // not keep the mode of an earlier page.
    s->setScanMode(0);
    if (s->disableScanning())
        return;
    const QString page = QStringLiteral("Side") + QString::number(w->CurrentPage());
    const core::IniDocument &ini = w->ProjectIni();
    // Empty parts must go: otherwise even an empty value would give one empty name, and the list
    // would wrongly count as filled when the mode is chosen.
    s->setLbScanObject(ini.readString(page, QStringLiteral("SkanObjstr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    s->LoadScanFrameSettings();

    if (w->EditMode()) {
        // Timers from an earlier test run could still fire in edit mode, so they are stopped
        // before the frame is hidden.
        for (platform::Timer *timer : {s->tiSkanTilObjekt(), s->tiStartSkanning(), s->tiBlink()})
            if (timer)
                timer->stop();
        s->ShowScanFrame(false);
        return;
    }

    const QString scanType = ini.readString(page, QStringLiteral("ScanType"), QStringLiteral("NoScan"));
    if (scanType == QLatin1String("LikeReading"))
        s->BuildScanOrder(2, 0);
    else if (scanType == QLatin1String("InCircle"))
        s->BuildScanOrder(5, 0);

    // Read back from the service, so that whatever BuildScanOrder() did to the list counts.
    QStringList list = s->lbScanObject();
    // A filled list gives mode 1 whatever the scan type; an empty one gives 3 for "ScanRows" and 0
    // otherwise.
    int mode = list.isEmpty() ? (scanType == QLatin1String("ScanRows") ? 3 : 0) : 1;
    for (QString &name : list)
        name = s->GetShuffledCardName(name);
    QWidget *closingPanel = MainFormWidget(QStringLiteral("pnlSlut"));
    // The active flag is read before this call sets it further down, so it reflects earlier calls.
    // isHidden() asks whether the panel itself was hidden, not whether its window is on screen.
    // The two buttons make even an empty list scannable, hence mode 1.
    if (s->ScanActiveInProject() && closingPanel && !closingPanel->isHidden()) {
        list << QStringLiteral("btnForfra") << QStringLiteral("btnStop2");
        mode = 1;
    }
    // The renamed and added entries exist only in the local list until it is stored here.
    s->setLbScanObject(list);
    s->setScanMode(mode);
    // Raised so that the frame edges are not covered by sibling controls.
    for (const char *edge : {"shScanFeltTop", "shScanFeltBottom", "shScanFeltLeft", "shScanFeltRight"})
        if (QWidget *shape = MainFormWidget(QLatin1String(edge)))
            shape->raise();

    if (mode != 0) {
        // Set only when there is something to scan; mode 0 leaves the flag as it was.
        s->setScanActiveInProject(true);
        s->setScanKey();
        if (s->AutoScanOn()) {
            // Automatic scanning begins when this timer fires; otherwise scanning is marked as
            // started and restarted at once.
            if (platform::Timer *start = s->tiStartSkanning())
                start->start();
        } else {
            s->setScanStarted(true);
            s->RestartScanning(true);
        }
    }
}

} // namespace quorelle::editor
