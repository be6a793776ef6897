#pragma once
// Where the Java side's answers arrive: "RewardSuccess" once a rewarded video
// has been watched. Also the keyboard's Delete key, which wipes the store.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class RewardNode : public engine::Component {
 public:
  void RewardSuccess();
  void Start() override;
  void Update() override;

  const engine::InvokeTable* invokeTable() const override;

  static void describeFields(engine::Fields<RewardNode>& f);

 private:
  static engine::Handle<RewardNode> live_;
};
