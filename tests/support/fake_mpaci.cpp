// A gaze-control library of our own for the tests: it writes every call it receives as a
// line to the file named by FAKE_MPACI_LOG, answers MPACI_Initialize with FAKE_MPACI_INIT
// (1 when unset), and can call the message callback back from a thread of its own.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

struct ControlData
{
    int32_t x, y, width, height;
    uint32_t handle;
};

using Callback = void (*)(int32_t code, int32_t param, int32_t unused);
Callback g_callback = nullptr;

void logLine(const char *format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const char *format, ...)
{
    const char *path = std::getenv("FAKE_MPACI_LOG");
    if (!path)
        return;
    FILE *file = std::fopen(path, "a");
    if (!file)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

__attribute__((destructor)) void unloaded()
{
    logLine("unloaded");
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t MPACI_Initialize()
{
    logLine("Initialize");
    const char *answer = std::getenv("FAKE_MPACI_INIT");
    return answer ? int32_t(std::atoi(answer)) : 1;
}

#ifndef FAKE_MPACI_WITHOUT_TERMINATE
__attribute__((visibility("default"))) int32_t MPACI_Terminate()
{
    logLine("Terminate");
    return 0;
}
#endif

__attribute__((visibility("default"))) int32_t MPACI_SetControls(int32_t enable, const ControlData *first, int32_t count)
{
    logLine("SetControls %d %s %d", enable, first ? "list" : "null", count);
    for (int32_t i = 0; first && i < count; ++i)
        logLine("  %d %d %d %d %u", first[i].x, first[i].y, first[i].width, first[i].height, first[i].handle);
    return 7;
}

__attribute__((visibility("default"))) int32_t MPACI_SetMessageCallback(Callback callback)
{
    logLine("SetMessageCallback");
    g_callback = callback;
    return 0;
}

// The tests' handle: calls the callback on a thread of the library, as a real one may.
__attribute__((visibility("default"))) void fake_mpaci_call_back(int32_t code, int32_t param)
{
    std::thread([code, param] {
        if (g_callback)
            g_callback(code, param, 0);
    }).join();
}
}
