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
#include "media/page/page_objects.h"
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
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QScreen>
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

// Sizes and places from the project file, kept to what a page can show before they size a
// control or the picture drawn for it.
int storedExtent(const QString &name, const char *key, int fallback)
{
    return core::SaneStoredExtent(pageLoaderIni().readInteger(name, QLatin1String(key), fallback), fallback, name, key);
}

int storedPlace(const QString &name, const char *key, int fallback)
{
    return core::SaneStoredPlace(pageLoaderIni().readInteger(name, QLatin1String(key), fallback), name, key);
}

int scaled(int value, bool up = false)
{
    return ScaleToProject(value, viewerState().ProjectScale, up);
}

QString dataFile(const QString &sub, const QString &file)
{
    return viewerState().dataFolder() + sub + QLatin1Char('/') + file;
}

bool exists(const QString &sub, const QString &file)
{
    return ProjectFileExists(viewerState().dataFolder() + sub, file);
}

// An object's file in billeder, found whatever its letter case as in the editor; empty when
// there is none.
QString pictureFile(const QString &fileName)
{
    return core::FindProjectDataFile(viewerState().dataFolder(), QStringLiteral("billeder"), fileName);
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

template <typename Control>
Control *newControl(TMainform *w)
{
    return new Control(w);
}

template <>
controls::TRichEditWithLinks *newControl<controls::TRichEditWithLinks>(TMainform *w)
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

template <typename Control>
Control *makeControl(TMainform *w, const QString &name)
{
    auto *control = newControl<Control>(w);
    control->hide();
    control->setObjectName(name);
    control->setToolTip(QString());
    control->move(scaled(storedPlace(name, "left", 100)),
                  scaled(storedPlace(name, "top", 100)));
    TMyObject node;
    node.Navn = name;
    node.AObject = control;
    viewerObjects().push_back(node);
    control->setProperty("MyObject", name);
    control->setProperty("Tag", nextViewerObjectTag()++);
    return control;
}

/// The Viewer's page objects: children of its main window, on the page's list with the
/// identity the mouse road finds them by, and with the active cursor when they react.
class ViewerObjectBuildHost : public ViewerPageBuildHost
{
public:
    explicit ViewerObjectBuildHost(TMainform *w) : ViewerPageBuildHost(viewerState(), w), m_window(w) {}

    QWidget *objectParent() override { return m_window; }
    void addObject(QWidget *control, const QString &name) override
    {
        TMyObject node;
        node.Navn = name;
        node.AObject = control;
        viewerObjects().push_back(node);
        control->setProperty("MyObject", name);
        control->setProperty("Tag", nextViewerObjectTag()++);
    }
    void madeObject(QWidget *control, media::PageObjectKind) override
    {
        applyActiveCursor(control, control->objectName(), ObjectHasAction(control->objectName(), QStringLiteral("All")));
    }

private:
    TMainform *m_window;
};

void buildPicture(TMainform *w, const QString &name)
{
    ClearViewerSelection();
    auto *image = makeControl<controls::TImage2>(w, name);
    int width = scaled(storedExtent(name, "width", 100), true);
    int height = scaled(storedExtent(name, "height", 100), true);
    if (exists(QStringLiteral("tekster"), name + QStringLiteral(".txt"))) {
        image->resize(width, height);
        if (!pageLoaderIni().readBool(name, QStringLiteral("CopyBackgroundStyle"), false) && pageBehaviours().LoadTextLabelBox)
            pageBehaviours().LoadTextLabelBox(name, false);
    } else {
        const std::optional<QImage> ahead = controls::TakePrefetchedPicture(name);
        const QImage picture = ahead ? *ahead : plainName(name) ? LoadViewerImagePicture(name) : QImage();
        image->setPicture(picture);
        // A brick picture takes the size of its file when it was stored narrower than that
        // (the picture itself was already reduced to the stored box).
        if (pageLoaderIni().readBool(name, QStringLiteral("pzbrick"), false) && plainName(name)) {
            const QSize file = core::pictures::GetImageDimensions(ViewerImagePictureRequest(name).file);
            if (storedExtent(name, "width", 100) < file.width()) {
                width = file.width() + 2;
                height = file.height() + 2;
            }
        }
    }
    if (width < 0)
        width = 100;
    if (height < 0)
        height = 100;
    image->resize(width, height);
    image->setStretch(true);
    applyActiveCursor(image, name,
                      ObjectHasAction(name, QStringLiteral("All"))
                          || pageLoaderIni().readBool(name, QStringLiteral("ZuzeRavaShowHide"), false));
}

void buildVideo(TMainform *w, const QString &name)
{
    for (QWidget *old : w->findChildren<QWidget *>(name, Qt::FindDirectChildrenOnly))
        delete old;
    const QString file = core::pictures::FindObjectVideoFile(viewerState().dataFolder(), name);
    if (file == QLatin1String("n\\a"))
        return;
    auto *player = makeControl<controls::TWindowsMediaPlayer2>(w, name);
    const bool visible = pageLoaderIni().readBool(name, QStringLiteral("VisObjekt"), true);
    const bool autostart = pageLoaderIni().readBool(name, QStringLiteral("Autostart"), true);
    player->setAutoStart(false);
    player->setURL(file);
    player->setUiMode(pageLoaderIni().readBool(name, QStringLiteral("ShowControls"), true) ? QStringLiteral("full")
                                                                                  : QStringLiteral("none"));
    const int bar = GetControlbarHeight(player);
    player->resize(scaled(storedExtent(name, "width", 100)),
                   scaled(storedExtent(name, "height", 100) - bar) + bar);
    player->setStretchToFit(true);
    player->setContextMenuPolicy(Qt::NoContextMenu);
    applyActiveCursor(player, name, ObjectHasAction(name, QStringLiteral("All")));
    const bool fullScreen = pageLoaderIni().readBool(name, QStringLiteral("SFullscreen"), false);
    AttachVideoCommands(player, !fullScreen);
    if (visible && autostart && !viewerState().Closing) {
        FadeOutBackgroundVol();
        // The page goes on while the film opens on the player's own threads, so the learner's
        // keys are taken at once; a place asked before the film has opened is kept until then.
        player->play();
    } else {
        player->stop();
    }
    // A shown video stands at its start position whether it plays at once or waits for a
    // click.
    if (visible)
        player->setCurrentPosition(
            core::ReadVideoPosition(pageLoaderIni().readString(name, QStringLiteral("wStartPos"), QStringLiteral("0"))).value_or(0));
    if (fullScreen && visible && !viewerState().Closing) {
        // Its first picture shows in the video window even when it waits for a click.
        if (!autostart) {
            player->play();
            player->pause();
        }
        btnWindowsVideoFullscreenClick(player);
    }
}

void buildFlash(TMainform *w, const QString &name)
{
    QString movie = pictureFile(name + QStringLiteral(".flv"));
    if (movie.isEmpty())
        movie = pictureFile(name + QStringLiteral(".swf"));
    if (movie.isEmpty())
        return;
    auto *flash = makeControl<controls::TFlashPlayerControl2>(w, name);
    flash->resize(scaled(storedExtent(name, "width", 100)),
                  scaled(storedExtent(name, "height", 100)));
    // A movie reads only inside its project's data.
    flash->SetDataFolder(viewerState().dataFolder());
    flash->SetMenu(false);
    applyActiveCursor(flash, name, ObjectHasAction(name, QStringLiteral("All")));
    if (!viewerState().Closing)
        flash->LoadMovie(0, movie);
}

QString simplified(const QString &text)
{
    return text.simplified();
}

void buildText(TMainform *w, const QString &name)
{
    auto *field = makeControl<controls::TRichEditWithLinks>(w, name);
    const QString page = PageSection(viewerState().CurrentPage);
    controls::ApplyStoredTextFieldBox(field, pageLoaderIni());
    field->resize(scaled(storedExtent(name, "width", 200), true),
                  scaled(storedExtent(name, "height", 200), true));
    if (pageLoaderIni().readBool(name, QStringLiteral("ZuzeRavaShowHide"), false)) {
        if (TMyObject *node = FindViewerObject(name))
            CreateSpeechButton(*node);
    }
    const bool readOnly = field->isReadOnly();
    applyActiveCursor(field->viewport(), name, ObjectHasAction(name, QStringLiteral("All")));
    controls::ApplyStoredTextFieldFont(field, pageLoaderIni(), [](int size) { return scaled(size); });
    if (!pageLoaderIni().readBool(name, QStringLiteral("SletTekst"), false))
        LoadTextFieldText(field);
    // The keys stay: the Viewer never writes the field's text back, so removing them would
    // lose that font for every later showing, while the editor moves it into the text for good.
    controls::ApplyLegacyTextFieldFont(field, pageLoaderIni(), name);

    const QString rightText = pageLoaderIni().readString(name, QStringLiteral("RightText"), QString());
    const bool isTarget = pageLoaderIni().readString(page, QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == name;
    field->setFrameShape(core::TextFieldFramedAtBuild(pageLoaderIni(), name, page, readOnly) ? QFrame::Box : QFrame::NoFrame);
    if (isTarget) {
        if (!rightText.isEmpty() && simplified(field->toPlainText()) == rightText)
            field->clear();
        field->setReadOnly(false);
    }
    if (!rightText.isEmpty()) {
        field->selectAll();
        field->setAlignment(core::StoredParagraphAlignment(
            pageLoaderIni().readString(name, QStringLiteral("stAlignment"), QStringLiteral("taLeft"))));
        field->moveCursor(QTextCursor::Start);
    }
    field->setToolTip(QString());
    // The typing's key filter is installed last so that it sees a key first: Enter takes its
    // edit start before the answer check may consume it.
    AttachViewerAnswerHandlers(field);
    AttachTextFieldTyping(field);
}

void buildButton(TMainform *w, const QString &name)
{
    auto *button = makeControl<controls::TZelbutton>(w, name);
    button->move(-200, button->y());
    controls::ApplyStoredButtonFace(button, pageLoaderIni());
    const int width = scaled(storedExtent(name, "width", 50));
    button->resize(width, scaled(storedExtent(name, "height", 25)));
    button->move(scaled(storedPlace(name, "left", 100)), button->y());
    QFont font = core::fontFromStored(pageLoaderIni().readString(name, QStringLiteral("FontName"), QStringLiteral("Ariel")), 1,
                                      pageLoaderIni().readInteger(name, QStringLiteral("FontStyle"), core::fontStyleBits(w->font())));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double ppi = screen ? screen->logicalDotsPerInch() : 96.0;
    font.setPointSize(qMax(1, int(std::lround(scaled(pageLoaderIni().readInteger(name, QStringLiteral("FontSize"), 14)) * 96.0 / ppi))));
    button->setFont(font);
    const int margin = pageLoaderIni().valueExists(name, QStringLiteral("Margen"))
        ? scaled(pageLoaderIni().readInteger(name, QStringLiteral("Margen"), 0))
        : media::DefaultButtonPictureMargin(width);
    applyActiveCursor(button, name, ObjectHasAction(name, QStringLiteral("All")));
    const QString page = PageSection(viewerState().CurrentPage);
    if (core::MemoryCardStartsFaceDown(pageLoaderIni(), name, page)) {
        button->setCaption(QString());
        const QString back = core::pictures::FindBmpOrPng(
            dataFile(QStringLiteral("billeder"), QStringLiteral("MemoryBack") + QString::number(viewerState().CurrentPage)));
        if (back != QLatin1String("notfound"))
            PlaceViewerButtonImage(true, back, button, margin, false);
        return;
    }
    core::ButtonCaptionPlace place;
    place.pageSection = page;
    place.upperCaseKeys = viewerState().KeyCaseUpper;
    place.translate = [](const QString &text) { return TranslateViewerText(text); };
    button->setCaption(core::ShownButtonCaption(pageLoaderIni(), name, place));
    if (plainName(name)) {
        const QString picture = FindProjectBmpOrPng(viewerState().dataFolder() + QStringLiteral("billeder"), name);
        if (picture != QLatin1String("notfound"))
            PlaceViewerButtonImage(false, picture, button, margin, false);
    }
}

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
    QSet<QString> inPopUp;
    for (const QString &name : names) {
        const QString kind = GetViewerObjectType(name);
        const bool popUpKind = kind == QLatin1String("billede") || kind == QLatin1String("gif") || kind == QLatin1String("tekst");
        if (popUpKind && behaviours.ShowViewerObjectPopUp && behaviours.ShowViewerObjectPopUp(name, QStringLiteral("read")))
            inPopUp.insert(name);
    }
    prefetchPictures(names, inPopUp);
    ViewerObjectBuildHost host(w);
    for (const QString &name : names) {
        const QString kind = GetViewerObjectType(name);
        if (inPopUp.contains(name)) {
        } else if (kind == QLatin1String("billede")) {
            buildPicture(w, name);
        } else if (kind == QLatin1String("gif")) {
            media::BuildGifObject(host, name);
        } else if (kind == QLatin1String("tekst")) {
            buildText(w, name);
        } else if (kind == QLatin1String("video")) {
            buildVideo(w, name);
        } else if (kind == QLatin1String("flash")) {
            buildFlash(w, name);
        } else if (kind == QLatin1String("hotspot")) {
            media::BuildShapeObject(host, name);
        } else if (kind == QLatin1String("knap")) {
            buildButton(w, name);
        }
        for (const char *key : {"Increasing", "left", "top"})
            state.UserTempIni.deleteKey(name, QLatin1String(key));
    }

    controls::ForgetPrefetchedPictures();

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
            control->setFocus();
            ShowAnswerPanelOnPage(control);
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
    const core::ClickActionPlace clickPlace{viewerState().dataFolder(), viewerState().CurrentPage, pagePointEvents()};
    for (const TMyObject &node : viewerObjects()) {
        if (node.Navn.startsWith(QLatin1Char('Q')) && node.AObject
            && !pageLoaderIni().readBool(node.Navn, QStringLiteral("AShape"), false)) {
            node.AObject->raise();
            node.AObject->setAttribute(Qt::WA_TransparentForMouseEvents,
                                       core::HotspotOnlyTakesDrops(pageLoaderIni(), clickPlace, node.Navn,
                                                                   core::mediaListing()));
        }
    }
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
