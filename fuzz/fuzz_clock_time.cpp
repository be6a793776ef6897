/*
 * Hands each libFuzzer input unchanged to the clock time target.
 */
#include "ClockTimeTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::clockTime(data, size);
}
