#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

class QObject;
class QWidget;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}

namespace quorelle::editor {

class TMainForm;

/// The windows the picture tools call that other parts of the editor build: the picture
/// board, the info window, the button window, the tool window's paste and the file drop.
/// The stand-ins do nothing (the board has no thumbnails, the info window is not asked).
class PictureToolNeighbours
{
public:
    virtual ~PictureToolNeighbours();
    /// Whether a drag comes from one of the picture board's thumbnails.
    virtual bool IsBoardThumbnail(const QObject *source);
    /// The full path of the picture a board thumbnail shows (its tag indexes the board's list).
    virtual QString BoardThumbnailFile(const QObject *source);
    /// Whether the board is still making its thumbnails.
    virtual bool BoardMakingThumbnails();
    /// The info window's panel before a button's picture file is shrunk: true for
    /// "Fortsæt"; `dontAskAgain` is set when "Vis ikke denne besked mere." was ticked.
    virtual bool AskShrinkButtonPicture(bool &dontAskAgain);
    /// The button window marked as updating while a picture is laid on its button.
    virtual void SetButtonWindowUpdating(bool updating);
    /// The tool window's paste command ("Indsæt billede som metafil").
    virtual void ToolWindowPaste();
};

PictureToolNeighbours &pictureToolNeighbours();
/// Installs the neighbours (the caller keeps ownership); nullptr restores the stand-ins.
void setPictureToolNeighbours(PictureToolNeighbours *neighbours);

void ConvertJPG2PNGClick(TMainForm &form);
void Udtrkbilledefravideo1Click(TMainForm &form);
void UdtrkBilledeFraVideo2Click(TMainForm &form);
void Udtrkbilledetilklipbordet1Click(TMainForm &form);
void Udtrkbilledetilklipbordet2Click(TMainForm &form);
void Resizebilledet2Click(TMainForm &form);
/// Reports the media back end in use; the text shown is returned.
QString WMPVersionClick(TMainForm &form);
/// False (the mark to be put back) when refused.
bool Indlsifuldskrm1Click(TMainForm &form, bool ticked);
void ShowControl1Click(TMainForm &form, bool ticked);
void Givnaturligstrrelse2Click(TMainForm &form);
/// `showRecButtonsImg` for the selected pictures and GIFs, and the record buttons at the
/// object the menu was opened on.
void ShowRecAtImageClick(TMainForm &form, QWidget *menuObject, bool ticked);
/// Loads a text or rich-text file into `field`; from the in-place editor `field` is null and
/// the selected text field is used.
void Indlstekstfil1Click(TMainForm &form, QWidget *field);
/// The message of a text file that cannot fill a text field.
void SayTextFileNotLoaded();
void Indstsombillede1Click(TMainForm &form);
void Indstfraklipbordet1Click(TMainForm &form);
void Indstmetafil1Click(TMainForm &form);

/// A drag over an object or the page: accepted for a board thumbnail while input is free.
bool ZelObjectDragOver(QObject *source);
/// A board thumbnail dropped on a button: its picture becomes the button's.
void Button1DragDrop(TMainForm &form, QWidget *button, QObject *source);
/// A board thumbnail dropped elsewhere: the picture file is inserted as a dropped file.
void ZelObjectDragDrop(TMainForm &form, QWidget *target, QObject *source, const QPoint &at);

/// Connects the picture tools to their menu items, made where missing.
void ConnectPictureTools(TMainForm &form);

} // namespace quorelle::editor
