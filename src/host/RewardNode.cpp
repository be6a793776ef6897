#include "host/RewardNode.h"

#include "host/Constant.h"
#include "host/WipeQuestion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/data/Fields.h"

engine::Handle<RewardNode> RewardNode::live_;

void RewardNode::RewardSuccess() {
  engine::Log::message("RewardSuccess");
  if (!Constant::instance) {
    engine::Log::error("RewardSuccess arrived but no bridge is registered");
    return;
  }
  Constant::instance->rewardEvent.Invoke();
}

void RewardNode::Start() {
  // One receiver survives scene loads; a scene loaded again brings its own,
  // which steps aside instead of piling up.
  if (live_ && live_.get() != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  live_ = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void RewardNode::Update() {
  // The wipe asks first (see WipeQuestion): one stray key must not lose all progress.
  if (engine::Input::GetKeyDown(engine::Key::Delete)) WipeQuestion::ask();
}

const engine::InvokeTable* RewardNode::invokeTable() const {
  static const auto table = engine::InvokeTable::of<RewardNode>({{"RewardSuccess", &RewardNode::RewardSuccess}});
  return &table;
}

// --- authored fields ---------------------------------------------------------

void RewardNode::describeFields(engine::Fields<RewardNode>&) {}
