/*
 * Registers the platform's components first, then adds five game components to the one shared
 * registry, each under the type name that its string gives, for scenes to use.
 */
#include "game/GameRegistration.h"

#include "frontend/QZ_SplashScreen.h"
#include "gameplay/PanelToggle.h"
#include "host/Constant.h"
#include "host/RewardNode.h"
#include "persistence/GameDataHandler.h"
#include "platform/Registration.h"
#include "platform/data/ComponentRegistry.h"

void registerGameComponents() {
  engine::registerPlatformComponents();
  auto& r = engine::ComponentRegistry::instance();
  r.add<PanelToggle>("PanelToggle");
  r.add<GameDataHandler>("GameDataHandler");
  r.add<Constant>("Constant");
  r.add<RewardNode>("RewardNode");
  r.add<QZ_SplashScreen>("QZ_SplashScreen");
}
