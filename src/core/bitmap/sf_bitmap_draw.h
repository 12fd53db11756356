#pragma once

#include "core/bitmap/sf_types.h"

#include <QPoint>

class QPainter;

namespace quorelle::core {

class TsfBitmap;

// The kit's drawing routines: a source bitmap drawn scaled (nearest pixel, end pixels
// aligned) or unscaled onto another bitmap, onto a bottom-up 32-bit pixel buffer, or onto
// any painter. The pixel work goes through the blend table (sf_blend.h).

/// Prepares the drawing routines (kit start-up, after InitBlendFunctions). Transparent
/// drawing onto a painter always goes through the pixel routines here, as the system's
/// transparent blit is not present.
void InitBitmapDrawFunctions();

/// Allows Tile to write straight into a bottom-up 32-bit buffer under a painter.
extern bool UseDirectDIB;

/// Where a painter's logical (0, 0) lands on its device: the translation of its combined
/// transform. Drawing through a bitmap's painter lands shifted by this.
QPoint DeviceOffset(const QPainter *DC);

/// Draw SrcRect of Source into DstRect of Destination, only inside DstClip: a copy, a
/// blend by the source's alpha, or a copy skipping key-colour pixels. Nothing is drawn when
/// SrcRect is empty or reaches outside the source.
void StretchOpaque(TsfBitmap &Destination, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect,
                   const TsfBitmap &Source);
void StretchAlpha(TsfBitmap &Destination, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect,
                  const TsfBitmap &Source);
void StretchTransparent(TsfBitmap &Destination, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect,
                        const TsfBitmap &Source);

/// As the stretch routines, onto a bottom-up buffer of DIBWidth × DIBHeight pixels (row 0
/// of the picture is the buffer's last row); the column map and the source rows round to
/// the nearest pixel instead of truncating.
void DrawToDIBOpaque(TsfColor *Bits, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect,
                     const TsfBitmap &Source, int DIBHeight, int DIBWidth);
void DrawToDIBAlpha(TsfColor *Bits, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect,
                    const TsfBitmap &Source, int DIBHeight, int DIBWidth);
void DrawToDIBTransparent(TsfColor *Bits, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect,
                          const TsfBitmap &Source, int DIBHeight, int DIBWidth);

/// The 32-bit pixels a painter paints on, with their width, height and bit count; height
/// is negative for top-down pixels (every QImage is top-down), positive for bottom-up.
/// nullptr and zeros when the painter's device is not a 32-bit image.
TsfColor *DCBitmapInfo(QPainter *DC, int &Width, int &Height, int &BitCount);

/// Drawing onto a painter that belongs to no TsfBitmap. Opaque ignores the source's alpha.
/// Alpha and transparent read the painted image back, blend with the kit's routines and
/// write the result; on a device that cannot be read back they fall back to Qt's
/// source-over composition.
void DrawToDCOpaque(QPainter *DC, int DstX, int DstY, int DstW, int DstH, const TsfBitmap &Source,
                    int SrcX, int SrcY, int SrcW, int SrcH);
void DrawToDCAlpha(QPainter *DC, int DstX, int DstY, int DstW, int DstH, const TsfBitmap &Source,
                   int SrcX, int SrcY, int SrcW, int SrcH);
void DrawToDCTransparent(QPainter *DC, int DstX, int DstY, int DstW, int DstH, const TsfBitmap &Source,
                         int SrcX, int SrcY, int SrcW, int SrcH);

} // namespace quorelle::core
