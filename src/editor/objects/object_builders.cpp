#include "editor/objects/object_builders.h"

#include "core/templates/crossword_layout.h"

#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/legacy_font_fixup.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/page_object_looks.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "controls/page/video_overlay.h"
#include "controls/pictures/image_object_picture.h"
#include "controls/pictures/picture_prefetch.h"
#include "core/base/numbers.h"
#include "core/base/windows_color.h"
#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/regular_file.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/play/click_execution.h"
#include "core/play/event_keys.h"
#include "core/play/page_object_rules.h"
#include "core/project/ini_document.h"
#include "core/project/legacy_text_font.h"
#include "core/project/stored_sizes.h"
#include "core/text/font_substitution.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editor_page_build_host.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/objects/button_image.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_build_rules.h"
#include "editor/objects/page_build_guard.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/page_object_handlers.h"
#include "editor/objects/shape_type_map.h"
#include "editor/objects/swf_notice.h"
#include "editor/objects/text_field_content.h"
#include "media/page/page_objects.h"
#include "media/page/text_field_builder.h"
#include "media/page/text_keys.h"

#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace quorelle::editor {

namespace {

using H = PageObjectHandlers;
using Press = void (H::*)(QWidget *, H::Button, H::Mods, const QPoint &);
using Move = void (H::*)(QWidget *, H::Mods, const QPoint &);
using PlainHandler = void (H::*)(QWidget *);

/// Hands an event of a control to the main window's handlers. While a page is being built
/// the handlers wait for the build to end; pointer moves are dropped then, since only the
/// pointer's place at the end matters.
void deliver(QWidget *control, std::function<void(H &)> call, bool droppable = false)
{
    if (PageBuilding()) {
        if (droppable)
            return;
        QPointer<QWidget> guarded(control);
        RunWhenPageBuilt([guarded, call] {
            if (guarded && mainWindow())
                call(mainWindow()->ObjectHandlers());
        });
        return;
    }
    if (MainWindowServices *w = mainWindow())
        call(w->ObjectHandlers());
}

template <typename C, typename Signal>
void connectPlain(C *c, Signal signal, PlainHandler handler)
{
    QObject::connect(c, signal, c, [c, handler] { deliver(c, [c, handler](H &h) { (h.*handler)(c); }); });
}

/// Whether a node of the page's list still holds `control`. A page closed between a release
/// and its queued click has freed its nodes while their controls wait for their deletion, so
/// the node a control names may be gone.
bool stillOnPage(const QWidget *control)
{
    const MainWindowServices *w = mainWindow();
    for (PMyObject node = w ? w->FirstObject() : nullptr; node; node = node->PNext) {
        if (node->AObject == control || node->ButtonGif == control || node->MultiFunctionPanel == control)
            return true;
    }
    return false;
}

/// A click's handler runs from the event loop once the release has been dispatched: the
/// memory game's judgement and pop-up run loops of their own, where a second press or a page
/// change would free the object under its own release.
template <typename C, typename Signal>
void connectClick(C *c, Signal signal, PlainHandler handler)
{
    QObject::connect(
        c, signal, c,
        [c, handler] {
            if (stillOnPage(c))
                deliver(c, [c, handler](H &h) { (h.*handler)(c); });
        },
        Qt::QueuedConnection);
}

template <typename C>
void connectPointer(C *c, Press down, Move move, Press up, PlainHandler enter, PlainHandler leave)
{
    QObject::connect(c, &C::mouseDown, c, [c, down](Qt::MouseButton b, Qt::KeyboardModifiers m, const QPoint &p) {
        deliver(c, [=](H &h) { (h.*down)(c, b, m, p); });
    });
    QObject::connect(c, &C::mouseMove, c, [c, move](Qt::KeyboardModifiers m, const QPoint &p) {
        deliver(c, [=](H &h) { (h.*move)(c, m, p); }, true);
    });
    QObject::connect(c, &C::mouseUp, c, [c, up](Qt::MouseButton b, Qt::KeyboardModifiers m, const QPoint &p) {
        deliver(c, [=](H &h) { (h.*up)(c, b, m, p); });
    });
    connectPlain(c, &C::mouseEnter, enter);
    connectPlain(c, &C::mouseLeave, leave);
}

/// The main window a builder works on, or none when the object is not to be built.
MainWindowServices *builderWindow(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || name.isEmpty() || !core::safePathComponent(name))
        return nullptr;
    return w;
}

void setHintAndCursor(MainWindowServices *w, QWidget *c, const QString &kind, const QString &name)
{
    c->setToolTip(w->EditMode() ? ObjectHintText(kind, name, w->ProjectIni()) : QString());
    c->setCursor(ObjectCursorFor(name));
}

/// How long a video builder waits for its player to report playing.
int videoStartWaitMs = 2000;

QString objectBuildersPageSection(const MainWindowServices *w)
{
    return core::pageSection(w->CurrentPage());
}

void makeSelection(MainWindowServices *w, QWidget *c)
{
    TSelectObject &selection = w->SelectObject();
    selection.Ctrl = c;
    selection.sTag.clear();
}

/// Hands a text field's key presses and releases and its gaining of focus to the handlers.
class TextFieldEvents : public QObject
{
public:
    TextFieldEvents(QObject *parent, bool newField)
        : QObject(parent)
        , m_newField(newField)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = qobject_cast<QWidget *>(parent());
        if (!field)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<QKeyEvent *>(event);
            const int code = key->key();
            const Qt::KeyboardModifiers mods = key->modifiers();
            const bool down = event->type() == QEvent::KeyPress;
            const bool newField = m_newField;
            deliver(field, [=](H &h) {
                if (!down)
                    h.Rich1KeyUp(field, code, mods);
                else if (newField)
                    h.Rich1KeyDown(field, code, mods);
                else
                    h.MemoKeyDown(field, code, mods);
            });
            break;
        }
        case QEvent::FocusIn: {
            // Qt hands the focus back to the field when a menu closes or the main window is
            // activated again; only a focus the author moves on the page chooses the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (watched == field && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                deliver(field, [field](H &h) { h.MyEnterEventEnter(field); });
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    bool m_newField;
};

/// The base font of a text field from its `st` keys.
void applyBaseFont(MainWindowServices *w, controls::TRichEditWithLinks *field)
{
    controls::ApplyStoredTextFieldFont(field, w->ProjectIni());
}

/// Whether the text file is to hold the text saved: the save was made, or it waits until the
/// drive takes it. A save refused (a text cut or broken) is not.
bool textSaveTaken(const core::Status &saved, const QString &path)
{
    return saved.ok() || core::PendingContent(path).has_value();
}

/// Older projects kept a text field's font in its section. Moves it into the text for good:
/// the field's text takes the font, the text file is saved, and then the keys go. The font
/// goes into the text the file holds, never into what the field happens to show: a text
/// shown is converted; a text not shown ("slet ved luk") is read from its file for it; a
/// field the project never had a file for is saved with the font. Anything else keeps its
/// keys, which the next showing tries again: a text that cannot be read now, a file that takes
/// no save, and a "slet ved luk" field without a file, whose file would hold the font only
/// until the text is deleted.
void migrateLegacyFont(MainWindowServices *w, controls::TRichEditWithLinks *field, bool textLoaded)
{
    core::IniDocument &doc = w->ProjectIni();
    const QString name = field->objectName();
    if (!controls::ApplyLegacyTextFieldFont(field, doc, name))
        return;
    const QString path = TextFieldFilePath(name);
    const bool neverHadFile = core::IsNeverHadFile(path, w->DataFolder());
    const bool clearOnClose = doc.readBool(name, QStringLiteral("SletTekst"), false);
    core::Status saved;
    if (textLoaded || (neverHadFile && !clearOnClose && !core::isUnreadText(field->document()))) {
        saved = SaveTextFieldContent(field);
    } else if (clearOnClose && !neverHadFile && !core::isUnreadText(field->document())) {
        controls::TRichEditWithLinks stored;
        stored.setObjectName(name);
        controls::ApplyStoredTextFieldFont(&stored, doc);
        if (!LoadTextFieldContent(&stored))
            return;
        controls::ApplyLegacyTextFieldFont(&stored, doc, name);
        saved = SaveTextFieldContent(&stored);
    } else {
        return;
    }
    core::ReportWrite(saved);
    if (!textSaveTaken(saved, path))
        return;
    for (const char *key : core::LegacyTextFieldFontKeys)
        doc.deleteKey(name, QLatin1String(key));
    core::ReportWrite(doc.updateFile());
}

/// A command picture on a video; a left press runs its handler with the video.
QLabel *addOverlayIcon(QWidget *player, const QPixmap &picture, PlainHandler handler, QPoint offsetFromCorner)
{
    QLabel *icon = controls::AddVideoOverlayPicture(player, picture, offsetFromCorner, [handler](QWidget *icon) {
        QWidget *video = icon->parentWidget();
        deliver(icon, [video, handler](H &h) { (h.*handler)(video); });
    });
    setObjectNode(icon, ObjectNodeOf(player));
    return icon;
}

/// A text field built as the page shows it: in test mode its speaker handle, and a field to
/// write in shown with the keyboard unless an answer field has it; the field becomes the
/// selection, its links are marked, and the handlers come last, since loading and marking
/// the text are no edits to save.
void madeTextField(MainWindowServices *w, controls::TRichEditWithLinks *c)
{
    const core::IniDocument &doc = w->ProjectIni();
    const QString name = c->objectName();
    setHintAndCursor(w, c, QStringLiteral("tekst"), name);
    c->viewport()->setCursor(c->cursor());
    setObjectPopupMenu(c, w->PopupMenuText());
    TellIfTextCut(c->document(), TextFieldFilePath(name));
    TellIfTextUnread(c->document(), TextFieldFilePath(name));
    if (!w->EditMode() && doc.readBool(name, QStringLiteral("ZuzeRavaShowHide"), false))
        pageNeighbours().CreateTextToSpeechHandle(ObjectNodeOf(c));
    const bool answerField = doc.readString(objectBuildersPageSection(w), QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == name;
    if (!answerField && doc.readBool(name, QStringLiteral("VisObjekt"), true) && !c->isReadOnly() && !w->EditMode()) {
        c->show();
        if (!w->AnswerField())
            c->setFocus();
    }
    makeSelection(w, c);
    MarkTextFieldLinks(c, true);
    AttachTextFieldHandlers(c);
}

/// The editor's page objects: controls of the main window, each with its node on the page's
/// list, and the handlers, menus and hints of edit mode attached once built.
class EditorObjectBuildHost : public EditorPageBuildHost
{
public:
    using EditorPageBuildHost::EditorPageBuildHost;

    QWidget *objectParent() override { return window().Form(); }
    bool closing() const override { return window().Closing(); }
    QString translate(const QString &text) const override { return core::TranslateText(text); }
    bool upperCaseKeys() const override { return window().UpperCaseKeys(); }
    void layButtonPicture(controls::TZelbutton *button, const QString &file, int margin, bool tile) override
    {
        PlaceButtonImage(tile, file, button, margin);
    }
    void legacyTextFieldFont(controls::TRichEditWithLinks *field, bool textLoaded) override
    {
        migrateLegacyFont(&window(), field, textLoaded);
    }
    void madeAnswerField(controls::TRichEditWithLinks *field, bool frame) override
    {
        MainWindowServices *w = &window();
        if (!w->EditMode()) {
            const core::IniDocument &doc = w->ProjectIni();
            const QString name = field->objectName();
            const bool ok = doc.readBool(name, QStringLiteral("ShowOkButton"), true);
            const bool erase = doc.readBool(name, QStringLiteral("ShowDeleteTextButton"), true);
            if (QWidget *panel = w->pnlSletTekst())
                panel->setVisible(doc.readBool(name, QStringLiteral("VisObjekt"), true) && (ok || erase));
            if (QWidget *okButton = w->btnOkRightText(); okButton && doc.valueExists(name, QStringLiteral("RightText")))
                okButton->setVisible(ok);
            if (QWidget *eraseButton = w->btnSletTekst())
                eraseButton->setVisible(erase);
            w->setAnswerButtonsField(field);
        }
        MakeTextReceiver(field, frame);
    }
    QWidget *videoParent(bool fullScreen) override
    {
        // A film shown full screen waits out of sight until the video window takes it.
        if (fullScreen && !pageNeighbours().VideoWindowCreated()) {
            if (QWidget *parking = callIfFilled(factoryRoutines().hiddenParent))
                return parking;
        }
        return window().Form();
    }
    int videoHeight(const controls::TWindowsMediaPlayer2 *player, int storedHeight) const override
    {
        return storedHeight - GetControlbarHeight(window(), const_cast<controls::TWindowsMediaPlayer2 *>(player));
    }
    void lowerBackgroundSound() override
    {
        if (window().BackgroundSoundOn())
            pageNeighbours().LowerBackgroundVolume();
    }
    void showVideoFullScreen(controls::TWindowsMediaPlayer2 *player) override
    {
        if (!pageNeighbours().VideoWindowCreated())
            window().ObjectHandlers().btnWindowsVideoFullscreenClick(player);
    }
    void addObject(QWidget *control, const QString &name) override
    {
        PMyObject node = window().AppendObject(name);
        node->AObject = control;
        setObjectNode(control, node);
    }
    void madeObject(QWidget *control, media::PageObjectKind kind) override
    {
        MainWindowServices *w = &window();
        const QString name = control->objectName();
        switch (kind) {
        case media::PageObjectKind::Picture: {
            auto *image = static_cast<controls::TImage2 *>(control);
            setObjectPopupMenu(image, w->PopupMenuImage());
            AttachImageHandlers(image);
            setHintAndCursor(w, image, QStringLiteral("billede"), name);
            // Without its picture the object would be invisible and could not be found: it
            // shows the missing file's name in its place instead, and nothing is written for it.
            if (image->picture().isNull() && !w->ProjectIni().readBool(name, QStringLiteral("CopyBackgroundStyle"), false))
                image->setMissingPictureName(name + w->ProjectIni().readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp")));
            break;
        }
        case media::PageObjectKind::Video: {
            auto *player = static_cast<controls::TWindowsMediaPlayer2 *>(control);
            if (w->EditMode()) {
                player->setCaption(name + QStringLiteral(": ") + w->ProjectIni().readString(name, QStringLiteral("caption"), QString()));
                // The author sees the first frame at once.
                player->setMute(true);
                player->play();
                WaitForPlayerToPlay(player, videoStartWaitMs);
            }
            setObjectPopupMenu(player, w->PopupMenuVideo());
            AttachVideoHandlers(player);
            player->setCursor(ObjectCursorFor(name));
            AddVideoOverlayIcons(player);
            break;
        }
        case media::PageObjectKind::Flash:
            control->setToolTip(w->EditMode() ? ObjectHintText(QStringLiteral("flash"), name, w->ProjectIni()) : QString());
            if (w->EditMode())
                setObjectPopupMenu(control, w->PopupMenuFlash());
            AttachFlashHandlers(control);
            control->setCursor(ObjectCursorFor(name));
            break;
        case media::PageObjectKind::TextField:
            madeTextField(w, static_cast<controls::TRichEditWithLinks *>(control));
            break;
        case media::PageObjectKind::Button:
            setHintAndCursor(w, control, QStringLiteral("knap"), name);
            setObjectPopupMenu(control, w->PopupMenuButton());
            AttachButtonHandlers(control);
            makeSelection(w, control);
            break;
        case media::PageObjectKind::Gif:
            setObjectPopupMenu(control, w->PopupMenuGif());
            AttachGifHandlers(control);
            setHintAndCursor(w, control, QStringLiteral("gif"), name);
            break;
        case media::PageObjectKind::Shape: {
            const bool shape = w->ProjectIni().readBool(name, QStringLiteral("AShape"), false);
            setHintAndCursor(w, control, shape ? QStringLiteral("shape") : QStringLiteral("hotspot"), name);
            setObjectPopupMenu(control, w->PopupMenuHotSpot());
            AttachShapeHandlers(control);
            break;
        }
        default:
            break;
        }
    }
};

/// A movie the engine shows only as a still is told of once; edit mode keeps media still,
/// so a video stops on its first frame.
void stillInEditMode(MainWindowServices &w, controls::TFlashPlayerControl2 *c)
{
    if (c->IsFlashAviable() && !c->Movie().isEmpty() && !controls::TsfFlashPlayer::CanPlayMovie(c->Movie()))
        NoteSwfNotPlayable();
    if (w.EditMode())
        c->Stop();
}

} // namespace

void ApplyButtonLook(controls::TZelbutton *c)
{
    if (MainWindowServices *w = mainWindow()) {
        EditorObjectBuildHost host(*w);
        media::ApplyButtonLook(host, c);
    }
}

void ApplyShapeLook(controls::TManyShape *c)
{
    if (MainWindowServices *w = mainWindow())
        controls::ApplyStoredShapeLook(c, w->ProjectIni(), w->EditMode());
}

void ApplyTextFieldBaseFont(QWidget *field)
{
    MainWindowServices *w = mainWindow();
    if (auto *c = qobject_cast<controls::TRichEditWithLinks *>(field); w && c)
        applyBaseFont(w, c);
}

void LoadImageObject(const QString &name)
{
    if (MainWindowServices *w = builderWindow(name)) {
        EditorObjectBuildHost host(*w);
        media::BuildPictureObject(host, name);
    }
}

void LoadGifObject(const QString &name)
{
    if (MainWindowServices *w = builderWindow(name)) {
        EditorObjectBuildHost host(*w);
        media::BuildGifObject(host, name);
    }
}

void LoadVideoObject(const QString &name)
{
    if (MainWindowServices *w = builderWindow(name)) {
        EditorObjectBuildHost host(*w);
        media::BuildVideoObject(host, name);
    }
}

void PrefetchImageObjectPictures(const QStringList &names)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The jobs read the project and find files on this thread; only decoding and scaling
    // run in the pool.
    QList<QPair<QString, controls::PictureDecode>> work;
    QStringList seen;
    for (const QString &name : names) {
        if (!name.startsWith(QLatin1Char('B')) || seen.contains(name)
            || w->ProjectIni().readBool(name, QStringLiteral("CopyBackgroundStyle"), false))
            continue;
        controls::ImageObjectPictureJob job;
        if (!controls::ImageObjectPictureJobFor(name, w->ProjectIni(), w->DataFolder(), job)
            || !QFileInfo(job.file).isFile())
            continue;
        seen.append(name);
        work.append({name, [job] {
                         QImage picture;
                         (void)controls::RenderImageObjectPicture(job, picture);
                         return picture;
                     }});
    }
    controls::PrefetchPictures(work);
}

void WaitForPlayerToPlay(controls::TWindowsMediaPlayer2 *player, int milliseconds)
{
    if (!player || player->playState() == controls::wmppsPlaying || milliseconds <= 0)
        return;
    QEventLoop loop;
    QObject::connect(player, &controls::TWindowsMediaPlayer2::playStateChange, &loop, [&loop](int state) {
        if (state == controls::wmppsPlaying)
            loop.quit();
    });
    QObject::connect(player, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void setVideoStartWait(int milliseconds)
{
    videoStartWaitMs = milliseconds;
}

void LoadFlashObject(const QString &name)
{
    if (MainWindowServices *w = builderWindow(name)) {
        EditorObjectBuildHost host(*w);
        if (auto *c = media::BuildFlashObject(host, name))
            stillInEditMode(*w, c);
    }
}

void SetUpFlashControl(controls::TFlashPlayerControl2 *c, const QString &name, const QString &movie)
{
    MainWindowServices *w = mainWindow();
    if (!c || !w)
        return;
    c->setObjectName(name);
    EditorObjectBuildHost host(*w);
    media::StartFlashMovie(host, c, movie);
    stillInEditMode(*w, c);
}

void LoadButtonObject(const QString &name)
{
    if (MainWindowServices *w = builderWindow(name)) {
        EditorObjectBuildHost host(*w);
        media::BuildButtonObject(host, name);
    }
}

void MakeTextReceiver(QWidget *field, bool frame)
{
    MainWindowServices *w = mainWindow();
    auto *c = qobject_cast<controls::TRichEditWithLinks *>(field);
    if (!w || !c)
        return;
    if (QWidget *panel = w->pnlSletTekst())
        panel->move(c->x(), c->y() + c->height());
    if (QWidget *previous = w->AnswerField(); previous && previous != c)
        setSingleBorder(previous, false);
    w->setAnswerField(c);
    setSingleBorder(c, frame);
    c->setReadOnly(false);
    c->clear();
    applyBaseFont(w, c);
}

void LoadTextFieldObject(const QString &name)
{
    if (MainWindowServices *w = builderWindow(name)) {
        EditorObjectBuildHost host(*w);
        media::BuildTextFieldObject(host, name);
    }
}

void LoadShapeObject(const QString &name)
{
    if (MainWindowServices *w = builderWindow(name)) {
        EditorObjectBuildHost host(*w);
        media::BuildShapeObject(host, name);
    }
}

void AddVideoOverlayIcons(QWidget *player)
{
    MainWindowServices *w = mainWindow();
    if (!w || !player)
        return;
    controls::RemoveVideoOverlayPictures(player);
    if (w->EditMode()) {
        addOverlayIcon(player, w->imgBopup(), &H::btnWindowsVideoPopupClick, QPoint(40, 20));
        addOverlayIcon(player, w->imgPicture(), &H::btnWindowsVideoExtractImageClick, QPoint(60, 20));
    }
    addOverlayIcon(player, w->imgbookmark(), &H::btnWindowsVideoBookmarksPopupClick, QPoint(20, 20));
    if (!w->EditMode() && player->parentWidget() == w->Form())
        addOverlayIcon(player, w->fullscreenIcon(), &H::btnWindowsVideoFullscreenClick, QPoint(40, 20));
}

// ---- Picture-board drops ----
namespace {

/// Drag events of the controls that do not take them through PageObjectEvents (the button
/// and the text field, whose drags arrive at its viewport), turned into the same signals.
template <typename C>
class DragSignals : public QObject
{
public:
    DragSignals(C *control, QObject *watched) : QObject(control), m_control(control) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override { return controls::deliverDragEvent(m_control, event); }

private:
    C *m_control;
};

/// The drag events of a text field's viewport. A picture-board drag goes to the field's
/// board handlers; a file from the desktop is refused here and so travels on to the
/// window's drop command, as on every other object, instead of being pasted into the text
/// as its address. Other drags (text) stay the field's own.
class TextFieldDragSignals : public QObject
{
public:
    TextFieldDragSignals(controls::TRichEditWithLinks *field, QObject *watched) : QObject(field), m_field(field)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (controls::deliverDragEvent(m_field, event))
            return true;
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
        const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
        if (std::none_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); }))
            return false;
        event->ignore();
        return true;
    }

private:
    controls::TRichEditWithLinks *m_field;
};

template <typename C>
void connectBoardDrops(C *c, bool button)
{
    c->setAcceptDrops(true);
    // A drag must be answered at once, so it is not held back while a page builds.
    QObject::connect(c, &C::dragOver, c, [c](QObject *source, const QPoint &p, bool *accept) {
        MainWindowServices *w = mainWindow();
        if (w && !PageBuilding())
            w->ObjectHandlers().ZelObjectDragOver(c, source, p, *accept);
    });
    QObject::connect(c, &C::dragDrop, c, [c, button](QObject *source, const QPoint &p) {
        MainWindowServices *w = mainWindow();
        if (!w || PageBuilding())
            return;
        if (button)
            w->ObjectHandlers().Button1DragDrop(c, source, p);
        else
            w->ObjectHandlers().ZelObjectDragDrop(c, source, p);
    });
}

} // namespace

void AttachBoardDropHandlers(QWidget *control)
{
    if (auto *button = qobject_cast<controls::TZelbutton *>(control)) {
        new DragSignals<controls::TZelbutton>(button, button);
        connectBoardDrops(button, true);
    } else if (auto *field = qobject_cast<controls::TRichEditWithLinks *>(control)) {
        field->viewport()->setAcceptDrops(true);
        new TextFieldDragSignals(field, field->viewport());
        connectBoardDrops(field, false);
    } else if (auto *image = qobject_cast<controls::TImage2 *>(control)) {
        connectBoardDrops(image, false);
    } else if (auto *shape = qobject_cast<controls::TManyShape *>(control)) {
        connectBoardDrops(shape, false);
    }
}
// ---- end of the picture-board drops block ----

void AttachImageHandlers(QWidget *image, bool click, bool doubleClick)
{
    auto *c = qobject_cast<controls::TImage2 *>(image);
    if (!c)
        return;
    if (click)
        connectClick(c, &controls::TImage2::click, &H::ZelObject1Click);
    connectPointer(c, &H::Image1MouseDown, &H::Image1MouseMove, &H::Image1MouseUp, &H::image1MouseEnter,
                   &H::image1MouseLeave);
    if (doubleClick)
        connectPlain(c, &controls::TImage2::dblClick, &H::Image1DblClick);
    AttachBoardDropHandlers(c);
}

void AttachGifHandlers(QWidget *gif)
{
    auto *c = qobject_cast<controls::TGif *>(gif);
    if (!c)
        return;
    connectPointer(c, &H::GIFImage1MouseDown, &H::GIFImage1MouseMove, &H::GIFImage1MouseUp, &H::GifImage1MouseEnter,
                   &H::GifImage1MouseLeave);
    connectPlain(c, &controls::TGif::dblClick, &H::Gif1DblClick);
    connectClick(c, &controls::TGif::click, &H::ZelObject1Click);
    AttachBoardDropHandlers(c);
}

void AttachVideoHandlers(QWidget *player)
{
    auto *c = qobject_cast<controls::TWindowsMediaPlayer2 *>(player);
    if (!c)
        return;
    connectPointer(c, &H::MyWMPVideoplayerControlMouseDown, &H::MyWMPVideoplayerrControlMouseMove,
                   &H::MyWMPVideoplayerControlMouseUp, &H::MyWMPVideoplayerControlMouseEnter,
                   &H::MyWMPVideoplayerControlMouseLeave);
    QObject::connect(c, &controls::TWindowsMediaPlayer2::playStateChange, c, [c](int state) {
        deliver(c, [c, state](H &h) { h.MyWMPVideoplayerPlayStateChange(c, state); });
    });
}

void AttachFlashHandlers(QWidget *movie)
{
    auto *c = qobject_cast<controls::TFlashPlayerControl2 *>(movie);
    if (!c)
        return;
    connectPointer(c, &H::MyFlashPlayerControlMouseDown, &H::MyFlashPlayerControlMouseMove,
                   &H::MyFlashPlayerControlMouseUp, &H::MyFlashPlayerControlMouseEnter,
                   &H::MyFlashPlayerControlMouseLeave);
}

void AttachButtonHandlers(QWidget *button)
{
    auto *c = qobject_cast<controls::TZelbutton *>(button);
    if (!c)
        return;
    connectPointer(c, &H::Button1MouseDown, &H::Button1MouseMove, &H::Button1MouseUp, &H::button1MouseEnter,
                   &H::button1MouseLeave);
    connectPlain(c, &controls::TZelbutton::dblClick, &H::Button1DblClick);
    connectClick(c, &controls::TZelbutton::click, &H::Button1Click);
    AttachBoardDropHandlers(c);
}

void AttachTextFieldHandlers(QWidget *field, bool newField)
{
    auto *c = qobject_cast<controls::TRichEditWithLinks *>(field);
    if (!c)
        return;
    auto *events = new TextFieldEvents(c, newField);
    c->installEventFilter(events);
    // A field the page built answers by Enter in test mode; the answer's Enter types nothing.
    if (!newField)
        media::TakeEnterAsAnswer(
            c, [] { MainWindowServices *w = mainWindow(); return w && !w->EditMode() ? &w->ProjectIni() : nullptr; },
            [](QWidget *f) { deliver(f, [f](H &h) { h.MemoKeyDown(f, Qt::Key_Return, Qt::NoModifier); }); });
    connectPointer(c, &H::MemoMouseDown, &H::MemoMouseMove, &H::MemoMouseUp, &H::memo1MouseEnter, &H::memo1MouseLeave);
    connectPlain(c, &controls::TRichEditWithLinks::textChanged, &H::Memo1Change);
    connectPlain(c, &controls::TRichEditWithLinks::dblClick, &H::Memo3DblClick);
    QObject::connect(c, &controls::TRichEditWithLinks::urlClick, c, [c](const QString &link) {
        deliver(c, [c, link](H &h) { h.Memo1URLClick(c, link); });
    });
    // Text-field keys and link ranges: in test mode the field under the pointer takes the keys.
    connectPlain(c, &controls::TRichEditWithLinks::mouseEnter, &H::Rich1MouseEnter);
    AttachBoardDropHandlers(c);
}

void AttachShapeHandlers(QWidget *shape)
{
    auto *c = qobject_cast<controls::TManyShape *>(shape);
    if (!c)
        return;
    connectClick(c, &controls::TManyShape::click, &H::ZelObject1Click);
    connectPlain(c, &controls::TManyShape::dblClick, &H::Shape1DblClick);
    connectPointer(c, &H::Shape1MouseDown, &H::Shape1MouseMove, &H::Shape1MouseUp, &H::Shape1MouseEnter,
                   &H::Shape1MouseLeave);
    AttachBoardDropHandlers(c);
}

} // namespace quorelle::editor
