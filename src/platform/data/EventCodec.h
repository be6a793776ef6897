#pragma once
// Authored button bindings: [{"target": "GameController", "component": "QZ_GameController",
// "method": "reviveMe"}, {"target": "Music", "component": "MusicManager", "method": "setMusic", "int": 1}]
#include "platform/core/EventBinding.h"
#include "platform/data/Fields.h"

namespace engine {

template <>
struct FieldCodec<EventBinding> {
  static const char* typeName() { return "call binding"; }
  static void load(const Json& j, EventBinding& out, LoadContext& ctx);
  static Json save(const EventBinding& b);
};

template <>
struct FieldCodec<Event> {
  static const char* typeName() { return "event"; }
  static void load(const Json& j, Event& out, LoadContext& ctx) {
    FieldCodec<std::vector<EventBinding>>::load(j, out.bindings, ctx);
  }
  static Json save(const Event& e) { return FieldCodec<std::vector<EventBinding>>::save(e.bindings); }
};

}  // namespace engine
