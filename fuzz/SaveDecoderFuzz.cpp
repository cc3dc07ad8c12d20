// The save decoder on any file bytes: read as a device reads its file, as the editor reads it, and (so the
// fuzzer's JSON reaches the record reader behind the obfuscation) as a device file holding the bytes as text.
// Errors the file service documents are expected; anything else is a finding. A record that loads must
// also write and read back to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/LogCapture.h"
#include "engine/reflect/JsonText.h"
#include "fuzz/FuzzScratch.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/InvalidDataException.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/RecordReadException.h"
#include "game/SaveSystem/SaveSystemSettings.h"

namespace {

using game::FileDataService;
using game::GameData;

constexpr std::string_view kName = "FuzzData";

void Fail(const char* what, const std::string& first, const std::string& second) {
  std::fprintf(stderr, "save decoder: %s\n--- first\n%s\n--- second\n%s\n", what, first.c_str(), second.c_str());
  std::abort();
}

void CheckRoundTrip(const game::JSonSerializer& serializer, const FileDataService& device, const GameData& data) {
  const std::string text = serializer.Serialize(data);
  const std::string again = serializer.Serialize(serializer.Deserialize<GameData>(text));
  if (again != text) Fail("a loaded record does not read back to itself", text, again);
  const std::string decrypted = device.DecryptData(device.EncryptData(text));
  if (decrypted != text) Fail("the device encoding does not read back", text, decrypted);
}

void Decode(const engine::fuzzing::FuzzScratch& scratch, const game::JSonSerializer& serializer,
            FileDataService& service, const FileDataService& device, std::string_view fileBytes) {
  scratch.Write(std::string(kName) + std::string(FileDataService::fileExtension), fileBytes);
  std::shared_ptr<GameData> data;
  try {
    data = service.Load(std::string(kName));
  } catch (const game::InvalidDataException&) {
    return;
  } catch (const game::RecordReadException&) {
    return;
  } catch (const engine::JsonTextError&) {
    return;
  } catch (const engine::Json::parse_error&) {
    // What JSonSerializer::ReadText documents for text that is not JSON.
    return;
  }
  CheckRoundTrip(serializer, device, *data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Made once per process: libFuzzer's entry point has nowhere else to keep it.
  static const engine::fuzzing::FuzzScratch scratch;
  const std::string_view bytes = engine::fuzzing::FuzzScratch::Bytes(data, size);
  // Every refused file is logged; thousands of lines a second would only slow the fuzzer down.
  engine::LogCapture quiet;
  game::JSonSerializer serializer;
  const game::SaveSystemSettings settings;
  FileDataService device(serializer, scratch.path(), settings);
  FileDataService editor(serializer, scratch.path(), settings, true);
  Decode(scratch, serializer, device, device, bytes);
  Decode(scratch, serializer, editor, device, bytes);
  Decode(scratch, serializer, device, device, device.EncryptData(std::string(bytes)));
  return 0;
}
