#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/AssetRef.h"

namespace engine {

// Plays one clip at its object's position. Headless it keeps what a mixer would: the clip, volume, spatial
// blend (0 flat, 1 fully positional), loop, and the playback position, advanced with scaled time at frame
// step 5 while enabled. A clip started during a frame starts counting from the next frame, so a sound of
// length L started now stops playing exactly when a delay of L started now ends. A non-looping sound stops
// at the end of its clip; disabling the source stops it.
class AudioSource final : public Component {
 public:
  AudioClip* clip() const { return clip_.Get(); }
  // A different clip stops the sound that is playing.
  void SetClip(AssetRef<AudioClip> clip);
  float volume() const { return volume_; }
  // Kept within [0, 1].
  void SetVolume(float volume);
  float spatialBlend() const { return spatialBlend_; }
  // Kept within [0, 1].
  void SetSpatialBlend(float blend);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  // Playback rate; 2 plays a clip in half its length. Negative counts as 0.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  // From the start of the clip. Without a clip, or while the source is disabled or inactive, nothing plays.
  void Play();
  void Stop();
  void Pause();
  void UnPause();

  bool isPlaying() const { return playing_ && !paused_; }
  // Seconds into the clip.
  float time() const { return time_; }
  Vector3 position() const;
  // volume x the listener's master volume, 0 when muted.
  float effectiveVolume() const;

  // Moves the playback position; the AudioSystem calls it once per frame.
  void Advance(float deltaTime);

  template <class V>
  void Reflect(V& v) {
    v("clip", clip_);
    v("volume", volume_);
    v("spatialBlend", spatialBlend_);
    v("loop", loop_);
    v("mute", mute_);
    v("pitch", pitch_);
    v("playOnAwake", playOnAwake_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AssetRef<AudioClip> clip_;
  float volume_ = 1.0f;
  float spatialBlend_ = 0.0f;
  bool loop_ = false;
  bool mute_ = false;
  float pitch_ = 1.0f;
  bool playOnAwake_ = true;

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  std::int64_t startFrame_ = -1;
};

}  // namespace engine
