/*
 * Runs the editor's commands on video objects: the bookmark menu, the overlay buttons, the video
 * popup menu and the taking of stills. The commands act on the window's selection, so an overlay
 * handler first makes its own video the selection, and the menu commands read it back through
 * videoObjectsSelectedVideo. Start position, bookmarks and ticks are keys in the project section
 * named after the video, and a command that changes them flushes the project at its end.
 * ConnectVideoObjects needs the form's video menu to exist, as it does nothing without one.
 */
#include "editor/mainwindow/testmode/video_objects.h"

#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/files/picture_file_names.h"
#include "core/files/write_report.h"
#include "core/play/click_links.h"
#include "core/play/video_bookmarks.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "media/page/page_videos.h"
#include "media/sound/event_sound_player.h"
#include "media/video/video_bookmark_menu.h"
#include "media/video/video_start.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QUrl>

namespace quorelle::editor {

namespace {

// Keys in the video's own section: the list of bookmark positions and the one start position, in
// whole seconds. A bookmark's title lies beside them with the position itself as its key, so the
// title of the bookmark at 75 seconds is stored under "75".
const QString kBookmarks = QStringLiteral("wBookmarks");
const QString kStartPos = QStringLiteral("wStartPos");

// Null covers three cases alike: no main window, a selection that is not a video, and a selected
// control of another class. Callers need only this one test before they use the main window.
controls::TWindowsMediaPlayer2 *videoObjectsSelectedVideo()
{
    MainWindowServices *form = mainWindow();
    if (!form || !IsVideoSelected())
        return nullptr;
    return qobject_cast<controls::TWindowsMediaPlayer2 *>(form->SelectObject().Ctrl);
}

/// Rewrites the bookmark list with the position added when it is missing, and flushes.
void addBookmarkPosition(core::IniDocument &project, const QString &video, int seconds)
{
    // The position is added only once, so marking the same second again leaves the list as it was.
    // Only the key is set here; the callers flush afterwards, together with their other changes.
    QList<int> positions = media::videoBookmarkPositions(project, video);
    if (!positions.contains(seconds))
        positions.append(seconds);
    project.writeString(video, kBookmarks, core::WriteVideoBookmarks(positions));
}

void flush(core::IniDocument &project)
{
    // A failed write is taken up by the next one.
    core::ReportWrite(project.updateFile());
}

// True means refused, and the user has then already been told, so a caller just returns. It uses
// the main window without a test, so one must exist.
bool videoObjectsRefuseOutsideEditMode()
{
    if (mainWindow()->EditMode())
        return false;
    SayNotInEditMode();
    return true;
}

/// The selected video for a bookmark command that refuses outside edit mode; none when
/// no video is selected or the command was refused.
controls::TWindowsMediaPlayer2 *videoForEditCommand()
{
    // The selection is tested first, so the message about edit mode does not come up when no video
    // is selected.
    controls::TWindowsMediaPlayer2 *video = videoObjectsSelectedVideo();
    return video && !videoObjectsRefuseOutsideEditMode() ? video : nullptr;
}

QAction *editItem(QMenu &menu, const char *name, const char *caption, void (*command)())
{
    // The menu is the parent, so the item is deleted with it at the latest.
    auto *item = new QAction(core::TranslateText(QString::fromUtf8(caption)), &menu);
    item->setObjectName(QLatin1String(name));
    // The separator comes without a command and gets no connection.
    if (command)
        QObject::connect(item, &QAction::triggered, item, [command] { command(); });
    return item;
}

/// The overlay buttons' first step: the button's video becomes the only selection; none
/// when that does not leave a video selected.
controls::TWindowsMediaPlayer2 *selectOverlayVideo(QWidget *sender)
{
    // The old selection is dropped before the sender is looked at, so a failed call leaves nothing
    // of it behind.
    ClearSelection();
    auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(sender);
    if (!video || !SelectObjectByName(QString(), video) || !IsVideoSelected())
        return nullptr;
    return video;
}

/// The video's Boolean key, defaulting to the page's video setting of that key, itself true.
bool videoSetting(const QString &video, const QString &key)
{
    MainWindowServices *form = mainWindow();
    const core::IniDocument &project = form->ProjectIni();
    // The page's section is "Video" and the page number. On page 3 a video without the key takes
    // the one in "Video3"; with the key missing there as well, the setting is true. A key on the
    // video itself wins over both.
    const bool pageDefault =
        project.readBool(QStringLiteral("Video") + QString::number(form->CurrentPage()), key, true);
    return project.readBool(video, key, pageDefault);
}

QAction *videoMenuItem(const char *name)
{
    // Null when the window, the menu or the item is missing; callers skip the item in that case.
    MainWindowServices *form = mainWindow();
    QMenu *menu = form ? form->PopupMenuVideo() : nullptr;
    return menu ? menu->findChild<QAction *>(QLatin1String(name)) : nullptr;
}

/// Finds or makes an item of the video menu, whichever code makes it first, with its caption
/// in both interface languages for the main window's caption routine.
QAction *findOrMakeVideoMenuItem(QMenu &menu, const char *name, const char *danish, const char *english,
                                 bool checkable)
{
    QAction *item = MenuItemByName(&menu, name, QString::fromUtf8(danish), QString::fromUtf8(english));
    if (checkable)
        item->setCheckable(true);
    return item;
}

/// The video control the mouse is over, if any.
QWidget *videoUnderMouse()
{
    // The widget under the mouse may be a child inside the player, such as an overlay button, so
    // the search climbs through the parents until it meets a player or runs out.
    for (QWidget *w = QApplication::widgetAt(QCursor::pos()); w; w = w->parentWidget())
        if (qobject_cast<controls::TWindowsMediaPlayer2 *>(w))
            return w;
    return nullptr;
}

// Lets the shared play-state routine ask about the editor's sounds and change the background
// volume. It holds no state and reads the main window on each question, so it can be made for a
// single call.
class EditorPlayStateHost : public media::VideoPlayStateHost
{
public:
    bool BackgroundPlayerCreated() const override { return mainWindow()->BackgroundSoundOn(); }
    bool IsNoVideoPlaying() const override { return editor::IsNoVideoPlaying(); }
    bool MainPlayerPlaying() const override
    {
        // A player that has not been made yet counts as not playing.
        const media::EventSoundPlayer *player = mainWindow()->MediaPlayer1();
        return player && player->isActive();
    }
    void LowerBackgroundVolume() override { editor::LowerBackgroundVolume(); }
    void RestoreBackgroundVolume() override { editor::RestoreBackgroundVolume(); }
};

} // namespace

namespace {

/// The item holds its video control; it becomes the selection.
/// The item names its video, looked up on the window as it is now.
controls::TWindowsMediaPlayer2 *selectBookmarkVideo(const QVariant &owner)
{
    MainWindowServices *w = mainWindow();
    QWidget *form = w ? w->Form() : nullptr;
    const QString name = owner.toString();
    // Searching by name at the moment of the click means that an item left over from a deleted
    // video finds nothing, where a stored pointer would dangle.
    auto *video = form && !name.isEmpty() ? form->findChild<controls::TWindowsMediaPlayer2 *>(name) : nullptr;
    if (!video)
        return nullptr;
    // Cleared only after the video was found, so an item without its video leaves the selection
    // untouched.
    ClearSelection();
    return SelectObjectByName(QString(), video) ? video : nullptr;
}

/// The edit mode's commands, put first in the bookmark menu.
QList<QAction *> editModeItems(QMenu &menu)
{
    // Each call makes new items owned by the menu, in the order in which they are to stand.
    QList<QAction *> items{editItem(menu, "miDefStartpoint", "Definer startpunkt", &Definerstartpunkt1Click),
                           editItem(menu, "miAddBookmark", "Indsæt bogmærke", &DefineBookmarkClick),
                           editItem(menu, "miDeleteBookmark", "Slet bogmærke", &DeleteBookmarkClick),
                           editItem(menu, "miAddBookmarkButtons", "Indsæt bogmærkeknapper", &AddBookmarkButtonsClick)};
    QAction *separator = editItem(menu, "miSeperator", "-", nullptr);
    separator->setSeparator(true);
    items.append(separator);
    return items;
}

} // namespace

QMenu *PopupMenuVideoBookmarks()
{
    // Without a main window the lookup is made with a null form, so callers must be ready for a
    // null menu.
    MainWindowServices *form = mainWindow();
    return media::VideoBookmarkMenuOf(form ? form->Form() : nullptr);
}

void CreateWindowsVideoBooksmarks(controls::TWindowsMediaPlayer2 *video)
{
    QMenu *menu = PopupMenuVideoBookmarks();
    if (!video || !menu)
        return;
    media::VideoBookmarkMenuItems items;
    // Outside edit mode the leading list stays empty, so a playing page offers the jumps without
    // the commands that change bookmarks.
    if (mainWindow()->EditMode())
        items.leading = editModeItems(*menu);
    items.jump = &btnWindowsVideoBookmarkItemClick;
    // The menu is built from the project as it is now, so bookmarks added or deleted since the
    // last opening are taken into account.
    media::BuildPageVideoBookmarks(menu, video, mainWindow()->ProjectIni(), items);
}

void btnWindowsVideoBookmarksPopupClick(QWidget *sender)
{
    ClearSelection();
    auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(sender);
    if (!video || !SelectObjectByName(QString(), video))
        return;
    if (!IsVideoSelected())
        return;
    // The menu is filled for this video before it is shown, and the video is already the
    // selection, which the edit commands in the menu will look for.
    CreateWindowsVideoBooksmarks(video);
    media::PopUpVideoBookmarkMenu(PopupMenuVideoBookmarks(), video);
}

void btnWindowsVideoBookmarkItemClick(QAction *item)
{
    // The jump gets selectBookmarkVideo as a callback, so the video is found and selected from
    // what the item carries, and nothing has to be remembered from the opening of the menu.
    media::VideoJumpOrder order;
    order.onlyFromElsewhere = true;
    order.playOnlyWhenStoppedOrPaused = true;
    order.waitMs = 1000;
    media::JumpToBookmarkItem(item, &selectBookmarkVideo, order);
}

void Definerstartpunkt1Click()
{
    controls::TWindowsMediaPlayer2 *video = videoObjectsSelectedVideo();
    // Outside edit mode this command returns without a message, unlike the bookmark commands that
    // go through videoForEditCommand.
    if (!video || !mainWindow()->EditMode())
        return;
    core::IniDocument &project = mainWindow()->ProjectIni();
    const int seconds = core::RoundVideoPosition(video->currentPosition());
    project.writeInteger(video->objectName(), kStartPos, seconds);
    // The start position also goes into the bookmark list. With the video at 12 seconds, wStartPos
    // becomes 12 and 12 is added to wBookmarks unless it is there already.
    addBookmarkPosition(project, video->objectName(), seconds);
    flush(project);
}

void DefineBookmarkClick()
{
    // Tested before the dialog opens, so nobody is asked for a title that cannot be stored.
    controls::TWindowsMediaPlayer2 *video = videoForEditCommand();
    if (!video)
        return;
    core::IniDocument &project = mainWindow()->ProjectIni();
    const QString name = video->objectName();
    const std::optional<QString> title = core::dialogs().input(core::TranslateText(QStringLiteral("Bogmærke")),
                                                                core::TranslateText(QStringLiteral("Titel")), QString());
    // Cancel changes nothing: only an empty answer given with OK deletes a title.
    if (!title)
        return;
    // The position is read after the dialog has closed, so a video that went on playing meanwhile
    // is marked where it is now, not where it was at the click.
    const int seconds = core::RoundVideoPosition(video->currentPosition());
    const QString key = QString::number(seconds);
    if (!title->isEmpty())
        project.writeString(name, key, *title);
    else
        project.deleteKey(name, key);
    // An empty title still leaves a bookmark, shown by its position alone. A position equal to the
    // start position is not added here, since Definerstartpunkt1Click puts it in the list when it
    // sets it.
    if (media::videoStartPosition(project, name) != seconds)
        addBookmarkPosition(project, name, seconds);
    flush(project);
}

void DeleteBookmarkClick()
{
    controls::TWindowsMediaPlayer2 *video = videoForEditCommand();
    if (!video)
        return;
    core::IniDocument &project = mainWindow()->ProjectIni();
    const QString name = video->objectName();
    // Deletes only the bookmark at the second where the video stands now. With the video at 30
    // seconds, the title under "30" and the 30 in the list go, while a bookmark at 31 stays.
    const int seconds = core::RoundVideoPosition(video->currentPosition());
    project.deleteKey(name, QString::number(seconds));
    // A start position at the same second goes too, so it does not point to a position that is no
    // longer in the list.
    if (media::videoStartPosition(project, name) == seconds)
        project.deleteKey(name, kStartPos);
    QList<int> positions = media::videoBookmarkPositions(project, name);
    // Removing a position that is not in the list changes nothing, so the command does no harm at
    // a second without a bookmark.
    positions.removeAll(seconds);
    project.writeString(name, kBookmarks, core::WriteVideoBookmarks(positions));
    flush(project);
}

void MyWMPVideoplayerPlayStateChange(QWidget *, int newState)
{
    MainWindowServices *form = mainWindow();
    // In edit mode a video started or stopped by the author leaves the background sound alone.
    if (!form || form->EditMode())
        return;
    EditorPlayStateHost host;
    media::VideoPlayStateChanged(host, newState);
}

QImage VideoStill(const controls::TWindowsMediaPlayer2 *video)
{
    // Without a current frame there is no picture to take, and the caller gets a null image.
    if (!video || video->currentFrame().isNull())
        return QImage();
    // The control bar is kept out of the still unless uiMode is "none", in any case of letters,
    // when there is no bar to cut off. If the bar were 40 high, a video of 320 by 240 would give a
    // still of 320 by 200.
    const int barHeight = video->uiMode().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0
                              ? 0
                              : controls::TWindowsMediaPlayer2::kControlBarHeight;
    const QSize size(video->width(), video->height() - barHeight);
    // A video no higher than its control bar leaves nothing to take.
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    const QPoint at = video->mapToGlobal(QPoint(0, 0));
    QImage still;
    // ScreenShot takes the height before the width, and its position in global coordinates.
    ScreenShot(at.x(), at.y(), still, size.height(), size.width());
    return still;
}

void btnWindowsVideoPopupClick(QWidget *sender)
{
    controls::TWindowsMediaPlayer2 *video = selectOverlayVideo(sender);
    // The menu is looked up only when the video was selected, so a null menu stands for both
    // failures.
    QMenu *menu = video ? mainWindow()->PopupMenuVideo() : nullptr;
    if (!menu)
        return;
    // The video is selected and paused before the menu opens, so a command chosen there works on
    // this video at the position where it was opened.
    video->pause();
    menu->popup(QCursor::pos());
}

void btnWindowsVideoExtractImageClick(QWidget *sender)
{
    controls::TWindowsMediaPlayer2 *video = selectOverlayVideo(sender);
    if (!video)
        return;
    // The still comes from the decoded picture, so no acceleration switch or redraw wait
    // is needed before taking it; an open menu is closed all the same.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    const QImage still = VideoStill(video);
    // This catches a video without a frame or without room for a picture. An area outside the
    // window does not end up here, because ScreenShot returns that as black.
    if (still.isNull())
        return;
    if (CreateImageObjectFromBitmap(still, QStringLiteral(".jpg"))) {
        // The new image is taken from the selection, and the comparison with the video keeps the
        // video itself from being moved when the selection did not change.
        if (QWidget *image = mainWindow()->SelectObject().Ctrl; image && image != video) {
            // Placed a little up and to the left, so it does not cover the video exactly: for a
            // video at 100, 100 the image goes to 60, 60. Its keys are written after the move,
            // when it has its final place.
            image->move(video->x() - 40, video->y() - 40);
            WriteImageObjectKeys(image);
        }
    }
    // The video becomes the selection again whether or not an image was made, so the next command
    // still finds it.
    ClearSelection();
    SelectObjectByName(QString(), video);
}

void btnWindowsVideoFullscreenClick(QWidget *sender)
{
    controls::TWindowsMediaPlayer2 *video = selectOverlayVideo(sender);
    if (!video)
        return;
    const QString url = core::pictures::FindObjectVideoFile(mainWindow()->DataFolder(), video->objectName());
    // The overlay icons are put on again only when the toggle reports success; otherwise the video
    // is left as it is.
    if (!media::TogglePageVideoFullScreen(editorWindowNeighbours().videoWindow(), video, url))
        return;
    AddVideoOverlayIcons(video);
}

void AddBookmarkButtonsClick()
{
    controls::TWindowsMediaPlayer2 *video = videoForEditCommand();
    if (!video)
        return;
    core::IniDocument &project = mainWindow()->ProjectIni();
    const QString name = video->objectName();
    // One button is made for each position in the list. A button that could not be made is
    // skipped, and the rest are still created.
    for (int seconds : media::videoBookmarkPositions(project, name)) {
        auto *button = qobject_cast<controls::TZelbutton *>(CreateButtonObject(50, 100, true));
        if (!button)
            continue;
        const QString title = project.readString(name, QString::number(seconds), QString());
        // A bookmark without a title shows its position, so the one at 75 seconds gets the caption
        // "75".
        const QString caption = title.isEmpty() ? QString::number(seconds) : title;
        button->setCaption(caption);
        project.writeString(button->objectName(), core::clickkeys::Caption, caption);
        // The button stores the seconds and not the title, so renaming the bookmark later does not
        // break its jump. Changing the position does, as nothing here updates existing buttons.
        project.writeInteger(button->objectName(), core::clickkeys::WWButtonToBookmark, seconds);
    }
    flush(project);
}

void PopupMenuVideoPopup(QWidget *openedOn)
{
    // When the menu was not opened on a video, the present selection is kept and the ticks are set
    // from it.
    if (openedOn && qobject_cast<controls::TWindowsMediaPlayer2 *>(openedOn)) {
        ClearSelection();
        SelectObjectByName(QString(), openedOn);
    }
    controls::TWindowsMediaPlayer2 *video = videoObjectsSelectedVideo();
    if (!video)
        return;
    const QString name = video->objectName();
    const core::IniDocument &project = mainWindow()->ProjectIni();
    // Each item is set only if the menu has it. Autostart and ShowControls fall back to the page's
    // setting, while SFullscreen and ExVideoIV are read from the video alone and default to false.
    if (QAction *item = videoMenuItem("Autostart1"))
        item->setChecked(videoSetting(name, QStringLiteral("Autostart")));
    if (QAction *item = videoMenuItem("OpenvideolinkVideo"))
        item->setVisible(project.readBool(name, QStringLiteral("ExVideoIV"), false));
    if (QAction *item = videoMenuItem("ShowControl1"))
        item->setChecked(videoSetting(name, QStringLiteral("ShowControls")));
    if (QAction *item = videoMenuItem("Indlsifuldskrm1"))
        item->setChecked(project.readBool(name, QStringLiteral("SFullscreen"), false));
}

void Autostart1Click()
{
    QAction *item = videoMenuItem("Autostart1");
    if (!item)
        return;
    // A refused click leaves the tick as the key still has it.
    if (videoObjectsRefuseOutsideEditMode()) {
        // Puts back the tick that the click has just changed. setChecked does not emit triggered,
        // so this does not call the command again.
        item->setChecked(!item->isChecked());
        return;
    }
    controls::TWindowsMediaPlayer2 *video = videoObjectsSelectedVideo();
    // With no video selected there is no key to write, so the tick is put back here as well.
    if (!video) {
        item->setChecked(!item->isChecked());
        return;
    }
    // The click already toggled a checkable item; the key takes the new tick.
    core::IniDocument &project = mainWindow()->ProjectIni();
    // The value goes to the video's own section, where it overrides the page's setting from then
    // on, even when both are equal.
    project.writeBool(video->objectName(), QStringLiteral("Autostart"), item->isChecked());
    flush(project);
}

void AfspiliWindowsMediaplayer1Click()
{
    controls::TWindowsMediaPlayer2 *video = videoObjectsSelectedVideo();
    if (!video)
        return;
    // Works in test mode as well as in edit mode, since it changes nothing in the project.
    media::OpenVideoInUsersPlayer(video->URL());
}

void ScreenShot(int x, int y, QImage &bitmap, int height, int width)
{
    // An empty size leaves the caller's image as it was.
    if (width == 0 || height == 0)
        return;
    // The image is made and blackened before the window is looked up, so a caller with a real size
    // gets an image of that size even when nothing can be drawn.
    bitmap = QImage(width, height, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    MainWindowServices *form = mainWindow();
    QWidget *window = form ? form->Form() : nullptr;
    if (!window)
        return;
    // Only our own window is drawn; whatever lies outside it stays black.
    const QRect wanted(window->mapFromGlobal(QPoint(x, y)), QSize(width, height));
    // Example: 100 by 50 pixels wanted at -10, 20 of an 800 by 600 window leave an inside of 90 by
    // 50 at 0, 20. It is drawn at 10, 0 in the image, and the ten columns on the left stay black.
    const QRect inside = wanted.intersected(window->rect());
    if (inside.isEmpty())
        return;
    QPainter painter(&bitmap);
    // The players paint their pictures like any widget, so the grab holds them as shown.
    painter.drawPixmap(inside.topLeft() - wanted.topLeft(), window->grab(inside));
}

void ConnectVideoObjects(TMainForm &form)
{
    QMenu *menu = form.PopupMenuVideo();
    if (!menu)
        return;
    // aboutToShow comes before the menu is on screen, so the selection, the ticks and the visible
    // items are brought up to date for the video under the mouse each time. The form is the
    // context object, so the connections end with it.
    QObject::connect(menu, &QMenu::aboutToShow, &form, [] { PopupMenuVideoPopup(videoUnderMouse()); });
    QObject::connect(findOrMakeVideoMenuItem(*menu, "Autostart1", "Autostart", "Autostart", true), &QAction::triggered,
                     &form, [] { Autostart1Click(); });
    // This item is not checkable; PopupMenuVideoPopup shows or hides it for the selected video.
    findOrMakeVideoMenuItem(*menu, "OpenvideolinkVideo", "Åben Videolink", "Open video link", false);
    findOrMakeVideoMenuItem(*menu, "ShowControl1", "Vis afspilningsknapper", "Show playback controls", true);
    findOrMakeVideoMenuItem(*menu, "Indlsifuldskrm1", "Indlæs i fuldskærm", "Load in full screen", true);
    // The object name is the key by which the item is found again, so it must stay the same; the
    // captions can change freely.
    QObject::connect(findOrMakeVideoMenuItem(*menu, "AfspiliWindowsMediaplayer1", "Afspil i Windows Mediaplayer",
                                             "Play in Windows Media Player", false),
                     &QAction::triggered, &form, [] { AfspiliWindowsMediaplayer1Click(); });
}

} // namespace quorelle::editor
