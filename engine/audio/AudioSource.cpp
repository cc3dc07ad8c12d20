/*
 * Runs a clip's playback clock without producing sound. Play, Stop and Pause set the state, and
 * Advance, called through the AudioSystem the source joins in OnEnable, moves time_ and stops or
 * wraps it at the clip's end.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

void AudioSource::SetClip(AssetRef<AudioClip> clip) {
  // Setting the same clip again lets it play on.
  if (clip.Get() != clip_.Get()) Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = Mathf::Clamp01(volume); }

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = Mathf::Clamp01(blend); }

void AudioSource::Play() {
  if (!clip_ || !isActiveAndEnabled()) {
    Stop();
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  // Advance compares this with the current frame to skip the starting one.
  startFrame_ = world().time().frameCount;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

Vector3 AudioSource::position() const { return transform().position(); }

float AudioSource::effectiveVolume() const {
  if (mute_) return 0.0f;
  const AudioSystem* system = world().GetSubsystem<AudioSystem>();
  return volume_ * (system != nullptr ? system->masterVolume() : 1.0f);
}

void AudioSource::Advance(float deltaTime) {
  if (!playing_ || paused_) return;
  const AudioClip* clip = clip_.Get();
  // Written as a negation so that a NaN length stops the sound too; fmod below needs a length
  // above 0.
  if (clip == nullptr || !(clip->length > 0.0f)) {
    Stop();
    return;
  }
  // The frame a sound starts in counts from its end.
  if (world().time().frameCount == startFrame_) return;
  time_ += deltaTime * Mathf::Max(0.0f, pitch_);
  if (time_ < clip->length) return;
  if (loop_) {
    // Keeps the overshoot: at 4.5 seconds into a 2 second clip, playback goes on from 0.5.
    time_ = std::fmod(time_, clip->length);
  } else {
    Stop();
  }
}

void AudioSource::OnEnable() {
  world().Subsystem<AudioSystem>().Add(*this);
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (auto* system = world().GetSubsystem<AudioSystem>()) system->Remove(*this);
}

}  // namespace engine
