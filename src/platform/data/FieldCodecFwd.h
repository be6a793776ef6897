#pragma once
// Lets a header give one of its types a field codec, or its enumeration names,
// without the JSON library: the header declares the FieldCodec specialisation
// and its .cpp defines the members (see FieldCodec.h for what they do).
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;
class LoadContext;

template <class T, class Enable = void>
struct FieldCodec;

// Enumerations list their names: template<> struct EnumNames<Scenes> {
//   static constexpr std::pair<Scenes, const char*> values[] = {{Scenes::MainMenu, "MainMenu"}, ...}; };
template <class E>
struct EnumNames;

}  // namespace engine
