#pragma once
// The music switch behind the menu's music on/off buttons: an int under
// "music" (1 on, 0 off) applied every frame to the listener's master volume
// (the player's master level when on)
// and to the two markers that show which state is on. Separate from the
// record's sound switch, which pauses the listener instead.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class MusicManager : public engine::Component {
 public:
  engine::Handle<engine::GameObject> music_on;
  engine::Handle<engine::GameObject> music_off;

  void Awake() override;
  void Update() override;
  // Bound to the music buttons: 1 on, 0 off. Not flushed here; the value
  // reaches the disk with the store's next write.
  void setMusic(int num);

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<MusicManager>& f);
};
