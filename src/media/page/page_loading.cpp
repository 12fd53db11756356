/*
 * Turns a page's list of object names into built objects and sets up what depends on the finished
 * controls. Names are filtered first, the remaining ones are handed over for decoding ahead, and
 * each is then read into a pop-up window or built by its kind. Placing the answer panel and
 * raising the hotspots work on controls that exist already, so both belong after the build.
 */
#include "media/page/page_loading.h"

#include "controls/pictures/picture_prefetch.h"
#include "core/files/safe_names.h"
#include "core/play/object_click_action.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"

#include <QWidget>

#include <optional>

namespace quorelle::media {

PageLoadHost::~PageLoadHost() = default;

namespace {

std::optional<PageObjectKind> builtKind(const QString &kind)
{
    if (kind == QLatin1String("billede"))
        return PageObjectKind::Picture;
    if (kind == QLatin1String("gif"))
        return PageObjectKind::Gif;
    if (kind == QLatin1String("tekst"))
        return PageObjectKind::TextField;
    if (kind == QLatin1String("video"))
        return PageObjectKind::Video;
    if (kind == QLatin1String("flash"))
        return PageObjectKind::Flash;
    if (kind == QLatin1String("hotspot") || kind == QLatin1String("shape"))
        return PageObjectKind::Shape;
    if (kind == QLatin1String("knap"))
        return PageObjectKind::Button;
    // An unknown kind word builds nothing, but the caller still clears that name's run-time keys.
    return std::nullopt;
}

bool mayShowInPopUp(const QString &kind)
{
    return kind == QLatin1String("billede") || kind == QLatin1String("gif") || kind == QLatin1String("tekst");
}

} // namespace

bool BuildPageObjects(PageLoadHost &host, const QStringList &names)
{
    QStringList safe;
    for (const QString &name : names) {
        if (core::safePathComponent(name))
            safe << name;
    }
    host.prefetchPictures(safe);
    // The destructor drops the pictures decoded ahead on every way out, the early return included.
    struct Forget
    {
        ~Forget() { controls::ForgetPrefetchedPictures(); }
    } forget;
    core::IniDocument &temp = host.userTemp();
    for (const QString &name : safe) {
        if (host.closing())
            return false;
        // A pop-up window may open here, and events run: the build goes on with the next
        // object only while the program is not closing.
        const QString kind = host.objectKind(name);
        // The kind is tested first, so a video or button never reaches readIntoPopUp; when that
        // refuses, the object is built on the page.
        if (!(mayShowInPopUp(kind) && host.readIntoPopUp(name))) {
            if (const std::optional<PageObjectKind> built = builtKind(kind))
                host.build(*built, name);
        }
        for (const char *key : {"Increasing", "left", "top"})
            temp.deleteKey(name, QLatin1String(key));
    }
    // Closing may begin during the last object, after the loop's own test.
    return !host.closing();
}

void PlaceAnswerPanelUnder(QWidget *field, const AnswerPanelControls &controls, const core::IniDocument &project,
                           bool showPanel)
{
    if (!field)
        return;
    field->setFocus();
    const QString name = field->objectName();
    const bool ok = project.readBool(name, QStringLiteral("ShowOkButton"), true);
    const bool back = project.readBool(name, QStringLiteral("ShowBackSpace"), true);
    const bool erase = project.readBool(name, QStringLiteral("ShowDeleteTextButton"), true);
    if (QWidget *panel = controls.panel) {
        // The panel lies on the main window; the field may lie on a panel of the page.
        QWidget *window = panel->parentWidget();
        // A field 30 high at global (100, 200) gives (100, 230); in a window whose origin is at
        // (40, 50) the panel goes to (60, 180).
        const QPoint below = field->mapToGlobal(QPoint(0, field->height()));
        panel->move(window ? window->mapFromGlobal(below) : below);
        if (showPanel) {
            // ShowBackSpace counts only here, as no button of its own is switched below.
            panel->setVisible(ok || back || erase);
            if (panel->isVisible())
                panel->raise();
        }
    }
    if (controls.okButton)
        controls.okButton->setVisible(ok);
    if (controls.eraseButton)
        controls.eraseButton->setVisible(erase);
}

void RaisePageHotspots(const QList<QPair<QString, QWidget *>> &objects, const core::IniDocument &project,
                       const core::ClickActionPlace &place, bool playing)
{
    for (const auto &[name, control] : objects) {
        if (!control || !name.startsWith(QLatin1Char('Q')) || project.readBool(name, QStringLiteral("AShape"), false))
            continue;
        // Each raise goes on top, so of overlapping siblings the last listed ends uppermost.
        control->raise();
        control->setAttribute(Qt::WA_TransparentForMouseEvents,
                              playing && core::HotspotOnlyTakesDrops(project, place, name, core::mediaListing()));
    }
}

} // namespace quorelle::media
