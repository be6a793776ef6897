#pragma once
// Plain records <-> JSON text through their field table: keys in declared
// order, bools as true/false, arrays of records. Compact output has no
// whitespace at all; indented output is for people.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/data/JsonText.h"

namespace engine {

template <class T>
std::string toJson(const T& record, bool indented = false) {
  Json j = FieldCodec<T>::save(record);
  return indented ? j.dump(4) : j.dump();
}

struct FromJsonResult {
  bool ok = false;
  std::vector<std::string> errors;  // one line each: source, field, problem
};

// Fills `record` from JSON text. Keys the record does not have are ignored
// (a newer or older save may carry them); absent keys keep the record's values.
template <class T>
FromJsonResult fromJson(std::string_view text, T& record, const std::string& sourceName = "record") {
  FromJsonResult result;
  std::string problem;
  auto parsed = parseJsonText(text, problem);
  if (!parsed) {
    result.errors.push_back(sourceName + ": " + problem);
    return result;
  }
  const Json& j = *parsed;
  if (!j.is_object()) {
    result.errors.push_back(sourceName + ": expected a JSON object, got " + detail::jsonKind(j));
    return result;
  }
  LoadContext ctx(sourceName);
  recordTable<T>().load(&record, j, ctx, /*allowUnknownKeys=*/true);
  result.errors = ctx.errors();
  result.ok = result.errors.empty();
  return result;
}

}  // namespace engine
