#pragma once

#include "media/sound/wave_audio.h"

// The recorder and player on the machine's sound devices (Qt Multimedia): what
// makeWaveRecorder and makeWavePlayer give when no test has installed its own maker.
namespace quorelle::media {

WaveRecorder *makeDeviceWaveRecorder(QObject *parent);
WavePlayer *makeDeviceWavePlayer(QObject *parent);

} // namespace quorelle::media
