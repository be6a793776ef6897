/*
 * Keeps one table of keys per action, cached in loaded() and reached through table(), which
 * follows the line stored in PlayerPrefs. held(), pressedThisFrame() and describe() look keys up
 * there; bind() edits the cached table in place and stores it as format() writes it, and parse()
 * reads that line back. A table from defaults() or parse() gives every action at least one key and
 * no key to two actions; bind() relies on this and keeps it.
 */
#include "platform/vehicle/DriveKeys.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine {
namespace {

// Indexed by DriveAction, so the order must match the enum.
constexpr std::string_view kActionNames[kDriveActionCount] = {"throttle", "brake",  "left",  "right",
                                                              "handbrake", "nitro", "camera"};

// These names are also the stored form: each must be unique and free of ';', ',' and '='. Renaming
// one makes stored lines that use it fail to parse.
struct NamedKey {
  Key key;
  std::string_view name;
};
constexpr NamedKey kNamedKeys[] = {
    {Key::Space, "Space"},          {Key::Return, "Return"},         {Key::Escape, "Esc"},
    {Key::Backspace, "Backspace"},  {Key::Tab, "Tab"},               {Key::Delete, "Delete"},
    {Key::LeftArrow, "Left"},       {Key::RightArrow, "Right"},      {Key::UpArrow, "Up"},
    {Key::DownArrow, "Down"},       {Key::LeftShift, "L Shift"},  {Key::RightShift, "R Shift"},
    {Key::LeftControl, "L Ctrl"}, {Key::RightControl, "R Ctrl"},
};
constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                         "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::string_view kFunctionKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                              "F7", "F8", "F9", "F10", "F11", "F12"};

// The table read from the stored line, read again whenever the store changed
// (another store opened, the player rebound a key) and the line with it, so a
// bad line is reported once and a key read copies nothing.
struct Loaded {
  std::optional<std::uint64_t> readAt;  // PlayerPrefs::changes() when last looked at
  std::optional<std::string> line;      // nullopt before the first read; "" with nothing stored
  DriveKeys::Table table;
};
Loaded& loaded() {
  static Loaded state;
  return state;
}

DriveKeys::Table& table() {
  Loaded& s = loaded();
  // The quick path; readAt is empty at first, so it cannot match before the first read.
  if (s.readAt == PlayerPrefs::changes()) return s.table;
  s.readAt = PlayerPrefs::changes();
  std::string line = PlayerPrefs::HasKey(DriveKeys::kPrefsKey) ? PlayerPrefs::GetString(DriveKeys::kPrefsKey) : "";
  // The store changed but not this line, so the table stands.
  if (s.line == line) return s.table;
  // Remembered before parsing, so a bad line is not parsed and reported again.
  s.line = line;
  s.table = DriveKeys::defaults();
  if (line.empty()) return s.table;
  if (auto parsed = DriveKeys::parse(line)) s.table = *parsed;
  else Log::warning("Stored driving keys '" + line + "' do not read as a key table; using the default keys");
  return s.table;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Splits at `separator`; the pieces keep their spaces.
std::vector<std::string_view> split(std::string_view s, char separator) {
  // Gives at least one piece: empty text yields one empty piece, and "a;" yields "a" and an empty
  // one. The pieces point into the caller's text, which must outlive them.
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t end = s.find(separator, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::string_view DriveKeys::actionName(DriveAction action) { return kActionNames[int(action)]; }

std::string_view DriveKeys::keyName(Key key) {
  int k = int(key);
  // The subtraction needs the letters, the digits and F1 to F12 to be consecutive in Key, in the
  // order of the tables.
  if (key >= Key::A && key <= Key::Z) return kLetters[k - int(Key::A)];
  if (key >= Key::Alpha0 && key <= Key::Alpha9) return kDigits[k - int(Key::Alpha0)];
  if (key >= Key::F1 && key <= Key::F12) return kFunctionKeys[k - int(Key::F1)];
  for (const NamedKey& n : kNamedKeys)
    if (n.key == key) return n.name;
  return {};
}

std::optional<Key> DriveKeys::keyFromName(std::string_view name) {
  // Searches by way of keyName(), so the two cannot disagree. The match is exact, case included;
  // the empty check keeps unnamed keys from matching an empty name.
  for (int k = int(Key::None) + 1; k < int(Key::Count); ++k)
    if (!name.empty() && keyName(Key(k)) == name) return Key(k);
  return std::nullopt;
}

const DriveKeys::Table& DriveKeys::defaults() {
  using enum Key;
  static const Table table = {{
      {UpArrow, W}, {DownArrow, S}, {LeftArrow, A}, {RightArrow, D}, {Space}, {LeftShift, RightShift}, {C},
  }};
  return table;
}

const std::vector<Key>& DriveKeys::keys(DriveAction action) { return table()[int(action)]; }

bool DriveKeys::held(DriveAction action) {
  return std::ranges::any_of(keys(action), [](Key k) { return Input::GetKey(k); });
}

bool DriveKeys::pressedThisFrame(DriveAction action) {
  return std::ranges::any_of(keys(action), [](Key k) { return Input::GetKeyDown(k); });
}

std::string DriveKeys::describe(DriveAction action) {
  std::string text;
  for (Key k : keys(action)) text += (text.empty() ? "" : " / ") + std::string(keyName(k));
  return text;
}

bool DriveKeys::bindable(Key key) { return key != Key::Escape && !keyName(key).empty(); }

bool DriveKeys::bind(DriveAction action, Key key) {
  if (!bindable(key)) return false;
  Table& t = table();
  // With the default keys, binding Space to the brake empties the handbrake, which takes Down, the
  // brake's first former key; binding W instead leaves the throttle with Up.
  std::vector<Key> former = t[int(action)];
  for (int other = 0; other < kDriveActionCount; ++other) {
    std::vector<Key>& keys = t[other];
    if (other == int(action) || std::ranges::find(keys, key) == keys.end()) continue;
    // The other action keeps its other keys; left with none, it takes this
    // action's first former key, so every action keeps a key.
    std::erase(keys, key);
    if (keys.empty()) keys.push_back(former.front());
  }
  t[int(action)] = {key};
  // format() runs before the store changes, so table() still returns the edited copy rather than
  // reloading the previous line.
  PlayerPrefs::SetString(kPrefsKey, format());
  PlayerPrefs::Save();
  return true;
}

void DriveKeys::resetToDefaults() {
  table() = defaults();
  PlayerPrefs::DeleteKey(kPrefsKey);
  PlayerPrefs::Save();
}

std::string DriveKeys::format() {
  std::string line;
  for (int a = 0; a < kDriveActionCount; ++a) {
    if (a > 0) line += ';';
    line += std::string(kActionNames[a]) + '=';
    const std::vector<Key>& keys = table()[a];
    for (size_t i = 0; i < keys.size(); ++i) line += (i ? "," : "") + std::string(keyName(keys[i]));
  }
  return line;
}

std::optional<DriveKeys::Table> DriveKeys::parse(std::string_view line) {
  Table parsed;
  std::array<bool, kDriveActionCount> seen{};
  std::array<bool, size_t(Key::Count)> used{};  // a key drives one action only
  for (std::string_view entry : split(line, ';')) {
    // Lets a trailing ';' pass.
    if (trimmed(entry).empty()) continue;
    size_t eq = entry.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    auto name = trimmed(entry.substr(0, eq));
    auto at = std::ranges::find(kActionNames, name);
    if (at == std::end(kActionNames)) return std::nullopt;
    int a = int(at - std::begin(kActionNames));
    if (seen[a]) return std::nullopt;
    seen[a] = true;
    for (std::string_view keyText : split(entry.substr(eq + 1), ',')) {
      std::optional<Key> key = keyFromName(trimmed(keyText));
      // One bad key refuses the whole line. An action with nothing after '=' yields one empty
      // name, which fails here, so no action ends up without keys. "throttle=Up,W;brake=W" fails
      // on the second W.
      if (!key || !bindable(*key) || used[size_t(*key)]) return std::nullopt;
      used[size_t(*key)] = true;
      parsed[a].push_back(*key);
    }
  }
  // A line that leaves out an action is refused, not filled in from the defaults.
  if (!std::ranges::all_of(seen, [](bool s) { return s; })) return std::nullopt;
  return parsed;
}

}  // namespace engine
