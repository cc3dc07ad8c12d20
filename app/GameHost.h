#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/services/DataDirectory.h"

namespace app {

// What the game is started with.
struct StartupOptions {
  std::filesystem::path contentRoot = "assets";
  std::filesystem::path dataDirectory;
  std::uint64_t seed = engine::World::kDefaultSeed;
  // More content types, after the game's (tools and tests).
  std::function<void(engine::TypeRegistry&)> registerMoreTypes;
};

// The running game: the content database over the content root, the world with every engine subsystem, the
// project settings applied, and the root scope filled with the platform services. The app and the end-to-end
// tests start the game through it. Content errors throw ContentError naming file and field.
class GameHost {
 public:
  explicit GameHost(const StartupOptions& options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Loads the first scene of the build list (build index 0); with an empty build list the world stays empty.
  // When that scene fails to load, the application is asked to quit with status 1.
  void Start();

  engine::World& world() { return *world_; }
  engine::AssetDatabase& content() { return *content_; }

 private:
  // The world refers to content, so content goes last.
  std::unique_ptr<engine::AssetDatabase> content_;
  std::unique_ptr<engine::EngineWorld> world_;
};

}  // namespace app
