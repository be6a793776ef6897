/*
 * Fills the engine's shared component registry with the game's own types and hooks two further
 * things into scene reading: a check of prize wheels and the expander of level files. All of it
 * has to be in place before the first scene is read, which holds because Launch::start calls this
 * and loadFirstScene comes later. The blur's shader is registered by the same call.
 */
#include "app/GameRegistration.h"

#include "frontend/BackKey.h"
#include "frontend/CameraFraming.h"
#include "frontend/LevelSelectBtn.h"
#include "frontend/QZ_LevelSelection.h"
#include "frontend/QZ_MainMenu.h"
#include "frontend/QZ_PlayerSelection.h"
#include "frontend/ButtonColumn.h"
#include "frontend/MusicManager.h"
#include "frontend/PanelShow.h"
#include "frontend/KeyBindings.h"
#include "frontend/VolumeRow.h"
#include "frontend/QZ_SplashScreen.h"
#include "effects/StillBackdrop.h"
#include "frontend/SwitchView.h"
#include "frontend/Turntable.h"
#include "gameplay/CameraViews.h"
#include "gameplay/CoinSum.h"
#include "gameplay/aids/DriveReadout.h"
#include "gameplay/aids/FirstLevelLessons.h"
#include "gameplay/aids/BayFeedback.h"
#include "gameplay/aids/HeldControlGlow.h"
#include "gameplay/aids/InstructionPlate.h"
#include "gameplay/aids/ObjectiveMarker.h"
#include "gameplay/aids/ReverseAids.h"
#include "gameplay/aids/UntimedLevelHud.h"
#include "gameplay/HideOnLastLevel.h"
#include "gameplay/levels/LevelCatalogue.h"
#include "gameplay/LevelSetting.h"
#include "gameplay/PanelToggle.h"
#include "gameplay/autopilot/HintGhost.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/TriggerZones.h"
#include "host/ButtonMgr.h"
#include "host/Constant.h"
#include "host/Health.h"
#include "host/RewardNode.h"
#include "localization/LanguageSwitch.h"
#include "localization/LocalizationImage.h"
#include "localization/LocalizationText.h"
#include "persistence/GameDataHandler.h"
#include "platform/Registration.h"
#include "platform/data/ComponentRegistry.h"
#include "rewards/ButtonScaleEff.h"
#include "rewards/RewardCanvas.h"
#include "rewards/RewardController.h"
#include "rewards/RewardPanel.h"
#include "rewards/GameReward.h"
#include "rewards/IntegrationTimedRewards.h"
#include "rewards/PunchingSpin.h"
#include "rewards/RewardedSpin.h"
#include "rewards/RewardedSpinOffer.h"
#include "rewards/RotatingSpin.h"
#include "rewards/TimedReward.h"
#include "rewards/WheelChecks.h"
#include "rewards/VideoCooldown.h"
#include "rewards/WheelLabelCopy.h"
#include "platform/data/SceneFile.h"
#include "effects/FastMotionBlur.h"
#include "effects/GraphicsQuality.h"
#include "effects/MotionBlurSwitch.h"
#include "nitro/NitroControls.h"
#include "nitro/NitroVell.h"
#include "nitro/Runner.h"

// Launch::start calls this after the preferences are open and before the window is made. A second
// call in the same process repeats every step except adding the prize wheel check, so a step added
// here must either bear being repeated or be guarded in the same way.
void registerGameComponents() {
  engine::registerPlatformComponents();
  // Held by reference because the registry is shared: with plain auto the names would at best go
  // into a copy that is dropped on return.
  auto& r = engine::ComponentRegistry::instance();
  // The string has to match what the scene files write, and the compiler does not compare it with
  // the type. Every pair in this function is spelled alike, but only the string matters to a
  // scene: renaming a class alone leaves existing scenes working, while changing the string cuts
  // off each scene that still uses the former name.
  r.add<QZ_GameController>("QZ_GameController");
  r.add<QZ_Finish>("QZ_Finish");
  r.add<QZ_Fail>("QZ_Fail");
  r.add<ParkingCollider>("ParkingCollider");
  r.add<PanelToggle>("PanelToggle");
  r.add<HintGhost>("HintGhost");
  r.add<HideOnLastLevel>("HideOnLastLevel");
  r.add<LevelSetting>("LevelSetting");
  r.add<CameraViews>("CameraViews");
  r.add<ObjectiveMarker>("ObjectiveMarker");
  r.add<BayFeedback>("BayFeedback");
  r.add<ReverseAids>("ReverseAids");
  r.add<HeldControlGlow>("HeldControlGlow");
  r.add<UntimedLevelHud>("UntimedLevelHud");
  r.add<DriveReadout>("DriveReadout");
  r.add<FirstLevelLessons>("FirstLevelLessons");
  r.add<InstructionPlate>("InstructionPlate");
  r.add<GameDataHandler>("GameDataHandler");
  r.add<Constant>("Constant");
  r.add<RewardNode>("RewardNode");
  r.add<QZ_SplashScreen>("QZ_SplashScreen");
  r.add<QZ_MainMenu>("QZ_MainMenu");
  r.add<QZ_LevelSelection>("QZ_LevelSelection");
  r.add<LevelSelectBtn>("LevelSelectBtn");
  r.add<QZ_PlayerSelection>("QZ_PlayerSelection");
  r.add<Turntable>("Turntable");
  r.add<StillBackdrop>("StillBackdrop");
  r.add<ButtonColumn>("ButtonColumn");
  r.add<BackKey>("BackKey");
  r.add<CameraFraming>("CameraFraming");
  r.add<SwitchView>("SwitchView");
  r.add<LocalizationText>("LocalizationText");
  r.add<LocalizationImage>("LocalizationImage");
  r.add<LanguageSwitch>("LanguageSwitch");
  r.add<Health>("Health");
  r.add<ButtonMgr>("ButtonMgr");
  r.add<MusicManager>("MusicManager");
  r.add<VolumeRow>("VolumeRow");
  r.add<PanelShow>("PanelShow");
  r.add<KeyBindingRow>("KeyBindingRow");
  r.add<KeyBindingsPanel>("KeyBindingsPanel");
  r.add<RewardController>("RewardController");
  r.add<RewardCanvas>("RewardCanvas");
  r.add<RewardPanel>("RewardPanel");
  r.add<RewardPanelRequest>("RewardPanelRequest");
  r.add<RotatingSpin>("RotatingSpin");
  r.add<PunchingSpin>("PunchingSpin");
  r.add<TimedReward>("TimedReward");
  r.add<IntegrationTimedRewards>("IntegrationTimedRewards");
  r.add<RewardedSpin>("RewardedSpin");
  r.add<RewardedSpinOffer>("RewardedSpinOffer");
  r.add<GameReward>("GameReward");
  r.add<ButtonScaleEff>("ButtonScaleEff");
  r.add<VideoCooldown>("VideoCooldown");
  r.add<CoinSum>("CoinSum");
  r.add<WheelLabelCopy>("WheelLabelCopy");
  // The static starts false once per process and keeps its value between calls. It is a plain bool
  // without a lock, so two threads must not register at the same time.
  static bool checksAdded = false;  // registration may run more than once (tests)
  // The first call finds the flag false and adds checkPrizeWheels; from the second on this does
  // nothing, where it would otherwise hand over the same check again.
  if (!checksAdded) engine::JsonSceneSource::addAuthoringCheck(checkPrizeWheels);
  // Set after the add, so that if the add throws, the next call tries again.
  checksAdded = true;
  // The gameplay scene lays out its levels from assets/levels/ as it is read.
  level_file::registerExpander();
  r.add<NitroVell>("NitroVell");
  r.add<NitroControl>("NitroControl");
  r.add<NitroGauge>("NitroGauge");
  r.add<Runner>("Runner");
  // Before any scene names its material.
  FastMotionBlur::registerShader();
  // Registered whatever the noBlur option says: Launch::start passes that to disableForThisRun
  // only after this function has returned, so a scene naming the component still finds it.
  r.add<FastMotionBlur>("FastMotionBlur");
  r.add<MotionBlurSwitch>("MotionBlurSwitch");
  r.add<GraphicsQuality>("GraphicsQuality");
  r.add<GraphicsChoice>("GraphicsChoice");
}
