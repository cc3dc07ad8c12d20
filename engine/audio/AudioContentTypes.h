#pragma once

namespace engine {

class TypeRegistry;

// Registers sound for content: AudioClip (asset); AudioSource, AudioListener (components).
void RegisterAudioContentTypes(TypeRegistry& types);

}  // namespace engine
