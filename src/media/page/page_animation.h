#pragma once

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class PageMediaHost;

/// The page's object animation runs on the window's `tiShowAniEffect` (100 ms). The time
/// since the page started it is kept on the timer itself, so a page shown again starts
/// from nothing and no other page's count can leak into it.
void RestartPageAnimation(platform::Timer *timer);
/// One tick: every animated object of the page takes its due step around its stored
/// place; the timer stops once nothing is left to move.
void PageAnimationTick(PageMediaHost &host, platform::Timer *timer);
/// Milliseconds the page's animation has run.
int PageAnimationElapsed(const platform::Timer *timer);

} // namespace quorelle::media
