#include "platform/ui/UiOverlay.h"

// Replaced by the UI drawing code when it is built in.
namespace engine {
__attribute__((weak)) void drawUiOverlay(int, int) {}
}  // namespace engine
