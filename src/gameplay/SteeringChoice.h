#pragma once
// Which steering-wheel picture a car gets, from its object's name.
#include <optional>
#include <string_view>

// 0 sedan, 1 sports car, 2 muscle car; none when the name says none of them.
// Tested in that order, case-sensitive: "Sports Sedan" is a sedan.
inline std::optional<int> steeringPictureFor(std::string_view carName) {
  if (carName.find("Sedan") != std::string_view::npos) return 0;
  if (carName.find("Sports") != std::string_view::npos) return 1;
  if (carName.find("Muscle") != std::string_view::npos) return 2;
  return std::nullopt;
}
