#pragma once
// A screen that shows a saved value (level buttons, coin text) registers its
// refresh here while its scene runs; the save facade calls it after saving
// that value. A display whose owner has gone is skipped.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class SavedValueDisplay {
 public:
  void attach(engine::Component& owner, std::function<void()> refresh) {
    owner_ = &owner;
    refresh_ = std::move(refresh);
  }
  void detach(const engine::Component& owner) {
    if (owner_.get() == &owner) owner_.reset();
  }
  bool attached() const { return bool(owner_); }
  void refresh() const {
    if (owner_ && refresh_) refresh_();
  }

 private:
  engine::Handle<engine::Component> owner_;
  std::function<void()> refresh_;
};
