/*
 * Ties each audio class to the string content finds it by, so changing a string breaks content
 * that uses the old one.
 */
#include "engine/audio/AudioContentTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAudioContentTypes(TypeRegistry& types) {
  types.RegisterAsset<AudioClip>("AudioClip");
  types.RegisterComponent<AudioSource>("AudioSource");
  types.RegisterComponent<AudioListener>("AudioListener");
}

}  // namespace engine
