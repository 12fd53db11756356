/*
 * Holds a borrowed pointer to the scanning subsystem; setting another, or null, does not delete
 * the earlier one.
 */
#include "editor/common/scanning_services.h"

namespace quorelle::editor {

namespace {
ScanningServices *theScanning = nullptr;
}

ScanningServices::~ScanningServices() = default;

ScanningServices *scanning()
{
    return theScanning;
}

void setScanning(ScanningServices *services)
{
    theScanning = services;
}

} // namespace quorelle::editor
