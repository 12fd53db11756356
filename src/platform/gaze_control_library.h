#pragma once

#include <QString>
#include <QtEndian>

#include <vector>

namespace quorelle::platform {

/// One control as the gaze-control library receives it: five little-endian 32-bit fields,
/// packed. X and Y are relative to the window named by `Handle` (the window's 32-bit X11
/// id, 0 where the platform has none).
#pragma pack(push, 1)
struct TMPACI_ControlData
{
    qint32_le X;
    qint32_le Y;
    qint32_le Width;
    qint32_le Height;
    quint32_le Handle;
};
#pragma pack(pop)
static_assert(sizeof(TMPACI_ControlData) == 20, "the library reads 20-byte entries");

using TControlDataArray = std::vector<TMPACI_ControlData>;

/// The library's message callback: a code, a parameter and an argument that is not used.
using MpaciCallback = void (*)(qint32 code, qint32 param, qint32 unused);

// The library's four entry points (plain C calling convention).
using MpaciInitializeFunc = qint32 (*)();
using MpaciTerminateFunc = qint32 (*)();
using MpaciSetControlsFunc = qint32 (*)(qint32 enable, const TMPACI_ControlData *first, qint32 count);
using MpaciSetMessageCallbackFunc = qint32 (*)(MpaciCallback callback);

/// Loads the gaze-control library from `path` (an absolute, trusted path: see
/// trusted_library.h) and resolves its four entry points: all four or none, and the
/// library is unloaded again when one is missing. False when it was not loaded; the reason
/// is logged.
bool LoadMpaciLibrary(const QString &path);
/// Unloads the library when it is loaded; the entry points are empty afterwards.
void FreeMpaciLibrary();

// The entry points; each answers 0 and calls nothing while the library is not loaded.
qint32 MPACI_Initialize();
qint32 MPACI_Terminate();
qint32 MPACI_SetControls(qint32 enable, const TMPACI_ControlData *first, qint32 count);
qint32 MPACI_SetMessageCallback(MpaciCallback callback);

/// Sends a list: an empty one as (0, null, 0), else as (1, the first entry, the count).
/// Answers the library's result.
qint32 SendControlList(const TControlDataArray &controls);

} // namespace quorelle::platform
