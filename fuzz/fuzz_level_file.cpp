/*
 * Hands each libFuzzer input unchanged to the level file target.
 */
#include "LevelFileTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { return fuzz::levelFile(data, size); }
