/*
 * Shows one volume level as text and moves it by a step, looking the volume up by its name on each
 * call and rewriting the text after a change.
 */
#include "frontend/VolumeRow.h"

#include "frontend/SoundLevels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invoke.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"

void VolumeRow::describeFields(engine::Fields<VolumeRow>& f) {
  f.add("which", &VolumeRow::which).add("value", &VolumeRow::value).add("step", &VolumeRow::step);
}

const engine::InvokeTable* VolumeRow::invokeTable() const {
  static const auto table =
      engine::InvokeTable::of<VolumeRow>({{"Louder", &VolumeRow::Louder}, {"Quieter", &VolumeRow::Quieter}});
  return &table;
}

void VolumeRow::change(int by) {
  auto w = SoundLevels::named(which);
  if (!w) {
    engine::Log::error("VolumeRow on '" + gameObject().name() + "' names no volume: '" + which + "'");
    return;
  }
  // The sum goes in unclamped; show() then reads the level back, so the row displays what
  // SoundLevels holds.
  SoundLevels::set(*w, SoundLevels::get(*w) + by);
  show();
}

void VolumeRow::show() {
  auto w = SoundLevels::named(which);
  if (engine::Text* text = value.get()) text->text = w ? std::to_string(SoundLevels::get(*w)) : "?";
}
