/*
 * Turns the world's playing audio sources into one mono float stream and queues it on an SDL
 * device. Update tops the queue up, and Mix fills the new samples from PCM that Find loads and
 * caches by asset path. Between calls each source keeps a voice whose cursor says where in the
 * clip the next mix resumes. Update does nothing without an open device.
 */
#include "window/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace window {

namespace {

constexpr double kQueueSeconds = 0.1;
// Fully positional sounds are at half volume this far from the listener.
constexpr float kHalfVolumeDistance = 12.0f;
// A one-shot sound that drifted this far from its source's clock is put back in step.
constexpr double kResyncSeconds = 0.25;

// No callback is set, which is what lets Update push samples with SDL_QueueAudio.
SDL_AudioSpec Wanted() {
  SDL_AudioSpec want{};
  want.freq = AudioMixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  return want;
}

// Returns null when the file can't be read or converted; the caller does the logging.
std::unique_ptr<PcmClip> LoadWav(const std::filesystem::path& file) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(file.string().c_str(), &wav, &data, &length) == nullptr) return nullptr;
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, AudioMixer::kRate) < 0) {
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input. For example, 1000 bytes of 16-bit mono at 22050 Hz hold 500 samples and
  // become 2000 bytes of float.
  std::vector<Uint8> bytes(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::copy(data, data + length, bytes.begin());
  SDL_FreeWAV(data);
  cvt.buf = bytes.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  const std::size_t converted = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
  auto clip = std::make_unique<PcmClip>();
  clip->samples.resize(converted / sizeof(float));
  std::memcpy(clip->samples.data(), bytes.data(), clip->samples.size() * sizeof(float));
  return clip;
}

}  // namespace

// Tries the default driver, then the dummy one. device_ is non-zero exactly when one audio
// subsystem reference is held, which the destructor relies on.
AudioMixer::AudioMixer(std::filesystem::path contentRoot) : contentRoot_(std::move(contentRoot)) {
  const SDL_AudioSpec want = Wanted();
  SDL_AudioSpec have{};
  std::string problem;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      problem = SDL_GetError();
      // The subsystem has to go down here, or the second SDL_InitSubSystem would keep the driver
      // already chosen and ignore the hint.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  } else {
    problem = SDL_GetError();
  }
  if (device_ == 0) {
    // The dummy driver takes the sound at the device's pace and drops it, so the mixer runs as it would.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (device_ == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    engine::Log::Warning("No audio device ({}): sound goes to SDL's dummy driver",
                         problem.empty() ? "none found" : problem);
  }
  if (device_ == 0) {
    engine::Log::Warning("No audio output at all ({}): the game is silent", SDL_GetError());
    return;
  }
  if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
  // SDL opens devices paused; without this the queue would never drain.
  SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const PcmClip* AudioMixer::Find(const engine::AudioClip& clip) {
  const std::string& path = clip.assetPath();
  auto found = clips_.find(path);
  if (found == clips_.end()) {
    const std::filesystem::path file = contentRoot_ / (path + ".wav");
    std::unique_ptr<PcmClip> loaded = path.empty() ? nullptr : LoadWav(file);
    if (!loaded) engine::Log::Warning("Audio clip {} has no sound: cannot read {}", clip.name(), file.string());
    // A failed load is cached as null too, so the warning and the disk access happen once per
    // path. Entries are never removed, so returned pointers last as long as the mixer.
    found = clips_.emplace(path, std::move(loaded)).first;
  }
  return found->second.get();
}

void AudioMixer::Update(engine::World& world) {
  if (device_ == 0) return;
  // 0.1 s at 22050 Hz is 2205 samples; with 1500 still queued, 705 are mixed.
  const auto wanted = static_cast<std::size_t>(kQueueSeconds * kRate);
  const std::size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
  if (queued >= wanted) return;
  buffer_.resize(wanted - queued);
  Mix(world, buffer_);
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

void AudioMixer::Mix(engine::World& world, std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (auto& [source, voice] : voices_) voice.touched = false;
  const bool paused = world.time().timeScale <= 0.0f;
  const engine::AudioListener* listener = engine::AudioListener::Current(world);
  for (engine::AudioSource* source : world.Subsystem<engine::AudioSystem>().sources()) {
    if (!source->isPlaying() || source->clip() == nullptr) continue;
    const PcmClip* pcm = Find(*source->clip());
    if (pcm == nullptr || pcm->samples.empty()) continue;
    const auto length = static_cast<double>(pcm->samples.size());
    Voice& voice = voices_[source];
    voice.touched = true;
    const double clock = static_cast<double>(source->time()) * kRate;
    // The map is keyed by address, so a new source could land on a dead one's key. The expired
    // life token exposes that, and the voice starts afresh.
    const bool fresh = voice.clip != source->clip() || voice.alive.expired();
    // Loops keep their own cursor once started; one-shots are also reseeded when more than 5512.5
    // samples off the clock.
    if (fresh || (!source->loop() && std::abs(voice.cursor - clock) > kResyncSeconds * kRate)) {
      voice.alive = source->LifeToken();
      voice.clip = source->clip();
      voice.cursor = source->loop() ? std::fmod(clock, length) : clock;
    }
    // The voice is already marked touched, so it survives the pause with its cursor unmoved.
    if (paused) continue;
    float gain = source->effectiveVolume();
    if (listener != nullptr && source->spatialBlend() > 0.0f) {
      const float distance = glm::distance(source->position(), listener->transform().position());
      const float falloff = 1.0f / (1.0f + distance / kHalfVolumeDistance);
      // The blend weighs full volume against the falloff: at distance 12 a blend of 1 gives 0.5
      // and a blend of 0.5 gives 0.75.
      gain *= 1.0f - source->spatialBlend() + source->spatialBlend() * falloff;
    }
    const double step = std::max(0.0f, source->pitch());
    double cursor = voice.cursor;
    for (float& sample : out) {
      if (cursor >= length) {
        if (!source->loop()) break;
        cursor = std::fmod(cursor, length);
      }
      sample += gain * pcm->samples[static_cast<std::size_t>(cursor)];
      cursor += step;
    }
    // Advances by the whole block even if a one-shot ended midway, so it stays past its end and
    // silent. A 1000-sample loop at 900 moves 300 on to 1200, which wraps to 200.
    voice.cursor = voice.cursor + step * static_cast<double>(out.size());
    if (source->loop()) voice.cursor = std::fmod(voice.cursor, length);
  }
  // Sources that stopped or vanished lose their voice here, so playing again seeds a new cursor.
  std::erase_if(voices_, [](const auto& entry) { return !entry.second.touched; });
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace window
