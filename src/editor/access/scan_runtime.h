/*
 * Puts the ScanningServices interface in front of a media::PageScanner that the class owns, so
 * editor code can work scanning through the interface without the scanner's own header. Code that
 * needs the scanner itself gets it by reference from scanner(). The scanner is deleted with the
 * run-time, and InstallEditorScanRuntime ties the run-time to the window.
 */
#pragma once

#include "editor/common/scanning_services.h"

#include <memory>

namespace quorelle::media {
// Naming the class is enough here, as the header holds it by pointer and reference. Code that
// calls into the scanner must include its full definition.
class PageScanner;
}

namespace quorelle::editor {

class MainWindowServices;

/// The editor's switch-scanning run-time: ScanningServices over one page scanner whose
/// host is the main window. Made with the main window, which installs it (scanning()).
class EditorScanRuntime : public ScanningServices
{
public:
    explicit EditorScanRuntime(MainWindowServices &window);
    // Defined out of line: the unique_ptr deletes the scanner, and PageScanner must be a complete
    // type where that happens.
    ~EditorScanRuntime() override;

    // Dereferences without a check, so the constructor has to fill m_scanner. The reference must
    // not be kept longer than the run-time.
    media::PageScanner &scanner() { return *m_scanner; }

    int ScanMode() const override;
    void setScanMode(int mode) override;
    bool AutoScanOn() const override;
    void setScanStarted(bool started) override;
    bool disableScanning() const override;
    bool ScanActiveInProject() const override;
    void setScanActiveInProject(bool active) override;
    QStringList lbScanObject() const override;
    void setLbScanObject(const QStringList &names) override;
    platform::Timer *tiSkanTilObjekt() const override;
    platform::Timer *tiStartSkanning() const override;
    platform::Timer *tiBlink() const override;
    void setScanKey() override;
    void LoadScanFrameSettings() override;
    void ShowScanFrame(bool visible) override;
    void BuildScanOrder(int mode, int other) override;
    QString GetShuffledCardName(const QString &name) override;
    void RestartScanning(bool flag) override;

    bool ScanStarted() const override;
    bool ScanPaused() const override;
    void setScanPaused(bool paused) override;
    int ScanRow() const override;
    void setScanRow(int row) override;
    bool ScanClickWaitSet() override;
    bool PageScanningActive() const override;
    void setPageScanningActive(bool active) override;
    void setScanObjectIndex(int index) override;
    void setInactivityRounds(int rounds) override;
    void setSwitchUsed(bool used) override;
    QWidget *ScannedControl() const override;
    void StartPageScanning() override;
    void ResetScanFramePosition() override;
    void setScanBottomText(const QString &text) override;

    void ResetScanningState() override;
    void RemoveScanHook() override;
    void ManualScanStep() override;
    void StopScanning() override;
    QString ScanWaitsForSoundOf() const override;
    void ResumeScanningAfterSound() override;

private:
    std::unique_ptr<media::PageScanner> m_scanner;
};

/// Makes the run-time for the main window and installs it (setScanning); it goes with the
/// window.
void InstallEditorScanRuntime(MainWindowServices &window);

} // namespace quorelle::editor
