#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/Files.h"

#include "game/Loading/ILoadingStep.h"
#include "game/Loading/LoadingSequencePriority.h"

namespace engine {
class Resolver;
}

namespace game {

class FileDataService;
class SaveLoadSystem;

// Loads the save record "PlayerData", so that start-up reaches the menu whatever the data directory holds.
// An unreadable file is kept aside under a name that says so (never deleted, never overwritten); something
// that is not a file (a directory, a pipe, a device) in the save's place is left as it is; either way the
// game goes on with a fresh record. A data directory that cannot be written is logged as an error saying
// that nothing will be saved, and the game goes on with what could be read. Only a file that cannot be kept
// aside, or a failure that has nothing to do with the file, fails the step.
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
  // False, with the error logged, when nothing can be written where the save goes.
  bool CheckDataDirectory() const;
  // What is at `file`; none when that cannot be told (a part of the path is not a directory, say).
  static std::optional<engine::FileKind> KindOf(const std::filesystem::path& file);
  void KeepAside(const std::filesystem::path& file, const std::string& problem);

  SaveLoadSystem* saveLoadSystem;
  FileDataService* fileDataService;
  std::filesystem::path keptFile;
};

}  // namespace game
