#pragma once
// Where the Java side's answers arrive: "RewardSuccess" once a rewarded video
// has been watched. Also the keyboard's Delete key, which wipes the store.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/Fields.h"

class RewardNode : public engine::Component {
 public:
  void RewardSuccess();
  void Start() override;
  void Update() override;

  const engine::InvokeTable* invokeTable() const override;

  template <class F>
  static void describeFields(F&) {}

 private:
  static engine::Handle<RewardNode> live_;
};
