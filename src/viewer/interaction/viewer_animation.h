#pragma once

namespace quorelle::viewer {

/// One tick of the main window's `tiShowAniEffect`: every animated object of the page
/// takes its due step around its stored place scaled to the window, the clock (the timer's
/// "Step") moves on, and the timer stops once no object animates. Nothing while closing.
void tiShowAniEffectTimer();

/// `tiAnimateGif`, run once after a page was built: the page's visible GIFs with a picture
/// start animating.
void tiAnimateGifTimer();

} // namespace quorelle::viewer
