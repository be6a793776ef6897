/*
 * Keeps a list of plain pointers to sources and, once per frame, brings the device in line with
 * them. add and remove edit that list, and the pause pair walks it on either side of a pause
 * change. lateUpdate passes on the listener's pose first, then syncs each source's voices, then
 * collects buffers.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {

void AudioSystem::add(AudioSource& source) {
  // A source listed twice would be synced twice per frame, so repeated adds are ignored.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::setListener(AudioListener* listener) { listener_ = listener; }

void AudioSystem::clearListener(AudioListener* listener) {
  // Only the current listener can clear itself; one that leaves after being replaced does not drop
  // its successor.
  if (listener_.get() == listener) listener_.reset();
}

void AudioSystem::beforePauseChange() {
  for (AudioSource* s : sources_) s->advance();
}

void AudioSystem::afterPauseChange() {
  if (!AudioDevice::get()) return;
  bool paused = AudioListener::pause();
  // A source paused on its own stays paused when the global pause lifts.
  for (AudioSource* s : sources_) s->pauseVoices(paused || s->paused_);
}

void AudioSystem::followListener() {
  GameObject* ears = listener_ ? &listener_->gameObject() : nullptr;
  if (!ears) ears = GameObject::FindWithTag("MainCamera");
  if (!ears) return;  // keep the last pose
  pose_.position = ears->transform().position();
  pose_.rotation = ears->transform().rotation();
}

void AudioSystem::lateUpdate() {
  AudioDevice* device = AudioDevice::get();
  if (!device) return;
  followListener();
  device->setListener(pose_);
  for (AudioSource* s : sources_) s->syncVoices();
  device->collectBuffers();
}

}  // namespace engine
