#pragma once

#include "core/base/status.h"

#include <QSize>
#include <QString>

class QIODevice;

namespace quorelle::core {

/// What the first bytes of a Flash movie (SWF) tell without playing it: no player for such
/// movies exists here, so this is all the program shows of one.
struct SwfHeader
{
    /// 'F' plain, 'C' zlib-compressed, 'Z' LZMA-compressed (whose size is not read).
    char kind = 0;
    int version = 0;
    /// The length of the whole movie once uncompressed, as the header states it.
    quint32 fileLength = 0;
    /// The stage in twips (1/20 pixel); pixels through size().
    int xMinTwips = 0;
    int xMaxTwips = 0;
    int yMinTwips = 0;
    int yMaxTwips = 0;
    /// Frames per second (stored as 8.8 fixed point).
    double frameRate = 0;
    int frameCount = 0;

    bool compressed() const { return kind != 'F'; }
    /// The stage in pixels.
    QSize size() const { return QSize((xMaxTwips - xMinTwips) / 20, (yMaxTwips - yMinTwips) / 20); }
};

/// Reads the header of a plain ("FWS") or zlib-compressed ("CWS") movie from the device's
/// current position. Only the header's bytes are read and inflated, whatever the movie's
/// stated length. Fails for anything else (an LZMA movie fills kind, version and length
/// and fails for the rest).
Status ReadSwfHeader(QIODevice *device, SwfHeader &header);
Status ReadSwfHeaderFromFile(const QString &fileName, SwfHeader &header);

} // namespace quorelle::core
