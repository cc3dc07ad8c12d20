// The content reader on any file: the bytes are one content file under a content root that also holds the test
// fixtures' content, so references in the input ("@game/stats/knight", "@templates/sentry") resolve to real
// files. ContentError and JsonTextError are the reader's documented failures; anything else is a finding.
#include <cstdint>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/JsonText.h"
#include "fuzz/FuzzScratch.h"
#include "game/GameModule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Made once per process: libFuzzer's entry point has nowhere else to keep it.
  static const engine::fuzzing::FuzzScratch root{std::filesystem::path(REDOUBT_FIXTURES_DIR)};
  root.Write("fuzz/input.json", engine::fuzzing::FuzzScratch::Bytes(data, size));
  engine::LogCapture quiet;
  // A fresh database each time: each path loads once per database.
  engine::AssetDatabase database(root.path(), game::GameContent());
  try {
    database.Load("@fuzz/input");
  } catch (const engine::ContentError&) {
  } catch (const engine::JsonTextError&) {}
  return 0;
}
