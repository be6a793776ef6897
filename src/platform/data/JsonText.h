#pragma once
// Parses JSON text from files and the store without letting bad text take the
// game down: nesting is capped before the parser sees it (a recursive copy or
// dump of 100,000 nested arrays overflows the stack), and every library
// exception (malformed text, a number too large for a double) becomes an
// error text.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Deeper than any authored scene or record needs; shallow enough that every
// recursive walk over the result stays far from the stack's end.
inline constexpr int kMaxJsonNesting = 256;

// The deepest nesting of arrays and objects in `text` (strings skipped), or
// -1 once it passes `limit`.
int jsonNesting(std::string_view text, int limit = kMaxJsonNesting);

// The parsed value, or nullopt with `error` set ("malformed JSON: ...",
// "nested deeper than 256 levels", "number out of range: ...").
std::optional<Json> parseJsonText(std::string_view text, std::string& error);

}  // namespace engine
