/*
 * Runs each fuzzer input through exercisePcx() and ignores whether it loaded.
 */
#include "bitmap_fuzz_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quorelle::fuzz::exercisePcx(data, size);
    return 0;
}
