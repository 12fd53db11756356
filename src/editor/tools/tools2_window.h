#pragma once

#include <QWidget>

class QAction;
class QMenuBar;
class QToolButton;

namespace quorelle::editor {

/// The small toolbar: fifteen buttons and a short menu for authors who want less on the
/// screen. Every command forwards to the main tool window or to the main window; its keys
/// reach the main window through the main window's key filter.
class TTools2 : public QWidget
{
    Q_OBJECT

public:
    explicit TTools2(QWidget *parent = nullptr);

    QMenuBar *MainMenu1 = nullptr;
    QWidget *ToolBar1 = nullptr;
    QToolButton *btnImage = nullptr, *btnBrowser = nullptr, *btnMemo = nullptr, *btnTekstLabel = nullptr,
                *btnVideo = nullptr, *btnFlash = nullptr, *btnOptagLyd = nullptr, *btnHentLyd = nullptr,
                *btnSideDesign = nullptr, *btnSlet = nullptr, *btnUndo = nullptr, *btnStop = nullptr,
                *btnOpen = nullptr, *btnKopierDisk = nullptr, *btnHelp = nullptr;
    QAction *SideDesign1 = nullptr, *Afslut1 = nullptr, *Pak2 = nullptr, *Nyt1 = nullptr, *benprojekt1 = nullptr,
            *GemSom1 = nullptr, *RecVol = nullptr, *PlayVol = nullptr, *VlgRedigeringsprogrammer1 = nullptr,
            *Visstorvrktjslinje1 = nullptr, *Sideliste1 = nullptr, *Om1 = nullptr, *Hjlp2 = nullptr,
            *Email1 = nullptr, *QuorelleWeb = nullptr, *copy1 = nullptr, *VisSideliste1 = nullptr,
            *testmode1 = nullptr, *VisStatus1 = nullptr, *VisSideDesign1 = nullptr;

    void btnImageClick();
    void btnBrowserClick();
    void btnMemoClick();
    void btnTekstLabelClick();
    /// The main tool window's video insert, which opens the video dialog.
    void btnVideoClick();
    void btnFlashClick();
    /// Edit mode: the page sound recorded or taken from a file.
    void btnOptagLydClick();
    void btnHentLydClick();
    void btnSideDesignClick();
    void btnSletClick();
    void btnUndoClick();
    /// The quit question.
    void btnStopClick();
    void btnOpenClick();
    void btnKopierDiskClick();
    void Pak2Click();
    void btnHelpClick();
    void Nyt1Click();
    void benprojekt1Click();
    void GemSom1Click();
    void RecVolClick();
    void PlayVolClick();
    void VlgRedigeringsprogrammer1Click();
    /// Back to the main tool window.
    void Visstorvrktjslinje1Click();
    void Sideliste1Click();
    void Om1Click();
    void Hjlp2Click();
    void Email1Click();
    void QuorelleWebClick();
    void copy1Click();
    /// Shows the page list unless the start window shows.
    void VisSideliste1Click();
    void testmode1Click();
    void VisStatus1Click();
    void VisSideDesign1Click();

    void TranslateTools2Form();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QAction *addEntry(const QString &menuName, const QString &menuTitle, const char *name, const char *text,
                      void (TTools2::*handler)(), const QKeySequence &key);
};

/// The small toolbar, made (hidden) and registered as "TTools2" when none exists.
TTools2 *Tools2();
/// The small toolbar when it exists, else none.
TTools2 *existingTools2();

} // namespace quorelle::editor
