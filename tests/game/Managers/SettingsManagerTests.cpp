/*
 * Checks how frame rate and volume travel between the preferences file, the settings manager and
 * the live engine. Make opens the preferences and injects them with the application into a new
 * manager, so a test that needs stored values or a blocked path must prepare the disk before
 * calling it. Results are read from the engine for what applies, and from a second Preferences
 * object for what reached the disk.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/services/Preferences.h"
#include "game/Managers/SettingsManager.h"
#include "tests/support/TempDirectory.h"

namespace game {
namespace {

class SettingsManagerTest : public ::testing::Test {
 protected:
  // Declared first so that it is destroyed last, after the preferences and the world that work on
  // its files.
  engine::testing::TempDirectory data;
  engine::EngineWorld world;
  std::unique_ptr<engine::Preferences> prefs;
  SettingsManager* settings = nullptr;

  void Make() {
    prefs = std::make_unique<engine::Preferences>(data / "preferences.json");
    settings = world.CreateGameObject("Settings")->AddComponent<SettingsManager>();
    engine::ContainerBuilder builder(world);
    builder.RegisterInstance(*prefs);
    builder.RegisterInstance(world.Subsystem<engine::Application>());
    // The container is not kept; the registered preferences and application belong to the fixture
    // and live on for the manager to use.
    builder.Build()->Inject(*settings);
  }
  engine::Application& app() { return world.Subsystem<engine::Application>(); }
};

TEST_F(SettingsManagerTest, AFreshInstallStartsAtTheDefaultsAndStoresBoth) {
  Make();
  settings->InitializeDefaultSettings();
  EXPECT_EQ(app().targetFrameRate(), 60);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(world), 1.0f);
  engine::Preferences reread(data / "preferences.json");
  EXPECT_EQ(reread.GetInt("TargetFramerate"), 60);
  EXPECT_FLOAT_EQ(reread.GetFloat("TargetVolume"), 1.0f);
}

TEST_F(SettingsManagerTest, StoredValuesAreAppliedAndShown) {
  {
    engine::Preferences stored(data / "preferences.json");
    stored.SetInt("TargetFramerate", 30);
    stored.SetFloat("TargetVolume", 0.25f);
    stored.Save();
  }
  Make();
  settings->InitializeDefaultSettings();
  EXPECT_EQ(app().targetFrameRate(), 30);
  EXPECT_EQ(settings->GetTargetFramerate(), 30);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(world), 0.25f);
}

TEST_F(SettingsManagerTest, WithoutStoredKeysTheEngineValuesAreShown) {
  Make();
  engine::AudioListener::SetVolume(world, 0.4f);
  app().SetTargetFrameRate(90);
  // InitializeDefaultSettings is not called here, so no defaults of 60 and 1.0 are written and the
  // getters fall back to what the engine holds.
  EXPECT_FLOAT_EQ(settings->GetTargetVolume(), 0.4f);
  EXPECT_EQ(settings->GetTargetFramerate(), 90);
  // The second argument decides about storing: with false the key stays absent, with true the
  // value 45 is on disk at once.
  settings->SetTargetVolume(0.7f, false);
  EXPECT_FALSE(prefs->HasKey("TargetVolume"));
  settings->SetTargetFramerate(45, true);
  EXPECT_EQ(engine::Preferences(data / "preferences.json").GetInt("TargetFramerate"), 45);
  // Moves the engine away from the stored value, so that the 45 seen after ApplySettings can only
  // have come from the settings.
  app().SetTargetFrameRate(10);
  settings->ApplySettings();
  EXPECT_EQ(app().targetFrameRate(), 45);
}

// Start-up stores the settings; where that cannot be done they still apply, with one error line per write.
TEST_F(SettingsManagerTest, SettingsThatCannotBeStoredStillApplyAndEachWriteLogsItsFailure) {
  // A directory with content stands where the file belongs, so the final rename onto that path
  // fails. The same error is expected twice, once for the frame rate and once for the volume.
  std::filesystem::create_directories(data / "preferences.json" / "in the way");
  Make();
  engine::LogCapture log;
  settings->InitializeDefaultSettings();
  EXPECT_EQ(app().targetFrameRate(), 60);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(world), 1.0f);
  const std::string error =
      "The settings could not be saved: " + (data / "preferences.json").string() + ": rename failed: Is a directory";
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{error, error}));
  EXPECT_TRUE(std::filesystem::is_directory(data / "preferences.json" / "in the way"));
}

}  // namespace
}  // namespace game
