/*
 * Reads and writes a button binding: target object, component name, method name and an optional
 * integer. Loading checks the JSON shape and the component name at once, but leaves the method
 * check to a callback that runs when the target object is known.
 */
#include "platform/data/EventCodec.h"

#include "platform/data/ComponentRegistry.h"

namespace engine {

void FieldCodec<EventBinding>::load(const Json& j, EventBinding& out, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("target") || !j.contains("component") || !j.contains("method") ||
      !j["component"].is_string() || !j["method"].is_string())
    return detail::wrongType(ctx, "{\"target\", \"component\", \"method\"}", j);
  out.component = j["component"].get<std::string>();
  out.method = j["method"].get<std::string>();
  if (j.contains("int")) {
    if (!j["int"].is_number_integer()) return detail::wrongType(ctx, "int argument", j["int"]);
    // Read into a plain int first, as intArgument is optional and its being set selects findInt
    // over find below.
    std::int32_t argument = 0;
    ctx.pushField("int");
    FieldCodec<std::int32_t>::load(j["int"], argument, ctx);
    ctx.pop();
    out.intArgument = argument;
  }
  if (!ComponentRegistry::instance().find(out.component)) {
    ctx.error("unknown component '" + out.component + "'");
    return;
  }
  // The callback writes nothing but reads the binding through this pointer later, so out must stay
  // at its address until then.
  EventBinding* slot = &out;
  ctx.pushField("target");
  FieldCodec<Handle<GameObject>>::load(j["target"], out.target, ctx);
  ctx.pop();
  // The method must exist on the bound component, checked once the target is known.
  ctx.deferReference(j["target"].is_string() ? j["target"].get<std::string>() : "", [slot](GameObject& g) {
    for (auto& c : g.components()) {
      // The first component with this name decides. An empty result means success, other text is
      // the error.
      if (c->typeName() != slot->component) continue;
      const InvokeTable* t = c->invokeTable();
      bool found = t && (slot->intArgument ? t->findInt(slot->method) != nullptr : t->find(slot->method) != nullptr);
      return found ? std::string() : slot->component + " has no bindable method '" + slot->method + "'";
    }
    return "object '" + g.name() + "' has no " + slot->component;
  });
}

Json FieldCodec<EventBinding>::save(const EventBinding& b) {
  Json j = {{"target", b.target ? Json(b.target->name()) : Json()}, {"component", b.component}, {"method", b.method}};
  if (b.intArgument) j["int"] = *b.intArgument;
  return j;
}

}  // namespace engine
