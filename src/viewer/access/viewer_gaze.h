#pragma once

#include "core/access/gaze/gaze_regions.h"
#include "platform/gaze_control_library.h"

#include <QEvent>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorelle::core::gaze {
class GazeEngine;
}

namespace quorelle::viewer {

class TMainform;

// The messages gaze control posts to a window.
constexpr quint32 kGazeStatusMessage = 1024;     // engine status; on the main window also the library's activation
constexpr quint32 kGazeFocusMessage = 1025;      // the region looked at (-1: none)
constexpr quint32 kGazeActivationMessage = 1026; // the region pressed by a look
constexpr quint32 kGazeDwellMessage = 1027;      // the dwell on the region looked at, in thousandths (-1: none)
constexpr quint32 kGazeSetFocusMessage = 7;      // the library asks the main window to take the focus
constexpr quint32 kGazeKillFocusMessage = 8;     // ... to give it up

/// A gaze message as a posted event: the message number and its WParam.
class GazeMessage : public QEvent
{
public:
    GazeMessage(quint32 message, qint32 wParam) : QEvent(eventType()), m_message(message), m_wParam(wParam) {}
    /// The registered event type of every gaze message.
    static QEvent::Type eventType();
    quint32 message() const { return m_message; }
    qint32 wParam() const { return m_wParam; }

private:
    quint32 m_message;
    qint32 m_wParam;
};

/// The gaze engine's host: binds the engine to the window under gaze control, keeps that
/// window's regions (the engine's copy, replaced under its region mutex) and turns the
/// engine's reports into the three messages posted to that window. The engine's handlers
/// run on its own thread and only post; the window gets the messages on the GUI thread.
/// There is one engine and one binding for the whole run: Init binds it to another window.
class TEyeXHost
{
public:
    TEyeXHost();
    ~TEyeXHost();
    TEyeXHost(const TEyeXHost &) = delete;
    TEyeXHost &operator=(const TEyeXHost &) = delete;

    /// Binds the host to `Wnd` with the message numbers it is to receive (1024, 1025, 1026).
    /// Without a running source the status message goes at once with WParam 0; with one, the
    /// connection state is reported again for the new window.
    void Init(QWidget *Wnd, quint32 statusChangedMessage, quint32 focusedRegionChangedMessage,
              quint32 regionActivatedMessage);
    /// Replaces the regions with a copy of `newregions`.
    void SetActivatableRegions(const core::gaze::TActivatableRegions &newregions);
    /// The engine's query: the regions answering `query` when it is for the bound window,
    /// none for another window.
    core::gaze::TActivatableRegions RegionQuery(const QWidget *window, const core::gaze::RegionBounds &query) const;

    // The engine's handlers (engine thread): they only post.
    void ConnectionStateHandler(int state);
    void FocusHandler(qint32 regionId);
    void ActivationHandler(qint32 regionId);
    void DwellHandler(int permille);

    /// Gives the engine the places where the program's other windows lie over the bound
    /// window, so a look at them presses nothing underneath. The main window lies under the
    /// others, and the backdrop under it; windows shown, hidden, moved or resized call for
    /// this again by themselves.
    void RefreshCoveredAreas();

    QWidget *texhWnd() const { return m_wnd; }
    core::gaze::GazeEngine &engine() { return *m_engine; }

private:
    void post(quint32 message, qint32 wParam);

    QPointer<QWidget> m_wnd; // read and written on the GUI thread only
    std::unique_ptr<QObject> m_windowWatcher;
    bool m_coverRefreshQueued = false;
    std::atomic<quint32> m_statusMessage{0};
    std::atomic<quint32> m_focusMessage{0};
    std::atomic<quint32> m_activationMessage{0};
    // Lives on the GUI thread; the handlers' posts run there, and go with it.
    std::unique_ptr<QObject> m_guiContext;
    std::unique_ptr<core::gaze::GazeEngine> m_engine;
};

/// The controls listed to the gaze-control library: entry i of `ControlData` describes
/// entry i of `ControlObj`. `Handle` is the window whose controls are listed.
struct TTobiiControlRecord
{
    platform::TControlDataArray ControlData;
    std::vector<QPointer<QWidget>> ControlObj;
    /// What pressing entry i does, where the listing window says (a media window's own
    /// handlers); empty: the control is pressed by its class.
    std::vector<std::function<void()>> ControlPress;
    quint32 Handle = 0;
};

/// The main window's gaze fields.
struct ViewerGaze
{
    std::unique_ptr<TEyeXHost> EyeXHost;
    TTobiiControlRecord RecOfTobiiControls;
    core::gaze::TActivatableRegions ActivatableRegions;
    /// Where the pointer gaze source reads the pointer (physical screen pixels, nothing when
    /// unknown); empty: the real pointer. Tests script it.
    std::function<std::optional<QPointF>()> pointerPosition;
};

ViewerGaze &viewerGaze();

/// A window's 32-bit X11 id as the gaze-control library knows windows; 0 where the platform
/// has no such ids.
quint32 GazeWindowHandle(QWidget *window);

/// Step of the main window's creation: the host made, the gaze source of the settings
/// started, the gaze-control library of the settings loaded and initialised (`MpaciReady`),
/// the window's gaze messages handled and the release at the window's end filled in.
void StartViewerGazeControl(TMainform &window);
/// Reads the gaze settings ([QTB] `GazeSource`, `GazeSourceLibrary`, `GazeDwellMs`) again
/// and restarts the gaze source.
void ApplyGazeSettings();
/// Takes the gaze-control library of [QTB] `GazeControlLibrary` in place of the one loaded
/// (terminated when it was ready, and unloaded); with none, or one that does not answer
/// ready, the engine serves. The main window's targets are registered again either way.
void ApplyGazeControlLibrary();
/// The end: the library terminated when ready and unloaded, the engine stopped, the host freed.
void ReleaseViewerGazeControl();

/// The dwell of [QTB] `GazeDwellMs`, 1000 by default, kept within 200 to 5000.
int GazeDwellSetting();

// ---- The gaze-control library's side of the main window ----
/// Lists a main-window control (nothing unless `MpaciReady`, nothing for a text field).
void AddControlToTobiiRecord(QWidget *control, TTobiiControlRecord &record);
/// Lists a control of another window `form` (only `part` of it, in its own coordinates, when
/// that is not empty).
void AddFormControlToTobiiRecord(QWidget *control, TTobiiControlRecord &record, QWidget *form,
                                 const QRect &part = QRect());
/// Sends the record's list to the library (0 and nothing unless `MpaciReady`).
qint32 SendTobiiControls(const TTobiiControlRecord &record);
/// Empties the lists: the library's (sent, and the callback passed again) when `MpaciReady`,
/// else the engine's regions.
void RemoveAllTobiiControls();
/// The mouse-down of controls made at run time whose look must only run their click.
void TobiiDummyMouseDown();
/// The library's callback; may come on any thread.
void MpaciMessageCallback(qint32 code, qint32 param, qint32 unused);
/// The library's activation (message 1024 on the main window): presses the listed control.
void MpaciActivationMessage(qint32 index);

} // namespace quorelle::viewer
