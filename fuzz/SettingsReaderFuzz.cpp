// The project settings reader on any file: the bytes are settings/project.json under a content root holding
// the test fixtures' content (so build scenes can name real scenes), read through AssetDatabase::settings()
// and then used as the app uses them. ContentError and JsonTextError are documented; anything else is a
// finding.
#include <cstdint>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/LogCapture.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/JsonText.h"
#include "fuzz/FuzzScratch.h"
#include "game/GameModule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Made once per process: libFuzzer's entry point has nowhere else to keep it.
  static const engine::fuzzing::FuzzScratch root{std::filesystem::path(REDOUBT_FIXTURES_DIR)};
  root.Write("settings/project.json", engine::fuzzing::FuzzScratch::Bytes(data, size));
  engine::LogCapture quiet;
  engine::AssetDatabase database(root.path(), game::GameContent());
  try {
    const engine::ProjectSettings& settings = database.settings();
    settings.ApplyCollisionMatrix([](int, int, bool) {});
    settings.GetMask(settings.layers);
    for (int i = 0; i < settings.buildSceneCount(); ++i) settings.GetBuildIndex(settings.GetBuildScenePath(i));
    for (const std::string& tag : settings.tags) settings.IsTagDefined(tag);
  } catch (const engine::ContentError&) {
  } catch (const engine::JsonTextError&) {}
  return 0;
}
