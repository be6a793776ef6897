#pragma once
// The menus' 3D backdrop drawn once and then shown as that picture, for as
// long as nothing in it changes. On software GL the car park behind the menu
// panels cost more than everything else on screen, every frame, to show the
// same picture again.
//
// An image effect on the menu camera. Once a drawn frame shows the same view
// as the frame before it (camera, window size, sun and every shown surface
// where they were), its picture is kept; from the next frame on the surfaces
// are switched off, the camera only clears, the sun casts no shadows, and the
// kept picture goes to the screen. The moment anything differs (the camera or
// a surface moves, one is hidden, shown or added, the window changes size, a
// particle system shows) everything is switched back as it was and the view
// is drawn live again, until it settles once more. Live and kept alike, the
// picture is the window's own size. A turning car on show is
// thus always drawn live. Material changes are not watched: the menus make
// none. Headless nothing is drawn and nothing is kept.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class RenderTexture;
}  // namespace engine

class StillBackdrop : public engine::Component {
 public:
  StillBackdrop();
  ~StillBackdrop() override;

  void LateUpdate() override;
  void OnDisable() override;
  bool hasRenderImage() const override { return true; }
  // Drawn live, the view goes straight onto the window at full size and its
  // picture is copied from there; only the kept picture needs a picture pass.
  bool leavesPictureAsIs() const override { return !still_; }
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

  // Whether the kept picture is what the screen shows.
  bool showingKeptPicture() const { return still_; }

  static void describeFields(engine::Fields<StillBackdrop>& f);

 private:
  // Everything the picture depends on that is watched.
  struct View {
    glm::mat4 view{0.0f}, projection{0.0f};
    int width = 0, height = 0;
    glm::vec3 towardsSun{0.0f};
    std::vector<engine::MeshRenderer*> renderers;
    std::vector<glm::mat4> matrices;
    bool particles = false;
    bool operator==(const View&) const = default;
  };
  View currentView(engine::Camera& camera) const;
  void keep(engine::Camera& camera);  // switch the surfaces off: the kept picture stands for them
  void release();                     // everything back as it was, drawn live again
  bool keptPictureHolds(engine::Camera& camera) const;

  struct Kept {
    engine::Handle<engine::MeshRenderer> renderer;
    glm::mat4 matrix;
  };
  std::vector<Kept> kept_;
  View last_;
  bool settled_ = false;  // this frame's view is the last frame's
  bool captured_ = false; // the last drawn frame went into the picture
  bool still_ = false;
  int savedClearFlags_ = 0;
  engine::Handle<engine::Light> sun_;  // whose shadows were switched off
  int savedShadows_ = 0;
  struct Picture;
  std::shared_ptr<Picture> picture_;
};
