#include "viewer/pages/page_loader.h"

#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/legacy_font_fixup.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/page_object_looks.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "controls/pictures/picture_prefetch.h"
#include "core/base/windows_color.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/pictures/image_dimensions.h"
#include "core/pictures/resampling.h"
#include "core/play/event_keys.h"
#include "core/play/object_click_action.h"
#include "core/play/page_object_rules.h"
#include "core/play/video_bookmarks.h"
#include "core/project/media_listing.h"
#include "core/project/settings_store.h"
#include "core/project/stored_sizes.h"
#include "core/text/font_substitution.h"
#include "core/text/rtf/rich_text_file.h"
#include "media/page/button_picture.h"
#include "media/page/page_animation.h"
#include "media/page/page_loading.h"
#include "media/page/page_objects.h"
#include "media/page/text_field_builder.h"
#include "media/play/page_scanner.h"
#include "platform/timer.h"
#include "viewer/access/viewer_scanning.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_utilities.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_answers.h"
#include "viewer/interaction/viewer_click_execution.h"
#include "viewer/interaction/viewer_commands.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/interaction/viewer_text_typing.h"
#include "viewer/media/viewer_card_places.h"
#include "viewer/media/viewer_memory.h"
#include "viewer/media/viewer_speech_buttons.h"
#include "viewer/media/viewer_videos.h"
#include "viewer/objects/page_files.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/text_field_text.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/objects/viewer_page_build_host.h"
#include "viewer/objects/viewer_pictures.h"

#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

namespace quorelle::viewer {

namespace {

const core::IniDocument &pageLoaderIni()
{
    return viewerState().ProjectIni;
}

// Sizes from the project file, kept to what a page can show before they size a
// control or the picture drawn for it.
int storedExtent(const QString &name, const char *key, int fallback)
{
    return core::SaneStoredExtent(pageLoaderIni().readInteger(name, QLatin1String(key), fallback), fallback, name, key);
}

QString dataFile(const QString &sub, const QString &file)
{
    return viewerState().dataFolder() + sub + QLatin1Char('/') + file;
}

bool exists(const QString &sub, const QString &file)
{
    return ProjectFileExists(viewerState().dataFolder() + sub, file);
}

// Names are single path components; anything else never names a file of the project.
bool plainName(const QString &name)
{
    return core::isSafePathComponent(name);
}

void prefetchPictures(const QStringList &names, const QSet<QString> &inPopUp)
{
    QList<QPair<QString, controls::PictureDecode>> work;
    QStringList seen;
    for (const QString &name : names) {
        // Text labels are drawn from their text, pop-ups elsewhere.
        if (GetViewerObjectType(name) != QLatin1String("billede") || !plainName(name) || seen.contains(name)
            || exists(QStringLiteral("tekster"), name + QStringLiteral(".txt")) || inPopUp.contains(name))
            continue;
        seen << name;
        work.append({name, [request = ViewerImagePictureRequest(name)] { return LoadViewerPictureFile(request); }});
    }
    controls::PrefetchPictures(work);
}

// The pictures of the page a learner will most likely see next are decoded while the
// current one is looked at, one at a time on a thread of their own; a later request makes
// an earlier one stop between pictures.
std::atomic<int> &preparedGeneration()
{
    static std::atomic<int> generation{0};
    return generation;
}

QThreadPool &preparationPool()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

void applyActiveCursor(QWidget *control, const QString &name, bool active)
{
    const ViewerState &state = viewerState();
    if (!active || pageLoaderIni().readBool(PageSection(state.CurrentPage), QStringLiteral("ActiveCursor"), false)) {
        control->setCursor(Qt::ArrowCursor);
        return;
    }
    Q_UNUSED(name);
    if (state.CursorMode == 1)
        control->setCursor(state.ObjectCursor);
    else if (state.CursorMode == 0)
        control->setCursor(Qt::PointingHandCursor);
}

} // namespace

void PrepareViewerPagePictures(int page)
{
    const PageFileSnapshot files;
    std::vector<ViewerPictureRequest> requests;
    const QStringList names =
        pageLoaderIni().readString(PageSection(page), QStringLiteral("Objstr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        // Pictures of pop-ups and text labels are made otherwise.
        if (GetViewerObjectType(name) != QLatin1String("billede") || !plainName(name)
            || pageLoaderIni().readBool(name, QStringLiteral("ShowPopUp"), false)
            || exists(QStringLiteral("tekster"), name + QStringLiteral(".txt")))
            continue;
        requests.push_back(ViewerImagePictureRequest(name));
    }
    const int generation = ++preparedGeneration();
    if (requests.empty())
        return;
    preparationPool().start([requests = std::move(requests), generation] {
        for (const ViewerPictureRequest &request : requests) {
            if (preparedGeneration() != generation)
                return;
            LoadViewerPictureFile(request);
        }
    });
}

void WaitForPreparedPictures(bool cancel)
{
    if (cancel)
        ++preparedGeneration();
    preparationPool().waitForDone();
}

void ApplyViewerObjectCursor(QWidget *control, bool active)
{
    applyActiveCursor(control, control->objectName(), active);
}

namespace {

// A text field is the dearest control to make (an editor, its document, a viewport and two
// scroll bars): a page of 25 took a quarter of a page turn making them. Fields are made ahead
// while a page is looked at, never touched until a page takes one, so a field taken is the
// same as one made then; a field that served a page is deleted with it, never taken again.
std::vector<QPointer<controls::TRichEditWithLinks>> &spareTextFields()
{
    static std::vector<QPointer<controls::TRichEditWithLinks>> spares;
    return spares;
}

// More than a page of fields is never kept.
constexpr int kMostSpareTextFields = 60;
// Long enough for the new page to be drawn first.
constexpr int kSpareTextFieldDelayMs = 150;

controls::TRichEditWithLinks *takeTextField(TMainform *w)
{
    auto &spares = spareTextFields();
    while (!spares.empty()) {
        QPointer<controls::TRichEditWithLinks> spare = spares.back();
        spares.pop_back();
        // One of another window stays with it.
        if (spare && spare->parent() == w && spare->objectName().isEmpty())
            return spare.data();
    }
    return new controls::TRichEditWithLinks(w);
}

int textFieldCount(int page)
{
    int count = 0;
    const QStringList names =
        pageLoaderIni().readString(PageSection(page), QStringLiteral("Objstr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        if (GetViewerObjectType(name) == QLatin1String("tekst"))
            ++count;
    }
    return count;
}

// The identity the next object control of the page gets; the page's first is the lowest.
int &nextViewerObjectTag()
{
    static int tag = kFirstViewerObjectTag;
    return tag;
}

/// The Viewer's page objects: children of its main window, on the page's list with the
/// identity the mouse road finds them by, and with the active cursor when they react.
class ViewerObjectBuildHost : public ViewerPageBuildHost
{
public:
    explicit ViewerObjectBuildHost(TMainform *w) : ViewerPageBuildHost(viewerState(), w), m_window(w) {}

    QWidget *objectParent() override { return m_window; }
    controls::TRichEditWithLinks *newTextField() override { return takeTextField(m_window); }
    void lowerBackgroundSound() override { FadeOutBackgroundVol(); }
    void showVideoFullScreen(controls::TWindowsMediaPlayer2 *player) override { btnWindowsVideoFullscreenClick(player); }
    QImage objectPicture(const QString &name) override { return plainName(name) ? LoadViewerImagePicture(name) : QImage(); }
    QString findBmpOrPng(const QString &folder, const QString &stem) const override
    {
        return FindProjectBmpOrPng(folder, stem);
    }
    bool drawTextLabel(QWidget *picture) override
    {
        const QString name = picture->objectName();
        if (!exists(QStringLiteral("tekster"), name + QStringLiteral(".txt")))
            return false;
        // A label drawn on the page's background is drawn once the page shows.
        if (!pageLoaderIni().readBool(name, QStringLiteral("CopyBackgroundStyle"), false) && pageBehaviours().LoadTextLabelBox)
            pageBehaviours().LoadTextLabelBox(name, false);
        return true;
    }
    void addObject(QWidget *control, const QString &name) override
    {
        TMyObject node;
        node.Navn = name;
        node.AObject = control;
        viewerObjects().push_back(node);
        control->setProperty("MyObject", name);
        control->setProperty("Tag", nextViewerObjectTag()++);
    }
    void madeObject(QWidget *control, media::PageObjectKind kind) override
    {
        const QString name = control->objectName();
        const bool active = ObjectHasAction(name, QStringLiteral("All"));
        if (kind == media::PageObjectKind::Picture) {
            madePicture(control, active);
            return;
        }
        if (auto *player = qobject_cast<controls::TWindowsMediaPlayer2 *>(control)) {
            applyActiveCursor(player, name, active);
            AttachVideoCommands(player, !pageLoaderIni().readBool(name, QStringLiteral("SFullscreen"), false));
            return;
        }
        auto *field = qobject_cast<controls::TRichEditWithLinks *>(control);
        if (kind != media::PageObjectKind::TextField || !field) {
            applyActiveCursor(control, name, active);
            return;
        }
        if (pageLoaderIni().readBool(name, QStringLiteral("ZuzeRavaShowHide"), false)) {
            if (TMyObject *node = FindViewerObject(name))
                CreateSpeechButton(*node);
        }
        applyActiveCursor(field->viewport(), name, active);
        // The typing's key filter is installed last so that it sees a key first: Enter takes
        // its edit start before the answer check may consume it.
        AttachViewerAnswerHandlers(field);
        AttachTextFieldTyping(field);
    }

private:
    static void madePicture(QWidget *image, bool active)
    {
        const QString name = image->objectName();
        ClearViewerSelection();
        // A brick picture takes the size of its file when it was stored narrower than that
        // (the picture itself was already reduced to the stored box).
        if (pageLoaderIni().readBool(name, QStringLiteral("pzbrick"), false) && plainName(name)
            && !exists(QStringLiteral("tekster"), name + QStringLiteral(".txt"))) {
            const QSize file = core::pictures::GetImageDimensions(ViewerImagePictureRequest(name).file);
            if (storedExtent(name, "width", 100) < file.width())
                image->resize(file.width() + 2, file.height() + 2);
        }
        applyActiveCursor(image, name, active || pageLoaderIni().readBool(name, QStringLiteral("ZuzeRavaShowHide"), false));
    }

    TMainform *m_window;
};

bool presentNotZero(const QString &name, const QString &key)
{
    return pageLoaderIni().valueExists(name, key) && pageLoaderIni().readString(name, key, QStringLiteral("0")) != QLatin1String("0");
}

bool anyFile(const QString &sub, const QString &base, std::initializer_list<const char *> extensions)
{
    for (const char *extension : extensions) {
        if (exists(sub, base + QLatin1String(extension)))
            return true;
    }
    return false;
}

bool hasExeFile(const QString &name)
{
    const QString exe = pageLoaderIni().readString(name, core::keys::ExeFile, QStringLiteral("xyz"));
    return exe != QLatin1String("xyz") && exe != QLatin1String("0");
}

bool hasClickSound(const QString &name)
{
    return anyFile(QStringLiteral("lyd"), name, {".wav", ".mp3", ".wma"});
}

QStringList pagePointEvents()
{
    return pageLoaderIni().readString(PageSection(viewerState().CurrentPage), core::keys::PEvents, QString())
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

std::optional<QString> SpokenPictureText(const QString &name)
{
    constexpr qint64 kLargestCaptionFile = 1 << 20;
    if (!exists(QStringLiteral("tekster"), name + QStringLiteral(".txt")))
        return std::nullopt;
    const QFileInfo file(dataFile(QStringLiteral("tekster"), name + QStringLiteral(".txt")));
    if (!core::IsProjectDataFile(viewerState().dataFolder(), file.filePath()))
        return std::nullopt;
    QTextDocument document;
    if (file.size() > kLargestCaptionFile || !core::loadRichTextFile(file.filePath(), &document))
        return QString();
    return document.toPlainText().trimmed();
}

TMyObject *FindViewerObjectByTag(int tag)
{
    if (tag < kFirstViewerObjectTag)
        return nullptr;
    for (TMyObject &node : viewerObjects()) {
        if (node.AObject && node.AObject->property("Tag").toInt() == tag)
            return &node;
    }
    return nullptr;
}

bool ObjectHasAction(const QString &name, const QString &what)
{
    if (viewerState().Closing || !plainName(name))
        return false;
    if (what == QLatin1String("All")) {
        namespace keys = core::keys;
        for (const QLatin1String key : {keys::MusKlikVis, keys::LinkKlikVis, keys::MusKlikSkjul, keys::LinkKlikSkjul,
                                        keys::StartTimelineLinkKlik, keys::StartTimelineMusKlik,
                                        keys::StopTimelineLinkKlik, keys::StopTimelineMusKlik,
                                        keys::StartVideoMusKlik}) {
            if (presentNotZero(name, key))
                return true;
        }
        if (hasExeFile(name))
            return true;
        if (!pageLoaderIni().readString(name, QStringLiteral("SLDButton"), QString()).isEmpty()
            || !pageLoaderIni().readString(name, QStringLiteral("Function"), QString()).isEmpty())
            return true;
        const bool button = name.startsWith(QLatin1Char('K'));
        if (core::readEventFlag(pageLoaderIni(), name, keys::Dragable)
            || (button && pageLoaderIni().readBool(name, QStringLiteral("SendText"), false)))
            return true;
        // The page being built: its point events are read from its own section, since the
        // list of the page display is only filled once the objects are built.
        if (pagePointEvents().contains(name + QStringLiteral("_MK")))
            return true;
        if ((button && exists(QStringLiteral("billeder"), name + QStringLiteral("_V.avi")))
            || anyFile(QStringLiteral("billeder"), name, {"_V.wmv", "_V.mpg", "_V.mpeg", "_V.gif"}) || hasClickSound(name))
            return true;
        // A stored empty video name counts here, unlike the editor's test.
        if (core::readEventFlag(pageLoaderIni(), name, keys::AfslutMusKlik) || core::readEventFlag(pageLoaderIni(), name, keys::AfslutLinkKlik)
            || pageLoaderIni().readString(name, keys::StartVideoLinkKlik, QStringLiteral("0")) != QLatin1String("0"))
            return true;
        if (pageLoaderIni().readString(name, QStringLiteral("ExImageLink"), QStringLiteral("0")) != QLatin1String("0")
            && exists(QStringLiteral("billeder"), name + QStringLiteral(".png")))
            return true;
        if (core::HasClickPageTarget(pageLoaderIni(), name))
            return true;
        if (pageLoaderIni().readBool(QStringLiteral("Project"), QStringLiteral("PlayMS"), true)) {
            QString word = QStringLiteral("noSound");
            if (button) {
                word = pageLoaderIni().readString(name, QStringLiteral("Caption"), word);
            } else if (name.startsWith(QLatin1Char('B'))) {
                if (const std::optional<QString> text = SpokenPictureText(name))
                    word = *text;
            }
            if (plainName(word) && anyFile(QStringLiteral("lyd"), word, {".wav", ".wma", ".mp3", ".mid"}))
                return true;
        }
    }
    if (what == QLatin1String("Sound"))
        return hasClickSound(name);
    if (what == QLatin1String("ExFile"))
        return hasExeFile(name);
    return false;
}

bool IsNoVideoPlaying()
{
    ViewerPageBuildHost host(viewerState(), viewerWindows().Mainform);
    return media::IsNoVideoPlaying(host);
}

void SpeakTextFields(bool onlyMarked)
{
    ViewerPageBuildHost host(viewerState(), viewerWindows().Mainform);
    if (const QString text = media::PageTextToSpeak(host, onlyMarked); !text.isEmpty() && pageBehaviours().SpeakText)
        pageBehaviours().SpeakText(text);
}

void RestartObjectAnimation()
{
    if (TMainform *w = viewerWindows().Mainform)
        media::RestartPageAnimation(w->timer(QStringLiteral("tiShowAniEffect")));
}

int SetupViewerPageScanning()
{
    const ViewerState &state = viewerState();
    if (core::SettingsIni().readBool(state.ProjectName, QStringLiteral("disableScan"), false))
        return 0;
    const QString page = PageSection(state.CurrentPage);
    QStringList list = pageLoaderIni().readString(page, QStringLiteral("SkanObjstr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString type = pageLoaderIni().readString(page, QStringLiteral("ScanType"), QStringLiteral("NoScan"));
    // A choice board's own orders replace the stored list.
    if (type == QLatin1String("LikeReading"))
        list = BuildViewerScanOrder(2, 0);
    else if (type == QLatin1String("InCircle"))
        list = BuildViewerScanOrder(5, 0);
    int mode = !list.isEmpty() ? 1 : type == QLatin1String("ScanRows") ? 3 : 0;
    // The memory game's card now in each place, so scanning walks the cards as they lie.
    for (QString &name : list)
        name = ViewerShuffledCardName(name);
    TMainform *w = viewerWindows().Mainform;
    const media::PageScanner *scanner = viewerPageScanner();
    const bool activeInProject = mode != 0 || (scanner && scanner->ScanActiveInProject());
    if (activeInProject && w && w->pnlSlut()->isVisible()) {
        list << QStringLiteral("btnForfra") << QStringLiteral("btnStop2");
        mode = 1;
    }
    if (mode != 0 && pageBehaviours().StartScanning)
        pageBehaviours().StartScanning(list, mode);
    return mode;
}

namespace {

/// The Viewer builds with the shared builders over its scaled host; a pop-up object is read
/// into its window when the page behaviours can show one.
class ViewerPageLoad : public media::PageLoadHost
{
public:
    explicit ViewerPageLoad(TMainform *w) : m_builders(w) {}
    core::IniDocument &userTemp() override { return viewerState().UserTempIni; }
    bool closing() const override { return viewerState().Closing; }
    QString objectKind(const QString &name) const override { return GetViewerObjectType(name); }
    bool readIntoPopUp(const QString &name) override
    {
        const PageBehaviours &behaviours = pageBehaviours();
        return behaviours.ShowViewerObjectPopUp && behaviours.ShowViewerObjectPopUp(name, QStringLiteral("read"));
    }
    void prefetchPictures(const QStringList &names) override { viewer::prefetchPictures(names, {}); }
    void build(media::PageObjectKind kind, const QString &name) override
    {
        switch (kind) {
        case media::PageObjectKind::Picture:
            media::BuildPictureObject(m_builders, name);
            break;
        case media::PageObjectKind::Gif:
            media::BuildGifObject(m_builders, name);
            break;
        case media::PageObjectKind::TextField:
            media::BuildTextFieldObject(m_builders, name);
            break;
        case media::PageObjectKind::Video:
            media::BuildVideoObject(m_builders, name);
            break;
        case media::PageObjectKind::Flash:
            media::BuildFlashObject(m_builders, name);
            break;
        case media::PageObjectKind::Shape:
            media::BuildShapeObject(m_builders, name);
            break;
        case media::PageObjectKind::Button:
            media::BuildButtonObject(m_builders, name);
            break;
        }
    }

private:
    ViewerObjectBuildHost m_builders;
};

} // namespace

void LoadViewerPageObjects()
{
    TMainform *w = viewerWindows().Mainform;
    if (!w)
        return;
    const PageFileSnapshot files;
    ViewerState &state = viewerState();
    const QString page = PageSection(state.CurrentPage);
    QStringList names = pageLoaderIni().readString(page, QStringLiteral("Objstr"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (HasPageVideoFile(state.CurrentPage) && !names.contains(QStringLiteral("Video")))
        names << QStringLiteral("Video");
    w->meObject = names;
    nextViewerObjectTag() = kFirstViewerObjectTag;

    PageBehaviours &behaviours = pageBehaviours();
    ViewerPageLoad load(w);
    media::BuildPageObjects(load, names);

    // The order pass: raising each in list order makes the list the z-order.
    const QString textTargetName = pageLoaderIni().readString(page, QStringLiteral("TextTarget"), QStringLiteral("xyzv"));
    bool textTargetBuilt = false;
    for (const QString &name : names) {
        TMyObject *node = FindViewerObject(name);
        if (!node || !node->AObject)
            continue;
        QWidget *control = node->AObject;
        control->raise();
        const QString function = pageLoaderIni().readString(name, QStringLiteral("Function"), QString());
        if (function != QLatin1String("dropbox:paste") && function != QLatin1String("clipboard:paste"))
            control->setVisible(pageLoaderIni().readBool(name, QStringLiteral("VisObjekt"), true));
        if (auto *gif = qobject_cast<controls::TGif *>(control)) {
            if (gif->hasAnimation())
                gif->setAnimate(!gif->isHidden());
        }
        const bool textTarget = pageLoaderIni().readString(page, QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == name
            || !pageLoaderIni().readString(name, QStringLiteral("RightText"), QString()).isEmpty();
        if (!control->isHidden() && textTarget) {
            media::PlaceAnswerPanelUnder(control, {w->pnlSletTekst(), w->btnOkRightText(), w->btnSletTekst()},
                                         pageLoaderIni(), true);
        } else if (auto *field = qobject_cast<controls::TRichEditWithLinks *>(control);
                   field && !field->isHidden() && !field->isReadOnly() && name != textTargetName && !textTargetBuilt) {
            // A field to write in has the keyboard from the start, unless the page's answer
            // field came before it.
            field->setFocus();
        }
        textTargetBuilt = textTargetBuilt || name == textTargetName;
    }
    w->update();
    if (behaviours.SetupMemoryCards) {
        const int blend = pageLoaderIni().readInteger(page, QStringLiteral("BlendMemoryCards"), 1);
        if (blend >= 1 && blend <= 4)
            behaviours.SetupMemoryCards(blend);
    }
    // Invisible hotspots lie above everything so that they take the clicks; one that is only a
    // drop target lets the press reach the object below it, which is to be dragged.
    QList<QPair<QString, QWidget *>> objects;
    for (const TMyObject &node : viewerObjects())
        objects.append({node.Navn, node.AObject});
    media::RaisePageHotspots(objects, pageLoaderIni(),
                             {viewerState().dataFolder(), viewerState().CurrentPage, pagePointEvents()}, true);
    for (const TMyObject &node : viewerObjects()) {
        if (node.AObject)
            AttachViewerMouseHandlers(node.AObject);
    }
    // The objects' own clicks turn memory cards and play button animations.
    for (const TMyObject &node : viewerObjects()) {
        if (node.AObject)
            AttachViewerMemoryClick(node.AObject);
    }
    // The recording-button menus and the text fields' focus handler.
    for (const TMyObject &node : viewerObjects())
        AttachViewerObjectCommands(node.AObject);
    w->Tilbage()->raise();
    w->Frem()->raise();
    w->pnlTools()->raise();
    w->timer(QStringLiteral("tiAnimateGif"))->start();
}

void PrepareViewerPageControls(std::optional<int> nextPage)
{
    TMainform *w = viewerWindows().Mainform;
    if (!w)
        return;
    const ViewerState &state = viewerState();
    const int wanted = qMin(kMostSpareTextFields,
                            qMax(textFieldCount(state.CurrentPage), nextPage ? textFieldCount(*nextPage) : 0));
    auto *timer = w->findChild<platform::Timer *>(QStringLiteral("tiSpareTextFields"), Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new platform::Timer(w);
        timer->setObjectName(QStringLiteral("tiSpareTextFields"));
        timer->setSingleShot(true);
        timer->setInterval(kSpareTextFieldDelayMs);
    }
    timer->disconnect();
    QObject::connect(timer, &platform::Timer::timeout, w, [w, wanted] {
        auto &spares = spareTextFields();
        spares.erase(std::remove_if(spares.begin(), spares.end(),
                                    [w](const QPointer<controls::TRichEditWithLinks> &spare) {
                                        return !spare || spare->parent() != w;
                                    }),
                     spares.end());
        while (SpareTextFieldCount() < wanted && !viewerState().Closing) {
            auto *field = new controls::TRichEditWithLinks(w);
            field->hide();
            spares.emplace_back(field);
        }
    });
    timer->start();
}

int SpareTextFieldCount()
{
    TMainform *w = viewerWindows().Mainform;
    int count = 0;
    for (const auto &spare : spareTextFields())
        count += spare && spare->parent() == w ? 1 : 0;
    return count;
}

} // namespace quorelle::viewer
