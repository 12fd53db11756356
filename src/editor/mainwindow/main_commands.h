#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace quorelle::editor {

class TMainForm;

/// What the main window's commands ask of windows built elsewhere: the tool windows'
/// commands (`TTools1`, `TTools2`), the text, label and page design windows, the photo-card
/// import and the line reader. The defaults do nothing (and report
/// nothing shown) until their owners take them over here.
class MainCommandNeighbours
{
public:
    virtual ~MainCommandNeighbours();

    // The big tool window's commands.
    virtual void VisStatuspanel1Click();
    virtual void btnSideListeClick();
    virtual void btnPagePropertiesClick();
    /// "Gem projekt som": the save dialog, then the save-as.
    virtual void GemSom1Click();
    virtual void SletAlleTekster1Click();
    virtual void benprojekt1Click();
    virtual void Ny1Click();
    /// Opens the pack window.
    virtual void btnKopierDiskClick();
    virtual void btnBrowserClick();
    /// Opens the print window.
    virtual void btnPrintClick();
    virtual void Flytvrdi1Click();
    virtual void btnUndoClick();
    /// Deletes the selected objects, or the page when the page is selected.
    virtual void btnSletClick();
    /// The photo-card import of the pictures board.
    virtual void FotoChip1Click();
    /// The big and the small tool window: shown, closed, and the small one's height and place.
    virtual void ShowTools1();
    virtual void CloseTools1();
    virtual void ShowTools2At(const QPoint &topLeft);
    virtual void CloseTools2();
    virtual int Tools2Height();
    /// The text window `TFmTekst` is shown on its first tab ("Farve og format").
    virtual bool TextWindowOnFirstTab();
    /// The speech-bubble text box of the label window (`meTekstLabel`) has the focus; its
    /// selected text deleted.
    virtual bool LabelTextBoxFocused();
    virtual void DeleteLabelTextSelection();
    /// The page design window (`TSideDesign`) on one of its tabs ("Baggrund",
    /// "Sideskiftpile"); centred over the main window.
    virtual void ShowPageDesignTab(const QString &tab);
    virtual void CentrePageDesignWindow();
    /// Closes the property windows other than the page design window.
    virtual void CloseOtherPropertyWindows();
    /// The target picker shows its single-choice panel.
    virtual bool TargetPickerSingleChoice();
    /// The line reader's back button.
    virtual void btnSLDBackClick();
};

MainCommandNeighbours &mainCommandNeighbours();
/// For test fakes only; nullptr puts the defaults back.
void setMainCommandNeighbours(MainCommandNeighbours *services);

/// The keys that every editor window passes on to the main window, seen once in one
/// application-wide filter; installed by the main window and removed with it.
void InstallMainKeyFilter(TMainForm &form);

} // namespace quorelle::editor
