/*
 * Keeps one library and its four function pointers for the whole process and forwards calls
 * through them. Loading fills the pointers; every unload is preceded by emptying them, so no
 * pointer outlives the code it points into. The forwarding functions test their pointer on each
 * call.
 */
#include "platform/gaze_control_library.h"

#include "platform/trusted_library.h"

#include <QDebug>

namespace quorelle::platform {

namespace {

struct MpaciLibrary
{
    TrustedLibrary library;
    MpaciInitializeFunc initialize = nullptr;
    MpaciTerminateFunc terminate = nullptr;
    MpaciSetControlsFunc setControls = nullptr;
    MpaciSetMessageCallbackFunc setMessageCallback = nullptr;

    void clearEntries()
    {
        initialize = nullptr;
        terminate = nullptr;
        setControls = nullptr;
        setMessageCallback = nullptr;
    }
};

MpaciLibrary &mpaci()
{
    // Built on first use, so it does not depend on the start-up order of other statics.
    static MpaciLibrary library;
    return library;
}

} // namespace

bool LoadMpaciLibrary(const QString &path)
{
    MpaciLibrary &m = mpaci();
    // An earlier library goes before the new one is tried, so a failed load leaves nothing of
    // either.
    m.clearEntries();
    m.library.unload();
    if (!m.library.load(path)) {
        qWarning().noquote() << "gaze-control library not loaded:" << m.library.errorString();
        return false;
    }
    m.initialize = reinterpret_cast<MpaciInitializeFunc>(m.library.resolve("MPACI_Initialize"));
    m.terminate = reinterpret_cast<MpaciTerminateFunc>(m.library.resolve("MPACI_Terminate"));
    m.setControls = reinterpret_cast<MpaciSetControlsFunc>(m.library.resolve("MPACI_SetControls"));
    m.setMessageCallback = reinterpret_cast<MpaciSetMessageCallbackFunc>(m.library.resolve("MPACI_SetMessageCallback"));
    if (!m.initialize || !m.terminate || !m.setControls || !m.setMessageCallback) {
        qWarning().noquote() << "gaze-control library not used, an entry point is missing:" << path;
        m.clearEntries();
        m.library.unload();
        return false;
    }
    return true;
}

void FreeMpaciLibrary()
{
    // MPACI_Terminate is not called here; a caller that wants it must call it first, as afterwards
    // it only answers 0.
    MpaciLibrary &m = mpaci();
    m.clearEntries();
    m.library.unload();
}

qint32 MPACI_Initialize()
{
    return mpaci().initialize ? mpaci().initialize() : 0;
}

qint32 MPACI_Terminate()
{
    return mpaci().terminate ? mpaci().terminate() : 0;
}

qint32 MPACI_SetControls(qint32 enable, const TMPACI_ControlData *first, qint32 count)
{
    return mpaci().setControls ? mpaci().setControls(enable, first, count) : 0;
}

qint32 MPACI_SetMessageCallback(MpaciCallback callback)
{
    return mpaci().setMessageCallback ? mpaci().setMessageCallback(callback) : 0;
}

qint32 SendControlList(const TControlDataArray &controls)
{
    // An empty vector's data() need not be null, so the null is passed explicitly. Two controls go
    // out as (1, first, 2).
    if (controls.empty())
        return MPACI_SetControls(0, nullptr, 0);
    return MPACI_SetControls(1, controls.data(), qint32(controls.size()));
}

} // namespace quorelle::platform
