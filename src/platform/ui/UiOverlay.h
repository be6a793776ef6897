#pragma once
// Draws every canvas of the running world over what is in the bound
// framebuffer, for a screen of this size in pixels; nothing when no canvas
// ever woke. The renderer reaches the UI through the overlay that canvases
// register (Renderer::setOverlay); this is for tests and benchmarks that
// draw the UI alone.
namespace engine {
void drawUiOverlay(int width, int height);
}
