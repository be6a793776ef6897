#pragma once
// Which keyboard keys drive the car. Each action holds one or more keys; the
// player rebinds them in the settings, and the choice is kept in the
// preferences as one readable line, e.g.
//   throttle=Up,W;brake=Down,S;left=Left,A;right=Right,D;handbrake=Space;nitro=L Shift,R Shift;camera=C
// The pad's buttons and the menus' own keys are not part of this table.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

namespace engine {

enum class DriveAction : std::uint8_t { Throttle, Brake, SteerLeft, SteerRight, Handbrake, Nitro, Camera, Count };
inline constexpr int kDriveActionCount = int(DriveAction::Count);

class DriveKeys {
 public:
  static constexpr const char* kPrefsKey = "controls.driveKeys";

  // The action's name in the stored line ("throttle", "brake", ...).
  static std::string_view actionName(DriveAction action);
  // A key's name in the stored line and on screen ("W", "Up", "Space"); empty for None.
  static std::string_view keyName(Key key);
  static std::optional<Key> keyFromName(std::string_view name);

  // The keys in force now: the stored table, or the defaults.
  static const std::vector<Key>& keys(DriveAction action);
  static bool held(DriveAction action);
  static bool pressedThisFrame(DriveAction action);
  // "Up / W": the action's keys as the settings show them.
  static std::string describe(DriveAction action);

  // Whether a key may be bound at all (Esc cancels a binding; the pad has its
  // own fixed layout).
  static bool bindable(Key key);
  // Binds `key` as the action's only key and stores the table. A key another
  // action held moves here; if that action is left with no key, it takes
  // this action's first former key (the two swap).
  // False (and nothing changes) for a key that cannot be bound.
  static bool bind(DriveAction action, Key key);
  // Back to the arrows/WASD layout, and the stored entry goes.
  static void resetToDefaults();

  // The stored line for the table in force, and its reading: nullopt when
  // the line does not name every action with known keys.
  static std::string format();
  using Table = std::array<std::vector<Key>, kDriveActionCount>;
  static std::optional<Table> parse(std::string_view line);
  static const Table& defaults();
};

}  // namespace engine
