#pragma once
// A panel that takes the whole screen for itself (an opened prize wheel over a
// menu). While it is shown the cameras stop drawing and the pictures and texts
// of its canvas's other widgets are switched off (only drawing: their objects
// stay active and their logic runs), so the frame holds only the panel on a
// cleared screen. On a software renderer the 3D view and the full-screen fills
// behind a modal are most of the frame. Everything comes back when it hides.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

class Camera;
class Graphic;

class OpaqueOverlay : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  static void describeFields(Fields<OpaqueOverlay>& f);

 private:
  // What this panel switched off, to switch on again.
  std::vector<Handle<Camera>> cameras_;
  std::vector<Handle<Graphic>> graphics_;
};

}  // namespace engine
