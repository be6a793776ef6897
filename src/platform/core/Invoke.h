#pragma once
// Methods that Invoke / InvokeRepeating and scene bindings (button clicks) may
// call by name. A component lists
// them once per class:
//
//   const engine::InvokeTable* invokeTable() const override {
//     static const auto table = engine::InvokeTable::of<QZ_GameController>(
//         {{"GameTimer", &QZ_GameController::GameTimer}, {"fadeof", &QZ_GameController::fadeof}});
//     return &table;
//   }
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;

class InvokeTable {
 public:
  using Method = std::function<void(Component&)>;

  template <class T>
  static InvokeTable of(std::initializer_list<std::pair<const char*, void (T::*)()>> methods) {
    InvokeTable table;
    for (auto& [name, fn] : methods) {
      auto member = fn;
      table.methods_.emplace_back(name, [member](Component& c) { (static_cast<T&>(c).*member)(); });
    }
    return table;
  }

  const Method* find(std::string_view name) const {
    for (auto& [n, m] : methods_)
      if (n == name) return &m;
    return nullptr;
  }

  // Methods that take one int (bound to buttons with an argument, e.g. setMusic(1)).
  using IntMethod = std::function<void(Component&, int)>;
  template <class T>
  InvokeTable& withInt(std::initializer_list<std::pair<const char*, void (T::*)(int)>> methods) {
    for (auto& [name, fn] : methods) {
      auto member = fn;
      intMethods_.emplace_back(name, [member](Component& c, int v) { (static_cast<T&>(c).*member)(v); });
    }
    return *this;
  }
  const IntMethod* findInt(std::string_view name) const {
    for (auto& [n, m] : intMethods_)
      if (n == name) return &m;
    return nullptr;
  }

 private:
  std::vector<std::pair<std::string, Method>> methods_;
  std::vector<std::pair<std::string, IntMethod>> intMethods_;
};

}  // namespace engine
