#pragma once
// One volume of the sound settings: its level shown as a number, and the
// row's buttons make it louder or quieter by a step (bound to Louder and
// Quieter).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Text;
}

class VolumeRow : public engine::Component {
 public:
  std::string which = "master";  // "master", "music" or "effects"
  engine::Handle<engine::Text> value;
  int step = 10;

  void Start() override { show(); }
  void Louder() { change(step); }
  void Quieter() { change(-step); }

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<VolumeRow>& f);

 private:
  void change(int by);
  void show();
};
