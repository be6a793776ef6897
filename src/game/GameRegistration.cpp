#include "game/GameRegistration.h"

#include "platform/Registration.h"

void registerGameComponents() { engine::registerPlatformComponents(); }
