#pragma once
// A camera image effect that smears the picture along the camera's own
// movement since the last frame. Each frame it hands its material the matrix
// from this frame's view-projection back to the last one's, blurs into a
// target FastFilter times smaller per axis (pass 0), then lays that blur over
// the full-size picture (pass 1). The shader ("Hidden/FastMotionBlur") takes
// "_Distance" as the depth (0 near .. 1 far, as the depth buffer counts) at
// which it assumes the scene to be: 1 blurs only by turning, nearer also by
// moving. "_MaskTex" scales the blur across the screen (white: full blur).
//
// The player can switch it off (the "motionBlur" preference, the --no-blur
// flag); it then passes the picture through unchanged.
#include <array>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace engine {
class Camera;
}  // namespace engine

class FastMotionBlur : public engine::Component {
 public:
  static constexpr const char* kShaderName = "Hidden/FastMotionBlur";
  static constexpr const char* kSettingKey = "motionBlur";

  float Distance = 0;
  int FastFilter = 4;  // below 1 counts as 1: a blur at full size
  engine::MaterialPtr motionBlurMaterial;
  engine::SpritePtr mask;

  // The material properties, looked up once per process.
  static int currentPrevString, distanceString, blurTexString;

  FastMotionBlur();
  void Start() override;
  bool hasRenderImage() const override { return true; }
  // Off, or while the camera moves too little for a blur to show: the
  // camera then draws its sharp picture straight onto the window at full
  // size. A frame that blurs is drawn at the camera's renderScale.
  bool leavesPictureAsIs() const override;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

  // The size of the blur target for a screen.
  static glm::ivec2 blurSize(int screenWidth, int screenHeight, int fastFilter);

  // Both passes run only in the cells of a grid over the picture where the
  // blur can show: where the mask is not black and the scene (at the depth
  // `distance`) moved far enough to blur, and one cell around those, so that
  // the filtered edges come out as over the whole picture. Cells go row by
  // row from the bottom left.
  static constexpr int kCellsX = 32, kCellsY = 18;
  using CellValues = std::array<float, kCellsX * kCellsY>;
  using CellSet = std::array<bool, kCellsX * kCellsY>;
  // `maskMax`: the brightest mask value each cell's blur can read.
  static void cellsThatMayBlur(const glm::mat4& currentToPrevious, float distance, int width, int height,
                               const CellValues& maskMax, CellSet& out);
  // The brightest value of a mask (`width` x `height` grey levels 0..1, rows
  // from the top as pictures are stored) that a blur of `blurWidth` texels
  // across reads in each cell.
  static void maskCellMaxima(const std::vector<float>& mask, int width, int height, int blurWidth, CellValues& out);
  // The cells as rectangles of a `width` x `height` picture, neighbours in a
  // row joined; they tile the cells exactly, without overlap.
  static void cellRects(const CellSet& cells, int width, int height, std::vector<engine::PixelRect>& out);
  // Off, both passes cover the whole picture: for comparing pictures in tests.
  static void useCells(bool on);

  // Whether the player wants it: the preference (on when never set), unless
  // this run was started with --no-blur.
  static bool IsOn();
  // The preference alone: what the settings show and change.
  static bool Setting();
  static void SetOn(bool on);  // flushed with the next save
  static void disableForThisRun(bool disabled = true);

  // Makes the two passes known to the renderer; before any scene names them.
  static void registerShader();

  static void describeFields(engine::Fields<FastMotionBlur>& f);

 private:
  static void lookUpProperties();
  // From this frame's view-projection of `camera` back to the last one's.
  glm::mat4 currentToPrevious(const engine::Camera& camera) const;

  engine::Handle<engine::Camera> cam;
  glm::mat4 previousViewProjection{0.0f};
  glm::mat4 viewProj{0.0f};
  glm::mat4 currentToPreviousViewProjectionMatrix{0.0f};

  void readMask(int blurWidth);
  engine::SpritePtr maskAtStart_;  // what "_MaskTex" was given
  CellValues maskCellMax_;
  int maskReadForWidth_ = -1;  // the blur width the maxima were read for
  CellSet cells_{};
  // Whether both passes have been drawn once (see OnRenderImage).
  bool passesDrawn_ = false;
  // Kept from frame to frame: a steady frame allocates nothing.
  std::vector<engine::PixelRect> blurRects_, pictureRects_;
};
