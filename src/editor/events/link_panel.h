#pragma once

#include "core/video_service/video_service.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QImage;
class QObject;
class QWidget;

namespace quorelle::editor {

/// True when the project file on disk names `fileName` (without regard to case) more than
/// once as a part between "=" signs: another key still uses the same copied file.
bool IsLinkFileShared(const QString &fileName);

/// Deletes what the link of `section` copied into the data folder (a file, or a packed
/// project with its data folder), when `ExecuteFromDest` is false, the copy lies straight in
/// the data folder and no other key uses it. The keys stay.
void DeleteCopiedLinkFile(const QString &section);

/// Asks, then removes the link of `section` ("ExeFile", "ExecuteFromDest", "ExVideoIV"),
/// deleting a copied file (or a packed project's data folder) inside the data folder
/// only. False when no section is named or the author says No; true when there was no
/// link or it is gone.
bool RemoveObjectLink(const QString &section);

/// The video service's id rule and addresses, shared with the Viewer's video windows.
using core::VideoIdFromAddress;
using core::VideoServiceEmbedAddress;
using core::VideoServiceThumbnailAddress;

/// Copies the actions and the click and mouse sounds of `fromObj` to `toObj`.
void CopyObjectEvents(const QString &fromObj, const QString &toObj);

/// Gives the selected button, when it has no picture of its own yet, the picture of a
/// linked folder: `folder`/billeder/folder.jpg, else `folder`/billeder/T_icon.jpg.
void SetButtonPictureFromLinkedFolder(const QString &folder);

/// The link panel of the action editor: its buttons inside `gbLink`, made once.
void BuildLinkPanel(QWidget *gbLink);

/// The link-button handler of the click row ("LinkMK") and the page-shown row ("LinkSV").
void btnLinkMKClick(QObject *sender);
/// Links a document, program or packed project (chosen in the open dialog unless
/// `chosenFile` names it; a shortcut links its target) in place or as a copy.
void btnFindFileClick(const QString &chosenFile = QString());
/// Link panel commands.
void btnWritePathClick();
/// What the link dialog's video-service panel sets beside the address.
struct VideoServiceChoice
{
    bool favourites = false;   ///< "Vis favoritikoner"
    int layoutIndex = -1;      ///< the layout choice; see GetLayout
    bool simpleLayout = false; ///< "Brug enkelt layout"
};
/// The simple video window's grid for a layout choice: "3x2", "3x3", "3x4", else "3x5".
QString GetLayout(int layoutIndex);
/// Links the video of `address` (embed address + id) to the page when it is selected, else
/// to the object; a selected button gets the video's thumbnail as its picture. `closing` is
/// asked while the thumbnail comes: true (the dialog that asked was closed) ends its download,
/// and the button keeps its picture.
void btnYoutubeClick(const QString &address, const VideoServiceChoice &choice = {},
                     const std::function<bool()> &closing = {});
void btnSletLinkClick();

/// What the link dialog passes for a picture-folder or sound-folder link.
struct FolderLink
{
    enum Kind { Pictures, Sounds } kind = Pictures;
    bool copy = false;      ///< copied into (or made in) the project rather than linked in place
    bool createNew = false; ///< a new empty folder ("Opret ny mappe")
    int displayOrder = 0;   ///< pictures: 0 alphabetical, 1 reverse
    int showThumbs = 0;     ///< pictures: 0 the first picture, 1 the overview
};
/// The picture-folder and sound-folder links the link dialog makes (the handlers of its
/// folder and jukebox buttons), for the page when it is selected, else for the object.
void LinkFolder(const FolderLink &link);
/// Copies a video (chosen in the open dialog unless `chosenFile` names it) into the
/// project's picture folder under a cleaned name and links it to the selected object, or to
/// the page when it is selected (the dialog always runs then). A second later the video
/// window's frame is laid on the page, or on a selected button when "Indsæt billede" is
/// checked; the button's old picture stays until a frame has replaced it.
void btnVideoClick(const QString &chosenFile = QString());

/// The overview's copy buttons.
void btnCopyEventsClick();
void btnCopyPagesoundClick();

/// The neighbouring windows the link panel and the effect list call; the stand-ins do
/// nothing until those windows are built.
class LinkPanelNeighbours
{
public:
    virtual ~LinkPanelNeighbours();
    /// The link dialog on its video-service ("YT"), picture-folder ("FV") or sound-folder
    /// ("JB") panel; its buttons call btnYoutubeClick and LinkFolder.
    virtual void OpenLinkDialog(const QString &panel);
    /// Lays the picture `file` on `button` and keeps it as the button's picture
    /// (billeder/<button>.png).
    virtual void AddButtonImageFromFile(QWidget *button, const QString &file);
    /// The link dialog's own picture for a folder link of its "FV" or "JB" panel.
    virtual QImage LinkDialogPicture(const QString &panel);
    /// The video window's current frame, which the link panel lays on a button as its
    /// picture; null while there is no frame to copy.
    virtual QImage VideoFrame();
    /// The video window copies its current frame onto the page.
    virtual void CopyVideoFrameToPage();
    /// The effect chooser for one target of the effect list; it writes the target's show or
    /// hide effect keys.
    virtual void ChooseEffect(const QString &target, const QString &effectActionKey);
};
LinkPanelNeighbours &linkPanelNeighbours();
/// For tests: `neighbours` replaces the stand-ins until reset with nullptr.
void setLinkPanelNeighbours(LinkPanelNeighbours *neighbours);

} // namespace quorelle::editor
