/* What a gaze device driver exports so that the Viewer can load it as its gaze source.
   Plain C, so that a driver can be written in any language that makes a shared library. */
#ifndef QUORELLE_GAZE_DRIVER_ABI_H
#define QUORELLE_GAZE_DRIVER_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One sample: screen position in physical pixels, the driver's time in milliseconds (never
   going backwards), and valid 1 when the eyes were seen, 0 when not. May be called on any
   thread, from quorelle_gaze_source_open until quorelle_gaze_source_close returns. */
typedef void (*quorelle_gaze_sample_fn)(void *context, double x, double y, int64_t time_ms, int32_t valid);

/* The interface version the driver speaks; this one is 1. */
typedef int32_t (*quorelle_gaze_source_version_fn)(void);
/* Starts delivering samples to callback with context; 1 when it started, 0 when not. */
typedef int32_t (*quorelle_gaze_source_open_fn)(quorelle_gaze_sample_fn callback, void *context);
/* Stops delivering; no call of the callback follows its return. */
typedef void (*quorelle_gaze_source_close_fn)(void);

#define QUORELLE_GAZE_SOURCE_VERSION 1

#ifdef __cplusplus
}
#endif

#endif
