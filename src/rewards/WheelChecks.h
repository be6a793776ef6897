#pragma once
// The validator's check of prize wheels: a free-spin wheel's prize list must
// not be empty and must cover every slice or tile of its wheel.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

void checkPrizeWheels(const std::string& file, const std::vector<engine::GameObject*>& objects,
                      std::vector<std::string>& errors);
