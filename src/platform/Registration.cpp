/*
 * Pairs platform component types with the text names under which the component registry knows
 * them. One call to registerPlatformComponents() fills the shared registry, and it has to come
 * before a scene that uses these names is loaded. Game components such as GameDataHandler are not
 * in this list.
 */
#include "platform/Registration.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/rewards_clock/TimedRewards.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/events/DelayedEvent.h"
#include "platform/vehicle/CarCameraFollow.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriveControls.h"
#include "platform/vehicle/CarEngineSound.h"
#include "platform/ui/FillOnStart.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/OpaqueOverlay.h"
#include "platform/ui/RootCanvasPanels.h"
#include "platform/ui/Widgets.h"

namespace engine {

void registerPlatformComponents() {
  // The reference matters: the entries must land in the shared registry, not in a local copy.
  auto& r = ComponentRegistry::instance();
  // Type and name are given separately, and the compiler does not check that they agree. Renaming
  // a class leaves its text name as it was; changing the text changes what the type is found
  // under. add<T> names the type itself, so a new row also needs the header that declares it.
  r.add<RectTransform>("RectTransform");
  r.add<Canvas>("Canvas");
  r.add<CanvasGroup>("CanvasGroup");
  r.add<Text>("Text");
  r.add<Image>("Image");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
  r.add<FillOnStart>("FillOnStart");
  r.add<AudioSource>("AudioSource");
  r.add<AudioListener>("AudioListener");
  r.add<Rigidbody>("Rigidbody");
  r.add<BoxCollider>("BoxCollider");
  r.add<SphereCollider>("SphereCollider");
  r.add<Camera>("Camera");
  r.add<Light>("Light");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<ParticleSystem>("ParticleSystem");
  r.add<DelayedEvent>("DelayedEvent");
  r.add<CarController>("CarController");
  r.add<CarEngineSound>("CarEngineSound");
  r.add<CarCameraFollow>("CarCameraFollow");
  // None of these three has a header of its own name above; their declarations come in through the
  // included ones.
  r.add<DriveButton>("DriveButton");
  r.add<SteeringWheel>("SteeringWheel");
  r.add<DriveControlsSwitcher>("DriveControlsSwitcher");
  r.add<Animator>("Animator");
  r.add<TimedRewards>("TimedRewards");
  r.add<RootCanvasPanels>("RootCanvasPanels");
  r.add<OpaqueOverlay>("OpaqueOverlay");
}

}  // namespace engine
