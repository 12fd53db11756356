#pragma once

#include <QtGlobal>

namespace quorelle::core {

/// Decodes PCX run-length data: a byte below 192 is one output byte; a byte of 192 or more
/// repeats the next byte (its low 6 bits) times, cut to what is still wanted. Stops when
/// Wanted bytes are made or the input ends (also inside a run); returns the bytes made.
qsizetype DecodePcxRle(const quint8 *Source, qsizetype SourceSize, quint8 *Destination, qsizetype Wanted);

} // namespace quorelle::core
