#pragma once
// The world's audio service: knows the sources that have played and the
// listener, and once per frame (after everything has moved) brings the sound
// device in line with them: volume, pitch, loop, 3D positions, and voices won
// back by sounds that lost theirs. Without a device it only keeps the list.
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/core/System.h"

namespace engine {

class AudioSystem : public System {
 public:
  void lateUpdate() override;
  Phase phase() const override { return Phase::Audio; }  // after tweens and animators have moved things

  void add(AudioSource& source);
  void remove(AudioSource& source);
  void setListener(AudioListener* listener);
  void clearListener(AudioListener* listener);

  // Around a change of AudioListener::pause(): first every source is brought
  // up to now under the old state, then the voices follow the new one.
  void beforePauseChange();
  void afterPauseChange();

  const ListenerPose& listenerPose() const { return pose_; }

 private:
  void followListener();

  std::vector<AudioSource*> sources_;
  Handle<AudioListener> listener_;
  ListenerPose pose_;
};

}  // namespace engine
