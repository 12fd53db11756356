// libFuzzer target for the picture readers: sizes from headers, the loaders by extension and
// the PNG operations on what they load.
#include "fuzz/pictures/picture_fuzz_exercise.h"

#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!quorelle::test::exercisePictureBytes(input))
        std::abort();
    return 0;
}
