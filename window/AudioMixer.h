#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class World;
}  // namespace engine

namespace window {

// A clip's sound as the mixer plays it: mono samples in -1..1 at the mixer's rate.
struct PcmClip {
  std::vector<float> samples;
};

// Plays the world's audio sources on the SDL audio device: each playing source's clip (the WAV beside its
// asset, "<content root>/<asset path>.wav") at its effective volume, pitch and loop state, softer with distance
// from the listener as its spatial blend asks. Sound holds while the world's clock is stopped. Without an audio
// device it plays to SDL's dummy driver and says so once in the log.
class AudioMixer {
 public:
  static constexpr int kRate = 22050;

  explicit AudioMixer(std::filesystem::path contentRoot);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Keeps about a tenth of a second queued on the device, mixed from the sources as they are now.
  void Update(engine::World& world);
  // Mixes the next out.size() samples (what Update queues).
  void Mix(engine::World& world, std::span<float> out);

  // The clip's samples, loaded on first use; nullptr (with one warning) when it has no readable WAV.
  const PcmClip* Find(const engine::AudioClip& clip);

  const std::string& driver() const { return driver_; }

 private:
  struct Voice {
    std::weak_ptr<const void> alive;
    const engine::AudioClip* clip = nullptr;
    double cursor = 0.0;  // in samples
    bool touched = false;
  };

  std::filesystem::path contentRoot_;
  std::uint32_t device_ = 0;
  std::string driver_;
  std::map<std::string, std::unique_ptr<PcmClip>> clips_;  // by asset path; null: no file
  std::map<const engine::AudioSource*, Voice> voices_;
  std::vector<float> buffer_;
};

}  // namespace window
