#pragma once

#include <filesystem>

#include "game/Loading/ILoadingStep.h"
#include "game/Loading/LoadingSequencePriority.h"

namespace engine {
class Resolver;
}

namespace game {

class FileDataService;
class SaveLoadSystem;

// Loads the save record "PlayerData". An unreadable file is kept aside under a name that says so (never
// deleted, never overwritten) and the game goes on with a fresh record, so start-up still reaches the menu.
class SaveSystemLoadingStep : public ILoadingStep {
 public:
  static constexpr const char* kSaveName = "PlayerData";

  explicit SaveSystemLoadingStep(engine::Resolver& resolver);
  int Priority() const override { return LoadingSequencePriority::SaveSystem; }
  engine::Routine Execute() override;

  // Where an unreadable save was kept; empty when none was.
  const std::filesystem::path& KeptUnreadableFile() const { return keptFile; }
  // The first free "<file>.unreadable", "<file>.unreadable-2", ... next to `file`.
  static std::filesystem::path UnreadableNameFor(const std::filesystem::path& file);

 private:
  void Load();

  SaveLoadSystem* saveLoadSystem;
  FileDataService* fileDataService;
  std::filesystem::path keptFile;
};

}  // namespace game
