/*
 * Gives code that asks for the scanning services a set of answers a test can fix beforehand and
 * inspect afterwards. Plain state goes through getters and setters straight to public fields, so a
 * test may write a field to set up a situation or read it to see what the code stored. Routines
 * that would act on the screen or start scanning append a line to one shared log instead, which
 * keeps their relative order. Building the scan order does both: it logs the call and changes the
 * list.
 */
#pragma once

#include "editor/common/scanning_services.h"
#include "platform/timer.h"

#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace quorelle::test {

/// The scanning run-time as tests see it: its globals as fields, its timers real (on the
/// test clock), its routines logged in `calls`. Installed while it lives.
class FakeScanning : public editor::ScanningServices
{
public:
    FakeScanning()
    {
        // A timer of 0 ms is switched off: the start delay has a length, as in the program.
        startTimer.setInterval(1000);
        editor::setScanning(this);
    }
    // Leaves no scanning installed rather than putting back an earlier one, so two of these must
    // not overlap in lifetime.
    ~FakeScanning() override { editor::setScanning(nullptr); }

    int ScanMode() const override { return mode; }
    void setScanMode(int m) override { mode = m; }
    bool AutoScanOn() const override { return autoScan; }
    void setScanStarted(bool s) override { started = s; }
    bool disableScanning() const override { return disabled; }
    bool ScanActiveInProject() const override { return activeInProject; }
    void setScanActiveInProject(bool a) override { activeInProject = a; }
    QStringList lbScanObject() const override { return list; }
    void setLbScanObject(const QStringList &names) override { list = names; }
    // The getter is const but callers need a timer they can start and stop, hence the cast; the
    // timer remains a member of this object and must not be deleted or used after it.
    platform::Timer *tiSkanTilObjekt() const override { return const_cast<platform::Timer *>(&toObject); }
    platform::Timer *tiStartSkanning() const override { return const_cast<platform::Timer *>(&startTimer); }
    platform::Timer *tiBlink() const override { return const_cast<platform::Timer *>(&blink); }
    void setScanKey() override { calls << QStringLiteral("setScanKey"); }
    void LoadScanFrameSettings() override { calls << QStringLiteral("LoadScanFrameSettings"); }
    void ShowScanFrame(bool v) override { calls << QStringLiteral("ShowScanFrame %1").arg(v); }
    void BuildScanOrder(int m, int other) override
    {
        // Logged before the list changes. Without `rowOrder`, a list of A, B, C becomes C, B, A,
        // and a second call turns it back.
        calls << QStringLiteral("BuildScanOrder %1 %2").arg(m).arg(other);
        if (rowOrder)
            list = rowOrder(m, other);
        else
            std::reverse(list.begin(), list.end());
    }
    // Just one name is mapped, so a test can tell a caller that looks the card up from one that
    // uses the name as given.
    QString GetShuffledCardName(const QString &name) override { return name == QLatin1String("K1S1") ? QStringLiteral("K2S1") : name; }
    void RestartScanning(bool f) override { calls << QStringLiteral("RestartScanning %1").arg(f); }

    bool ScanStarted() const override { return started; }
    bool ScanPaused() const override { return paused; }
    void setScanPaused(bool p) override { paused = p; }
    int ScanRow() const override { return row; }
    void setScanRow(int r) override { row = r; }
    bool ScanClickWaitSet() override { return waitSet; }
    bool PageScanningActive() const override { return pageActive; }
    void setPageScanningActive(bool a) override { pageActive = a; }
    void setScanObjectIndex(int i) override { objectIndex = i; }
    void setInactivityRounds(int r) override { inactivityRounds = r; }
    void setSwitchUsed(bool u) override { switchUsed = u; }
    QWidget *ScannedControl() const override { return scanned; }
    // Records the mode held at the moment of the call: after setScanMode(2) the entry reads
    // "StartPageScanning mode 2", so setting the mode too late shows in the log.
    void StartPageScanning() override { calls << QStringLiteral("StartPageScanning mode %1").arg(mode); }
    void ResetScanFramePosition() override { calls << QStringLiteral("ResetScanFramePosition"); }
    void setScanBottomText(const QString &text) override { bottomText = text; }

    int mode = -1;
    bool autoScan = false, started = false, disabled = false, activeInProject = false;
    QStringList list, calls;
    platform::Timer toObject, startTimer, blink;
    /// When set, BuildScanOrder fills the list from it (mode, row); else it reverses the list.
    std::function<QStringList(int, int)> rowOrder;
    bool paused = false, waitSet = false, pageActive = false, switchUsed = false;
    // Starting at -1 lets a test tell a stored 0 from a setter that was not called.
    int row = 1, objectIndex = -1, inactivityRounds = -1;
    // Not owned: the test that sets it keeps the widget alive.
    QWidget *scanned = nullptr;
    QString bottomText;
};

} // namespace quorelle::test
