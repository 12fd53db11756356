// Feeds arbitrary bytes to the RTF reader and checks the writer against it (rtf_exercise.h);
// a crash, a sanitizer report or a broken round trip is a finding.
#include "fuzz/rtf/rtf_exercise.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (!quorelle::core::looksLikeRtf(input))
        input.prepend("{\\rtf1 "); // spend the time past the signature check
    const std::string broken = quorelle::test::exerciseRtf(input);
    if (!broken.empty()) {
        std::fprintf(stderr, "rtf_fuzz: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
