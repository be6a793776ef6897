/*
 * Turns an Image and its laid-out rectangle into quads in a UiBatch. addImageQuads settles the
 * rectangle first, then branches by image type to one quad, nine slices or a partial fill.
 * shownPictureSize repeats the same rectangle choices to report a size in screen pixels, so a
 * change to the aspect or border rules must suit both. Rectangles stay in canvas units here;
 * node.toScreen goes to the batch, which applies it.
 */
#include "platform/ui/ImageGeometry.h"

#include <algorithm>

#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

// The largest rectangle of the picture's aspect that fits, centred.
Rect fitAspect(const Rect& r, glm::vec2 picture) {
  // Zero sizes would divide by zero below, so the rectangle is kept as it is.
  if (picture.x <= 0 || picture.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = picture.x / picture.y;
  // A 200x100 rectangle with a square picture has ratio 2 against 1, so the height rules: w is 100
  // and x moves right by 50.
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// A sliced image's border in canvas units: one unit per picture pixel, less
// where two borders would not fit.
glm::vec2 sliceBorder(const Rect& r, glm::vec2 picture) {
  // A picture 64 pixels wide gets a 16 unit border. In a rectangle 20 units wide it is capped at
  // 10, which leaves a middle column of zero width that the batch drops.
  glm::vec2 border = picture * kSliceBorderFraction;
  return {std::min(border.x, r.width / 2), std::min(border.y, r.height / 2)};
}

void addSliced(UiBatch& batch, const UiNode& node, const Rect& r, Color color, glm::vec2 picture) {
  const glm::vec2 border = sliceBorder(r, picture);
  const float bx = border.x, by = border.y;
  const float xs[4] = {r.x, r.x + bx, r.x + r.width - bx, r.x + r.width};
  const float ys[4] = {r.y, r.y + by, r.y + r.height - by, r.y + r.height};
  const float us[4] = {0, kSliceBorderFraction, 1 - kSliceBorderFraction, 1};
  // The ys rise from the bottom while v = 0 is the picture's top row, so v runs from 1 down to 0.
  const float vs[4] = {1, 1 - kSliceBorderFraction, kSliceBorderFraction, 0};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      batch.quad(node.toScreen, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                 {us[i], vs[j], us[i + 1], vs[j + 1]}, color);
}

void addFilled(UiBatch& batch, const UiNode& node, const Image& image, Rect r, Color color) {
  float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  UvRect uv;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      // Rectangle and texture range shrink together, so the picture is uncovered rather than
      // squeezed: at 0.25, a width of 200 becomes 50 and shows the left quarter.
      r.width *= amount;
      uv.right = amount;
      batch.quad(node.toScreen, r, uv, color);
      break;
    case FillMethod::Vertical:
      r.height *= amount;
      // The bottom edge stays at v = 1, so an amount of 0.25 shows v from 0.75 to 1, the lowest
      // quarter.
      uv.top = 1 - amount;
      batch.quad(node.toScreen, r, uv, color);
      break;
    case FillMethod::Radial360:
      // A full turn needs no sector test, so it goes out as a plain quad and can share a draw call
      // with its plain neighbours.
      if (amount >= 1) batch.quad(node.toScreen, r, uv, color);
      else batch.radialQuad(node.toScreen, r, uv, color, amount);
      break;
  }
}

}  // namespace

// For a sliced picture of 64 pixels, an uncapped border of 16 gives back 64 units, while one
// capped at 10 gives 40; both are then multiplied by pixelScale. A Filled image reports its whole
// rectangle, whatever its fill amount.
glm::vec2 shownPictureSize(const UiNode& node, const Image& image, glm::vec2 picture) {
  if (picture.x <= 0 || picture.y <= 0) return picture;
  Rect r = node.rect;
  // A sliced picture is shown at the scale its borders are drawn at.
  if (image.type == ImageType::Sliced) return sliceBorder(r, picture) / kSliceBorderFraction * node.pixelScale;
  if (image.preserveAspect) r = fitAspect(r, picture);
  return glm::vec2(r.width, r.height) * node.pixelScale;
}

void addImageQuads(UiBatch& batch, const UiNode& node, const Image& image, Color color, glm::vec2 picture) {
  Rect r = node.rect;
  bool hasPicture = picture.x > 0 && picture.y > 0;
  // Sliced images are left out because their middle parts stretch to cover the whole rectangle.
  if (image.preserveAspect && hasPicture && image.type != ImageType::Sliced) r = fitAspect(r, picture);
  switch (image.type) {
    case ImageType::Simple: batch.quad(node.toScreen, r, {}, color); break;
    case ImageType::Sliced:
      if (hasPicture) addSliced(batch, node, r, color, picture);
      else batch.quad(node.toScreen, r, {}, color);
      break;
    case ImageType::Filled: addFilled(batch, node, image, r, color); break;
  }
}

}  // namespace engine
