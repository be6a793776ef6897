#pragma once
// The quads an Image shows: Simple (optionally keeping the picture's aspect),
// Sliced (nine parts, corners kept at their size) and Filled (horizontal,
// vertical, or radial clockwise from the top).
#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/ui/UiBatch.h"

namespace engine {

class Image;
struct UiNode;

// Each side of a sliced picture keeps this fraction of it as its border.
inline constexpr float kSliceBorderFraction = 0.25f;

// `pictureSize` is the picture's size in pixels, or zero for a plain rectangle.
void addImageQuads(UiBatch& batch, const UiNode& node, const Image& image, Color color, glm::vec2 pictureSize);

// How big, in screen pixels, the whole picture is drawn: its rectangle's size,
// or for a sliced one the size at which its borders show it.
glm::vec2 shownPictureSize(const UiNode& node, const Image& image, glm::vec2 pictureSize);

}  // namespace engine
