#pragma once
// The sun: a directional light shining along its object's forward (-Z), with
// the scene's ambient light (a sky colour from above, a ground colour from below).
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/FieldCodecFwd.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

// Hard and Soft both take one filtered shadow-map read per pixel (a second read
// cost too much on software GL); Soft is kept so scenes can ask for a wider edge later.
enum class LightShadows { None, Hard, Soft };
template <>
struct EnumNames<LightShadows> {
  static constexpr std::pair<LightShadows, const char*> values[] = {
      {LightShadows::None, "None"}, {LightShadows::Hard, "Hard"}, {LightShadows::Soft, "Soft"}};
};

class Light : public Component {
 public:
  int rendererSlot = -1;  // the renderer's bookkeeping (see SlotList)
  Color color = Color::rgb255(255, 236, 210);
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.8f;  // 1 = shadowed areas get ambient light only
  Color ambientColor = Color::rgb255(150, 170, 200);
  Color ambientGroundColor = Color::rgb255(110, 100, 90);

  static void describeFields(engine::Fields<Light>& f);

  // The first enabled light on an active object; nullptr when there is none.
  static Light* sun();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
