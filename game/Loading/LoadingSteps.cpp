/*
 * Implements the start-up steps, which hand results on through shared objects. The launch type set
 * first decides which option the analytics and first-launch steps look up, and the save record put
 * in place by the save step is what the first-launch step inspects. An exception leaving Execute
 * fails the step, and with it the sequence, while an early co_return counts as success. The two
 * scene steps start a load with a callback and then wait for its flag.
 */
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/FileError.h"
#include "engine/services/Files.h"
#include "game/Loading/AnalyticsInitializationStep.h"
#include "game/Loading/FirstTimeLaunchLoadingStep.h"
#include "game/Loading/LaunchOptionsInitializationStep.h"
#include "game/Loading/MainMenuSceneLoadingStep.h"
#include "game/Loading/SaveSystemLoadingStep.h"
#include "game/Loading/SceneLoader.h"
#include "game/Loading/SettingsLoadingStep.h"
#include "game/Managers/LaunchOptions.h"
#include "game/Managers/SceneRegistry.h"
#include "game/Managers/SettingsManager.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/SaveLoadSystem.h"

namespace game {
namespace {

// Waits for a load the scene loader took on. When the loader stops without it (the request was dropped or
// the scene failed to load) the step fails rather than waiting forever.
engine::Routine WaitForLoad(const SceneLoader& loader, const bool& isLoaded, std::string_view scene) {
  // The flag is tested before the loader, so a load that has finished passes even though the
  // loader is idle again. It is a reference because the callback sets it while this routine is
  // suspended.
  while (!isLoaded) {
    if (!loader.IsLoading()) throw std::runtime_error(fmt::format("{} did not load", scene));
    co_await engine::WaitForNextFrame();
  }
}

}  // namespace

LaunchOptionsInitializationStep::LaunchOptionsInitializationStep(engine::Resolver& resolver)
    : launchOptions(&resolver.Resolve<LaunchOptions>()) {}

engine::Routine LaunchOptionsInitializationStep::Execute() {
  launchOptions->launchType = LaunchType::Production;
  co_await engine::WaitForNextFrame();
}

SaveSystemLoadingStep::SaveSystemLoadingStep(engine::Resolver& resolver)
    : saveLoadSystem(&resolver.Resolve<SaveLoadSystem>()), fileDataService(resolver.TryResolve<FileDataService>()) {}

engine::Routine SaveSystemLoadingStep::Execute() {
  // Runs without suspending; whatever Load throws ends this step.
  Load();
  co_await engine::WaitForNextFrame();
}

std::filesystem::path SaveSystemLoadingStep::UnreadableNameFor(const std::filesystem::path& file) {
  std::filesystem::path candidate = file;
  candidate += ".unreadable";
  // Counts from 2 because the plain suffix is the first name: x.unreadable, then x.unreadable-2,
  // then x.unreadable-3, until one is free.
  for (int n = 2; std::filesystem::exists(candidate); ++n) {
    candidate = file;
    candidate += fmt::format(".unreadable-{}", n);
  }
  return candidate;
}

void SaveSystemLoadingStep::Load() {
  // Checked before reading, so a directory problem is logged first; the result only decides below
  // whether a second message is needed.
  const bool writable = CheckDataDirectory();
  try {
    saveLoadSystem->LoadGame(kSaveName);
    return;
  } catch (const std::exception& e) {
    // Without the file service the file cannot be kept aside, and going on would overwrite it later.
    if (fileDataService == nullptr) throw;
    const std::filesystem::path file = fileDataService->GetPathToFile(kSaveName);
    const std::optional<engine::FileKind> kind = KindOf(file);
    // With no file there is nothing to keep aside, so the error is passed on.
    if (kind == engine::FileKind::kMissing) throw;
    // A regular file is renamed. Another kind of entry, or an unknown kind in a writable
    // directory, is only logged. An unknown kind in an unwritable directory adds no message, as
    // CheckDataDirectory has already logged one.
    if (kind == engine::FileKind::kFile) {
      KeepAside(file, e.what());
    } else if (kind || writable) {
      // Saves refuse this path as well, so it stays as it is.
      engine::Log::Error("The save file could not be read ({}); it is left as it is and a fresh save is used",
                         e.what());
    }
  }
  // A fresh record under the same name, as for a missing file.
  saveLoadSystem->GameData = std::make_shared<GameData>();
  saveLoadSystem->GameData->Name = kSaveName;
}

bool SaveSystemLoadingStep::CheckDataDirectory() const {
  if (fileDataService == nullptr) return true;
  try {
    engine::Files::EnsureWritableDirectory(fileDataService->GetPathToFile(kSaveName).parent_path());
    return true;
  } catch (const engine::FileError& e) {
    engine::Log::Error("The data directory cannot be written, so nothing will be saved: {}", e.what());
    return false;
  }
}

// An empty result means the kind could not be determined, which differs from kMissing.
std::optional<engine::FileKind> SaveSystemLoadingStep::KindOf(const std::filesystem::path& file) {
  try {
    return engine::Files::KindOf(file);
  } catch (const engine::FileError&) {
    return std::nullopt;
  }
}

void SaveSystemLoadingStep::KeepAside(const std::filesystem::path& file, const std::string& problem) {
  const std::filesystem::path kept = UnreadableNameFor(file);
  // Throws when the rename fails. The error then leaves Load before the fresh record is created,
  // and keptFile stays unset.
  std::filesystem::rename(file, kept);
  keptFile = kept;
  engine::Log::Error("The save file could not be read ({}); it is kept as {} and a fresh save is used", problem,
                     keptFile.string());
}

AnalyticsInitializationStep::AnalyticsInitializationStep(engine::Resolver& resolver)
    : launchOptions(&resolver.Resolve<LaunchOptions>()), analytics(&resolver.Resolve<engine::AnalyticsClient>()) {}

engine::Routine AnalyticsInitializationStep::Execute() {
  LaunchOption* configuration = nullptr;
  // Without a matching option the property is left unset and the step still succeeds.
  if (launchOptions->TryGetLaunchOption(configuration)) {
    analytics->SetUserProperty(kEnvironmentProperty, configuration->environment);
  }
  co_await engine::WaitForNextFrame();
}

SettingsLoadingStep::SettingsLoadingStep(engine::Resolver& resolver)
    : settingsManager(&resolver.Resolve<SettingsManager>()) {}

engine::Routine SettingsLoadingStep::Execute() {
  settingsManager->InitializeDefaultSettings();
  isLoaded = true;
  // Makes the function a coroutine; it ends without waiting for a frame.
  co_return;
}

MainMenuSceneLoadingStep::MainMenuSceneLoadingStep(engine::Resolver& resolver)
    : sceneLoader(&resolver.Resolve<SceneLoader>()), scenes(&resolver.Resolve<engine::SceneManager>()) {}

engine::Routine MainMenuSceneLoadingStep::Execute() {
  // The callback captures this, so the step must outlive the load.
  sceneLoader->LoadMainMenu([this] {
    // Build index 0 is unloaded only if it is present, and the step does not wait for the
    // unloading to end.
    if (scenes->GetSceneByBuildIndex(0) != nullptr) scenes->UnloadSceneAsync(0);
    isLoaded = true;
  });
  co_await WaitForLoad(*sceneLoader, isLoaded, "The main menu");
}

FirstTimeLaunchLoadingStep::FirstTimeLaunchLoadingStep(engine::Resolver& resolver)
    : sceneLoader(&resolver.Resolve<SceneLoader>()),
      sceneRegistry(&resolver.Resolve<SceneRegistry>()),
      saveLoadSystem(&resolver.Resolve<SaveLoadSystem>()),
      launchOptions(&resolver.Resolve<LaunchOptions>()) {}

engine::Routine FirstTimeLaunchLoadingStep::Execute() {
  LaunchOption* option = nullptr;
  if (!launchOptions->TryGetLaunchOption(option) || !option->forceWorld1OnFirstLaunch) co_return;
  const auto& data = saveLoadSystem->GameData;
  // One cleared level is enough to skip the starter world; the step then ends normally.
  if (!data || !data->clearedLevelIds.empty()) co_return;
  // A save with a recorded tutorial keeps its active run. The reset changes the record in memory
  // and comes before the load is requested.
  if (data->tutorials.empty()) data->ActiveRunData = nullptr;
  GameSceneSO* starter = sceneRegistry->GetWorld1Scene();
  // Tested ahead of the request because WaitForLoad throws when the loader is idle without a
  // result, which would end the start-up. Here a warning is enough and the sequence goes on.
  if (starter == nullptr || !sceneLoader->CanLoadScene()) {
    engine::Log::Warning("The first launch cannot load the starter world");
    co_return;
  }
  sceneLoader->LoadGameplayScene(starter, [this] { isLoaded = true; });
  co_await WaitForLoad(*sceneLoader, isLoaded, "The starter world");
}

}  // namespace game
