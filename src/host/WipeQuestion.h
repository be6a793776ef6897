#pragma once
// The Delete key's wipe asks first: a stray key on a desktop keyboard must
// not lose all progress. The question is built in code over whatever scene is
// showing and survives scene loads while it is up; only its Yes button wipes
// the store, No or Esc keep everything.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class WipeQuestion : public engine::Component {
 public:
  // Shows the question (once: a second Delete while it is up does nothing).
  static void ask();
  static bool isOpen() { return bool(open_); }

  void Update() override;
  void OnDestroy() override;

  void Yes();
  void No();

  static void describeFields(engine::Fields<WipeQuestion>& f);

 private:
  static engine::Handle<WipeQuestion> open_;
};
