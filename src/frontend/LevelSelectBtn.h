#pragma once
// A second kind of level button with its own progress counter in the store
// ("UnlockLevel"): it loads the scene named by its level number when that
// level is open, offers a rewarded video for the next closed one, and tells
// the player in a host tip otherwise. Its counter is not the save record's
// Level; the two lock rules live side by side.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LevelSelectBtn : public engine::Component {
 public:
  static constexpr const char* kUnlockKey = "UnlockLevel";
  static constexpr const char* kCurrentKey = "Current_Level";

  int levelName = 1;
  engine::Handle<engine::GameObject> lockImg;
  engine::Handle<engine::Text> buttonNum;

  void Start() override;
  void FixedUpdate() override;
  void LoadSelectScene();

  static void describeFields(engine::Fields<LevelSelectBtn>& f);

  // Whether rewarded videos are offered, so a closed level can be opened by
  // one. The reward panels, which sit above the menus, register the answer;
  // with none registered no video is offered.
  static void setVideosOffered(std::function<bool()> offered);
};
