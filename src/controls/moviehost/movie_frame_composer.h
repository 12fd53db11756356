#pragma once

#include "controls/moviehost/movie_engine.h"
#include "core/bitmap/sf_bitmap.h"

#include <QImage>

#include <functional>

class QPainter;

namespace quorelle::controls {

/// The off-screen buffers of a windowless movie host and the composition of each frame:
/// the background, the engine's frame drawn over it (the whole control or only the rectangle
/// the engine names), and the composed frame put onto the control. In frame-grab mode the
/// frame is drawn once on black and once on white instead and its alpha derived.
///
/// A transparent host keeps no copy of the page behind it: Qt paints the page under a
/// child widget before the child, so the composed frame is blended over that, fresh each
/// time. An opaque host's background is its colour.
class MovieFrameComposer
{
public:
    /// Draws the engine's frame into bounds of the painter.
    using DrawObject = std::function<void(QPainter *painter, const QRect &bounds, MovieDrawAspect aspect)>;

    /// Sizes the three buffers (a same size keeps their pixels; cleared in frame-grab mode).
    void SetSize(int width, int height);
    int Width() const { return FBuffer2.Width(); }
    int Height() const { return FBuffer2.Height(); }
    bool HasBuffers() const { return !FBuffer2.Empty(); }

    /// Refills the background: nothing for a transparent host (see the class comment), the
    /// colour with alpha 255 for an opaque one. Nothing in frame-grab mode.
    void CaptureBackground(bool transparent, core::TsfColor color);

    bool GrabProcess() const { return FGrabProcess; }
    void SetGrabProcess(bool value) { FGrabProcess = value; }

    /// Composes the frame into the frame buffer: only dirty (within the host's coordinates)
    /// when given, else the whole control. In frame-grab mode renders on black and white
    /// and derives alpha instead.
    void Compose(const QRect *dirty, const DrawObject &draw);
    /// Puts the composed frame onto the control's painter at (0, 0), blended over what is
    /// already there when transparent.
    void Output(QPainter *canvas, bool transparent);

    /// The composed frame (owned here); nullptr before the first sizing.
    core::TsfBitmap *Frame() { return FBuffer2.Empty() ? nullptr : &FBuffer2; }
    /// The engine's content alone on transparent black, as a 32-bit image.
    QImage RenderContent(const DrawObject &draw);

    /// Alpha of a pixel from its renderings on opaque black and opaque white, and its
    /// colour un-blended from the black rendering. Each colour channel's difference counts
    /// (their mean, rounded); a channel that came out darker on white counts as no
    /// difference rather than wrapping round.
    static core::TsfColor AlphaFromBlackAndWhite(core::TsfColor onBlack, core::TsfColor onWhite);

private:
    void drawInto(core::TsfBitmap &target, const QRect &dirty, const DrawObject &draw, MovieDrawAspect aspect);
    void grabCompose(const QRect *dirty, const DrawObject &draw);
    void alphaPass(const QRect &area);

    core::TsfBitmap FBackBuffer;
    core::TsfBitmap FBuffer;
    core::TsfBitmap FBuffer2;
    bool FGrabProcess = false;
};

} // namespace quorelle::controls
