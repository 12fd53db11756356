#pragma once

#include "core/pictures/png_picture.h"

#include <QString>

class QWidget;

namespace quorelle::editor {

class TMainForm;

/// The property windows, the page-design window and the effect window as the object
/// commands reach them. Until each window is built the stand-ins do nothing; the property
/// windows themselves are found by class name among the registered tool windows.
class ObjectCommandNeighbours
{
public:
    virtual ~ObjectCommandNeighbours();
    /// The page-design window shown with picture arrows chosen and its picture-arrow panel
    /// `pnlImageArrows` showing the two arrow pictures, each `height` high.
    virtual void ShowPageDesignImageArrows(const core::pictures::PngPicture &right,
                                           const core::pictures::PngPicture &left, int height);
    /// The page-design window's background-picture command on a picture file.
    virtual void SetPageBackgroundPicture(const QString &file);
    /// The picture window's commands "natural size", "stretch", "fit to page" and "resize".
    virtual void PictureWindowCommand(const QString &command);
    /// The effect window (`TfmEffect`): made on first use, captions in the chosen language.
    virtual void ShowEffectWindow();
    /// The button picture windows' "new picture from memory": `png` becomes the button's
    /// stored picture and is laid on it.
    virtual void AddButtonImageFromPng(QWidget *button, const core::pictures::PngPicture &png);
};

ObjectCommandNeighbours &objectCommandNeighbours();
/// Installs the neighbours (the caller keeps ownership); nullptr restores the stand-ins.
void setObjectCommandNeighbours(ObjectCommandNeighbours *neighbours);

// Double clicks on page objects in edit mode: the object's property window. Shift held for
// multi-select, or the target picker open, only brings the window to the front.
void Image1DblClick(TMainForm &form, QWidget *control);
void Gif1DblClick(TMainForm &form, QWidget *control);
void Button1DblClick(TMainForm &form, QWidget *control);
/// Hotspots (no `AShape`) get no window.
void Shape1DblClick(TMainForm &form, QWidget *control);

/// "Egenskaber" of the text menu.
void Egenskaber1Click(TMainForm &form);
/// "Egenskaber" of the hotspot menu.
void miPropertiesClick(TMainForm &form);
/// "Programmer": the action editor on its overview tab for `menuObject` (the page when none).
void Handlinger1Click(TMainForm &form, QWidget *menuObject);
/// "Animer objekt".
void Animerobjekt0Click(TMainForm &form);

// Direct object commands.
void VisZuzeravaSymbol1Click(TMainForm &form);
void Slettekstvedluk1Click(TMainForm &form);
void Visstandardmenu1Click(TMainForm &form, bool ticked);
/// Returns whether the item is now ticked (volume 0).
bool Mute1Click(TMainForm &form);
void Convert2PngClick(TMainForm &form);
void Strk2Click(TMainForm &form, const QString &command);
/// "Kopier til klipbordet": a selected picture's file as a bitmap, a text field's text.
void EksporterviaClipboard1Click(TMainForm &form);
/// "Vis i stifinder": the picture's folder in the file manager.
void Visistifinder1Click(TMainForm &form);
/// "Åben Billedlink": the button's linked picture over the screen.
void benBilledlink1Click(TMainForm &form, QWidget *menuObject);
/// "Vis optageknapper ved knap": `showRecButtons` for every selected button, and the record
/// buttons at the button the menu was opened on.
void ShowRecAtButtonClick(TMainForm &form, QWidget *menuObject, bool ticked);
void acBringToFrontExecute(TMainForm &form);
void acSendToBackExecute(TMainForm &form);
void Skjul1Click(TMainForm &form);
void Benytsomsideskiftpile1Click(TMainForm &form, QWidget *menuObject);
/// "Indsæt som tekstboks": the selected text field as a new label picture in box style.
void RedigerEtikette2Click(TMainForm &form);
/// "Anvend som" → "Baggrund": the selected picture as the page background, by way of a
/// temporary copy that is gone afterwards.
void Indstsombaggrund1Click(TMainForm &form);
/// "Indkopier billede": the clipboard's picture on the button the menu was opened on.
void Indkopierbillede1Click(TMainForm &form, QWidget *menuObject);
/// "Udtræk billede fra flash": a still of the selected Flash object, without its control
/// skin, as a new picture object.
void Udtrkbilledefraflash1Click(TMainForm &form);
/// "Slet" of the video menu: the tool window's delete command.
void Slet4Click(TMainForm &form);

/// Steps 1-2 of the picture-as-arrows command: the picture no wider than 300 pixels, the
/// right arrow as it is and the left one mirrored; returns the arrows' shown height.
int MakePageArrowPictures(core::pictures::PngPicture &right, core::pictures::PngPicture &left);
/// Makes the picture the page-turn arrows: billeder/right.png and billeder/left.png, the
/// page-design window with picture arrows, `[Project] SArrows` false.
void UsePictureAsPageArrows(TMainForm &form, core::pictures::PngPicture png);

/// The lock icon of an object's selection points (named "L" + object name): toggles the
/// object's `Locked`; returns whether it is now locked.
bool imgLockClosedClick(TMainForm &form, QWidget *icon);
/// The pointer entering a selection point: the resize grips come to the front.
void btnSpotMouseEnter(TMainForm &form);
/// The delete-sound button at an object: deletes its click sound, not while recording.
void btnSletLydClick(TMainForm &form);

/// Connects the object commands to the main window's menu items and buttons.
void ConnectObjectCommands(TMainForm &form);

} // namespace quorelle::editor
