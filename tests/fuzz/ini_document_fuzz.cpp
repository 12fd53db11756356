// libFuzzer target for the INI document: reading any bytes, reading and changing keys and
// writing back must neither crash nor break a rule (see ini_document_exercise.h).

#include "fuzz/ini_document_exercise.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!quorelle::test::exerciseIniDocument(bytes))
        std::abort();
    return 0;
}
