#pragma once
// The renderer calls this after every camera has drawn (and its image effects
// ran), with the GL context current and the default framebuffer bound, so the
// UI is drawn on top. The UI module defines it.
namespace engine {
void drawUiOverlay(int width, int height);
}
