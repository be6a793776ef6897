#pragma once
// The advisory scene every launch passes through before the splash: three
// seconds of advice on most channels, nothing on "none", "overseas" and
// "hwedu". It also resets the stored language to the channel's default at
// every launch, so a language picked with the language button lasts one run.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class Health : public engine::Component {
 public:
  engine::Handle<engine::GameObject> health;  // the advisory screen

  // Runs once, when the launch's first scene has loaded: sends it to "health"
  // unless it already is that scene.
  static void Initialize();

  void Start() override;
  void DownHealth();

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<Health>& f);
};
