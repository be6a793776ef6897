#pragma once
// Why the current attempt was lost, for the loss panel: the clock ran out, or
// the car went where it must not (a fail zone, or water). The one that ends
// the attempt is kept: whatever comes after it (a second zone, the clock
// ticking on) changes nothing.
#include <string>

namespace engine {
class GameObject;
}

enum class LossCause { None, TimeUp, FailZone, Water };

namespace loss_cause {

// Kept only while the attempt is not yet lost (GameManager::isLoose() false),
// so call it before reporting the loss.
void report(LossCause cause);
// The cause a fail zone stands for: water when it holds water, else a fail zone.
LossCause ofZone(const engine::GameObject& zone);
LossCause current();
void clear();  // a revived or new attempt
// The text-table key that says it on the loss panel.
const char* textKey(LossCause cause);

}  // namespace loss_cause
