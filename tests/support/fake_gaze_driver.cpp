// A gaze device driver of our own for the tests: it speaks the version FAKE_DRIVER_VERSION
// and delivers, from a thread of its own, the samples the test feeds it.
#include "core/access/gaze/gaze_driver_abi.h"

#include <mutex>
#include <thread>

#ifndef FAKE_DRIVER_VERSION
#define FAKE_DRIVER_VERSION 1
#endif

namespace {

std::mutex g_mutex;
quorelle_gaze_sample_fn g_callback = nullptr;
void *g_context = nullptr;

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t quorelle_gaze_source_version(void)
{
    return FAKE_DRIVER_VERSION;
}

__attribute__((visibility("default"))) int32_t quorelle_gaze_source_open(quorelle_gaze_sample_fn callback, void *context)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_callback = callback;
    g_context = context;
    return 1;
}

__attribute__((visibility("default"))) void quorelle_gaze_source_close(void)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_callback = nullptr;
    g_context = nullptr;
}

// The tests' handle: samples (x, y, time, valid) delivered in order from the driver's thread.
__attribute__((visibility("default"))) void fake_gaze_driver_feed(const double *samples, int32_t count)
{
    std::thread([samples, count] {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (int32_t i = 0; g_callback && i < count; ++i) {
            const double *s = samples + 4 * i;
            g_callback(g_context, s[0], s[1], int64_t(s[2]), int32_t(s[3]));
        }
    }).join();
}
}
