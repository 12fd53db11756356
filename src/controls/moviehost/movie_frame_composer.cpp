/*
 * Puts a movie's frames together in three off-screen buffers of equal size. In normal use a
 * captured background is copied, the movie is drawn over it, and the result waits in FBuffer2
 * until Output paints it. In grab mode there is no background: the movie is drawn once on black
 * and once on white, and the difference between the two gives each pixel its alpha. SetSize must
 * come first, since the other steps do nothing on empty buffers. The buffers are shared by all
 * steps, so each step sets the blend flags it depends on.
 */
#include "controls/moviehost/movie_frame_composer.h"

#include "core/bitmap/sf_blend.h"

#include <QPainter>

#include <algorithm>

namespace quorelle::controls {

using core::TRect;
using core::TsfBitmap;
using core::TsfColor;

namespace {

constexpr TsfColor kOpaqueBlack = 0xFF000000u;
constexpr TsfColor kOpaqueWhite = 0xFFFFFFFFu;

} // namespace

// All three buffers get the same size, so a rectangle that fits one fits the others. In grab mode
// they also start fully transparent.
void MovieFrameComposer::SetSize(int width, int height)
{
    for (TsfBitmap *b : {&FBackBuffer, &FBuffer, &FBuffer2}) {
        (void)b->SetSize(width, height);
        if (FGrabProcess)
            b->Clear(0);
    }
}

// Skipped in grab mode, where FBackBuffer holds the drawing on black instead of a background. A
// colour is forced to full alpha; a transparent background is all zero.
void MovieFrameComposer::CaptureBackground(bool transparent, TsfColor color)
{
    if (FGrabProcess || FBackBuffer.Empty())
        return;
    FBackBuffer.Clear(transparent ? 0u : (color | 0xFF000000u));
}

// The engine draws with the buffer's origin moved so that the dirty rectangle's corner
// lands on (0, 0): it draws its whole frame and only the rectangle stays.
void MovieFrameComposer::drawInto(TsfBitmap &target, const QRect &dirty, const DrawObject &draw,
                                  MovieDrawAspect aspect)
{
    QPainter *dc = target.DC();
    if (!dc || !draw)
        return;
    dc->save();
    dc->translate(-dirty.left(), -dirty.top());
    // The bounds reach from the movie's origin to the far corner of the dirty rectangle. For a
    // rectangle at (10, 20) of 30 x 40 they are 40 x 60, and the shift puts its corner at (0, 0).
    draw(dc, QRect(0, 0, dirty.right() + 1, dirty.bottom() + 1), aspect);
    dc->restore();
}

// Brings FBuffer2 up to date, either whole (dirty is null) or only within the dirty rectangle,
// which is first cut to the buffer.
void MovieFrameComposer::Compose(const QRect *dirty, const DrawObject &draw)
{
    if (FBuffer2.Empty())
        return;
    if (FGrabProcess) {
        grabCompose(dirty, draw);
        return;
    }
    FBuffer2.SetAlphaBlend(false);
    FBuffer2.SetTransparent(false);
    const QRect all(0, 0, FBuffer2.Width(), FBuffer2.Height());
    const QRect r = dirty ? dirty->intersected(all) : all;
    if (r.isEmpty())
        return;
    if (dirty) {
        FBuffer.SetAlphaBlend(false);
        FBuffer.SetTransparent(false);
        // The partial update is made in the corner of FBuffer: background, then movie, then a
        // plain copy to its place. FBuffer2 thus never holds the background without the movie over
        // it.
        FBackBuffer.Draw(FBuffer, 0, 0, TRect::fromQRect(r));
        drawInto(FBuffer, r, draw, MovieDrawAspect::Transparent);
        FBuffer.Draw(FBuffer2, r.left(), r.top(), TRect(0, 0, r.width(), r.height()));
    } else {
        FBackBuffer.SetAlphaBlend(false);
        FBackBuffer.SetTransparent(false);
        FBackBuffer.Draw(FBuffer2, 0, 0);
        drawInto(FBuffer2, all, draw, MovieDrawAspect::Transparent);
    }
}

void MovieFrameComposer::Output(QPainter *canvas, bool transparent)
{
    if (!canvas || FBuffer2.Empty())
        return;
    // Blending is on only for this drawing; Compose needs FBuffer2 as a plain target.
    FBuffer2.SetAlphaBlend(transparent);
    FBuffer2.SetTransparent(false);
    FBuffer2.Draw(canvas, 0, 0);
    FBuffer2.SetAlphaBlend(false);
}

// Leaves the drawing on black in FBackBuffer and the one on white in FBuffer2, then turns the
// latter into the result. A dirty rectangle that is empty or reaches outside the buffers is not
// cut down: the whole frame is drawn again.
void MovieFrameComposer::grabCompose(const QRect *dirty, const DrawObject &draw)
{
    FBuffer2.SetAlphaBlend(false);
    FBuffer2.SetTransparent(false);
    const int w = FBuffer.Width(), h = FBuffer.Height();
    if (dirty && !dirty->isEmpty() && dirty->left() >= 0 && dirty->top() >= 0 && dirty->right() < w
        && dirty->bottom() < h) {
        const QRect r = *dirty;
        const TRect local(0, 0, r.width(), r.height());
        FBuffer.SetAlphaBlend(false);
        FBuffer.SetTransparent(false);
        FBuffer.FillRect(local, kOpaqueBlack);
        drawInto(FBuffer, r, draw, MovieDrawAspect::Transparent);
        FBuffer.Draw(FBackBuffer, r.left(), r.top(), local);
        FBuffer.FillRect(local, kOpaqueWhite);
        drawInto(FBuffer, r, draw, MovieDrawAspect::Transparent);
        FBuffer.Draw(FBuffer2, r.left(), r.top(), local);
        alphaPass(r);
        return;
    }
    const QRect all(0, 0, w, h);
    FBackBuffer.Clear(kOpaqueBlack);
    drawInto(FBackBuffer, all, draw, MovieDrawAspect::Transparent);
    FBuffer2.Clear(kOpaqueWhite);
    drawInto(FBuffer2, all, draw, MovieDrawAspect::Transparent);
    alphaPass(all);
}

// Finds colour and alpha from the same pixel drawn on black and on white. Half-transparent red
// gives (128, 0, 0) and (255, 127, 127): the differences sum to 381, alpha is 255 - 382 / 3 = 128,
// and red goes back to 255.
TsfColor MovieFrameComposer::AlphaFromBlackAndWhite(TsfColor b, TsfColor w)
{
    const auto diff = [](quint8 onWhite, quint8 onBlack) { return std::max(0, int(onWhite) - int(onBlack)); };
    const int sum = diff(core::sfRed(w), core::sfRed(b)) + diff(core::sfGreen(w), core::sfGreen(b))
        + diff(core::sfBlue(w), core::sfBlue(b));
    const int alpha = 255 - (sum + 1) / 3;
    // A fully transparent pixel has no colour to recover, and leaving here also keeps the division
    // below from dividing by zero.
    if (alpha <= 0)
        return 0;
    // On black the pixel is colour x alpha; the stored pixel has straight alpha.
    const auto channel = [alpha](quint8 onBlack) {
        return quint32(std::min(255, (int(onBlack) * 255 + alpha / 2) / alpha));
    };
    return (quint32(alpha) << 24) | (channel(core::sfRed(b)) << 16) | (channel(core::sfGreen(b)) << 8)
        | channel(core::sfBlue(b));
}

// Works in place: each white pixel is read once and replaced by its result, so a second pass over
// the same area would need both drawings made anew.
void MovieFrameComposer::alphaPass(const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const TsfColor *black = FBackBuffer.ScanLine(y);
        TsfColor *white = FBuffer2.ScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            white[x] = AlphaFromBlackAndWhite(black[x], white[x]);
    }
}

QImage MovieFrameComposer::RenderContent(const DrawObject &draw)
{
    if (FBuffer.Empty())
        return QImage();
    FBuffer.SetAlphaBlend(false);
    FBuffer.SetTransparent(false);
    FBuffer.Clear(0);
    const QRect all(0, 0, FBuffer.Width(), FBuffer.Height());
    QPainter *dc = FBuffer.DC();
    if (dc && draw) {
        dc->save();
        draw(dc, all, MovieDrawAspect::Content);
        dc->restore();
    }
    // A deep copy, because FBuffer is drawn over by the next call.
    return FBuffer.Image().copy();
}

} // namespace quorelle::controls
