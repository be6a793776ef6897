#pragma once
// Small guards for authored references: a slot the scene left empty (or whose
// object is gone) is skipped instead of stopping the caller half-way.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

inline void setActiveIfSet(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* g = object.get()) g->SetActive(active);
}

template <class T>
void setTextIfSet(const engine::Handle<T>& widget, const std::string& text) {
  if (T* w = widget.get()) w->text = text;
}
