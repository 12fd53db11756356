#pragma once

namespace quorelle::core {

/// Starts the bitmap kit in its fixed order: the platform layer, the utilities (screen
/// format, processor test), then the blend table and the drawing routines. Runs once; later
/// calls do nothing. The kit works before this (with the scalar routines), so the order of
/// static initialisation never matters.
void InitBitmapKit();
/// Stops the kit in the opposite order (the list of bitmaps, then the platform layer).
void FinalizeBitmapKit();

} // namespace quorelle::core
