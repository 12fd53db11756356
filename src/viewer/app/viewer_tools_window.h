#pragma once

#include "viewer/base/viewer_translation.h"

#include <QWidget>

class QAction;
class QMenu;
class QMenuBar;

namespace quorelle::viewer {

/// The Viewer's one menu for the person playing a project: a small stay-on-top tool window
/// that is only its menu bar. It closes the Viewer, opens the settings window, the page list
/// and the log, reaches the sound mixer, and tells the versions and hands the error report
/// over. Items without a place in the menu are reached by their keys while it has the focus.
class TTools1 : public QWidget
{
    Q_OBJECT
public:
    explicit TTools1(QWidget *parent = nullptr);

    /// The maker's site opens when the program ends. The flag lives in viewerState(), so the
    /// closing logo and the end of the program read the same one.
    bool OpenWebOnExit() const;

    QMenuBar *MainMenu1 = nullptr;
    QMenu *Diverse1 = nullptr;
    QMenu *Hjlp1 = nullptr;
    QMenu *Skjult1 = nullptr;
    QMenu *Om1 = nullptr;
    QAction *Stop1 = nullptr;
    QAction *SletAlt1 = nullptr;
    QAction *SideskiftLeftRight1 = nullptr;
    QAction *Vissideliste1 = nullptr;
    QAction *DownloadBackground1 = nullptr;
    QAction *Vislog1 = nullptr;
    QAction *Optagelydstyrke1 = nullptr;
    QAction *Afspillelydstyrke1 = nullptr;
    QAction *Hjlp2 = nullptr;
    QAction *MaxiMini1 = nullptr;
    QAction *Tilbage1 = nullptr;
    QAction *Frem = nullptr;
    QAction *lukTools1 = nullptr;
    QAction *Simulerfejl = nullptr;
    QAction *RecVol = nullptr;
    QAction *PlayVol = nullptr;
    QAction *Version1 = nullptr;
    QAction *SendfejlrapporttilTessarin1 = nullptr;
    QAction *Quorelleshjemmeside1 = nullptr;
    QAction *Projektversion1 = nullptr;
    QAction *Updaterzereduvir1 = nullptr;
    QAction *Simulerfejl1 = nullptr;
    QAction *fmTestShow = nullptr;

    void FormCreate();
    void FormShow();
    void FormClose();

    void Stop1Click();
    void SletAlt1Click();
    void SideskiftLeftRight1Click();
    void Vissideliste1Click();
    void DownloadBackground1Click();
    void Vislog1Click();
    void Optagelydstyrke1Click();
    void Afspillelydstyrke1Click();
    void MaxiMini1Click();
    void Tilbage1Click();
    void FremClick();
    void lukTools1Click();
    void SimulerfejlClick();
    void Simulerfejl1Click();
    void RecVolClick();
    void PlayVolClick();
    void Version1Click();
    void SendfejlrapporttilTessarin1Click();
    void Quorelleshjemmeside1Click();
    void Projektversion1Click();
    void fmTestShowClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QAction *addItem(QMenu *menu, const char *name, const char *caption, QKeySequence key, void (TTools1::*click)(),
                     bool visible);
};

/// The copy of the error report on the desktop.
QString ViewerCrashReportCopyName();

/// The tools window's captions in both languages, and the routine that sets them.
CaptionTable toolsFormCaptions();
void TranslateToolsForm(QObject *toolsForm);

/// Start-up step after the main window: the tools window made and kept in viewerWindows(),
/// the main window's menu button wired to it.
void CreateViewerToolsWindow();
/// Once the developer test window exists: its "Simuler fejl" button.
void GiveTestWindowErrorButton();
void FreeViewerToolsWindow();

} // namespace quorelle::viewer
