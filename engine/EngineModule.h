#pragma once

#include <cstdint>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"

namespace engine {

class DataDirectory;
class ProjectSettings;
class TypeRegistry;

// The one place that knows every engine module. Everything else of the engine sees only the modules below it.

// Every content type of the engine: Transform (for references only), Template, Scene, ProjectSettings,
// LifetimeScope, then each feature module's own (physics, navigation, render, animation, audio, UI, behaviour).
void RegisterEngineTypes(TypeRegistry& types);

// Every engine subsystem, in frame order: the world's settings (passive, first so everything may read them),
// delayed invocations, physics, navigation, animation, audio, UI events, input latching, then the passive ones
// (application, cameras, screen, debug drawing, vibration, scopes, scene loading). A world is set up once,
// before its first object.
void InstallEngineSubsystems(World& world);

// Gives a world the project's settings: WorldSettings (layers and tags by name), and the physics world's gravity
// and layer collision matrix. The app and the tests call it with AssetDatabase::settings().
void ApplyProjectSettings(World& world, const ProjectSettings& settings);

// A database that knows the engine's types and builds its templates in a world set up like the game's.
AssetDatabase::Setup EngineContent();

// Fills the world's root scope with the platform services: the data directory, preferences and the analytics
// client kept there (owned by the root scope), and the world's application, input, screen, vibration and scene
// manager, and `content` (which must outlive the world). The scene manager loads from `content`.
void InstallPlatformServices(World& world, AssetDatabase& content, const DataDirectory& dataDirectory);

// A world with every engine subsystem installed.
class EngineWorld : public World {
 public:
  explicit EngineWorld(std::uint64_t randomSeed = kDefaultSeed) : World(randomSeed) { InstallEngineSubsystems(*this); }
};

}  // namespace engine
