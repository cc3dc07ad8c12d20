/*
 * Stores and retrieves the save record as a file, checking the name and what lies at the path
 * before touching it. Saving runs from record to JSON text, then outside the editor through XOR
 * and Base64, and ends in the file write. Loading goes the other way, choosing between plain JSON
 * and the device form by the editor flag and the first character. Errors in the content are
 * rethrown with the file's path added.
 */
#include "game/SaveSystem/FileDataService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/reflect/ContentError.h"
#include "engine/services/FileError.h"
#include "engine/services/Files.h"
#include "game/SaveSystem/Base64.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/InvalidDataException.h"
#include "game/SaveSystem/RecordReadException.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "game/SaveSystem/Utf8.h"

namespace game {
namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  // Only a view: the text must outlive the returned span.
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string ReadText(const std::filesystem::path& path) {
  std::string text = engine::Files::ReadAllText(path);
  // A byte-order mark is not part of the text.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace

FileDataService::FileDataService(ISerializer& serializer, std::filesystem::path dataPath,
                                 const SaveSystemSettings& settings, bool runsInEditor)
    : serializer(&serializer),
      dataPath(std::move(dataPath)),
      encryptionKey(settings.obfuscationKey),
      runsInEditor(runsInEditor) {
  // SimpleEncrypt advances by the key's length, so an empty key would give it a step of zero.
  // Refusing it here reports the problem when the service is built, not at the first save.
  if (encryptionKey.empty()) {
    throw engine::ContentError(engine::AssetDatabase::FileName(settings.assetPath()), "obfuscationKey",
                               "the save obfuscation key must not be empty");
  }
}

std::filesystem::path FileDataService::GetPathToFile(const std::string& fileName) const {
  // The explicit length 4 keeps the NUL in the set; built from the bare literal, the view would
  // end before it.
  if (fileName.empty() || fileName.find_first_of(std::string_view("/\\:\0", 4)) != std::string::npos) {
    throw std::invalid_argument(fmt::format("Not a save name: \"{}\"", fileName));
  }
  return dataPath / (fileName + std::string(fileExtension));
}

void FileDataService::Save(const GameData& data) {
  if (!data.Name) throw std::invalid_argument("A save needs a name");
  const std::filesystem::path path = GetPathToFile(*data.Name);
  // Called for its exceptions alone; a missing file or directory is fine when saving.
  CheckedKindOf(path);
  // The full text is ready before the file is touched, so a failure in serializing or encoding
  // leaves the previous save alone.
  std::string text = serializer->Serialize(data);
  if (ShouldEncrypt()) text = EncryptData(text);
  engine::Files::WriteAllText(path, text);
  engine::Files::RemoveStaleTemporaries(path);
}

std::shared_ptr<GameData> FileDataService::Load(const std::string& name) {
  const std::filesystem::path path = GetPathToFile(name);
  std::shared_ptr<GameData> data;
  // A missing data directory also counts as missing, so a first start gets a fresh record and no
  // error.
  if (CheckedKindOf(path) == engine::FileKind::kMissing) {
    data = std::make_shared<GameData>();
  } else {
    // Read outside the try block: a read error does not pass through the handlers below, which add
    // the path to errors in the content.
    const std::string text = ReadText(path);
    try {
      data = std::make_shared<GameData>(ReadRecord(text));
    } catch (const RecordReadException& e) {
      // ReadRecord sees only text, so the path is added here, while the member path and problem
      // are carried over.
      throw RecordReadException(path, e);
    } catch (const InvalidDataException& e) {
      throw InvalidDataException(e, path);
    }
    // The file is good, so what earlier interrupted writes left beside it can go.
    engine::Files::RemoveStaleTemporaries(path);
  }
  // The file's own Name never decides where this record is written or deleted later.
  data->Name = name;
  return data;
}

GameData FileDataService::ReadRecord(const std::string& text) const {
  // Inside the editor a record is plain JSON, an object, so it starts with '{', which Base64 never holds:
  // anything else is a file written on a device.
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  // The npos test has to precede the indexing: empty or all-blank text has no first character and
  // goes on to DecryptData.
  if (!ShouldEncrypt() && start != std::string::npos && text[start] == '{') {
    return serializer->Deserialize<GameData>(text);
  }
  return serializer->Deserialize<GameData>(DecryptData(text));
}

engine::FileKind FileDataService::CheckedKindOf(const std::filesystem::path& path) const {
  const engine::FileKind directory = engine::Files::KindOf(dataPath);
  // Without the directory there can be no file in it, so the path itself need not be examined.
  if (directory == engine::FileKind::kMissing) return directory;
  if (directory != engine::FileKind::kDirectory) {
    throw engine::FileError(dataPath, "the data directory is not a directory");
  }
  const engine::FileKind kind = engine::Files::KindOf(path);
  // What passes is either missing or a regular file, so callers only have to tell those two apart.
  if (kind == engine::FileKind::kDirectory || kind == engine::FileKind::kOther) {
    throw engine::FileError(path, "not a regular file");
  }
  return kind;
}

void FileDataService::Delete(const std::string& name) {
  const std::filesystem::path path = GetPathToFile(name);
  engine::Files::Delete(path);
}

std::string FileDataService::EncryptData(const std::string& data) const {
  try {
    return Base64::Encode(SimpleEncrypt(BytesOf(data), encryptionKey));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to encrypt save data: ") + e.what());
    // Rethrows the same exception with its type intact, so Save stops before writing.
    throw;
  }
}

std::string FileDataService::DecryptData(const std::string& encryptedData) const {
  try {
    // Undoes EncryptData in reverse order: Base64 first, then the XOR, then bytes to text.
    return Utf8::DecodeLossy(SimpleDecrypt(Base64::Decode(encryptedData), encryptionKey));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to decrypt save data: ") + e.what());
  }
  try {
    return Utf8::DecodeLossy(Base64::Decode(encryptedData));
  } catch (const std::exception&) {
    engine::Log::Error("Save data appears to be corrupted");
    // Carries no path, as none is known here; Load catches it and adds the file.
    throw InvalidDataException("Save data is corrupted and cannot be loaded");
  }
}

std::vector<std::uint8_t> FileDataService::SimpleEncrypt(std::span<const std::uint8_t> data, std::string_view key) {
  REDOUBT_ASSERT(!key.empty(), "The obfuscation key is empty");
  const std::span<const std::uint8_t> keyBytes = BytesOf(key);
  std::vector<std::uint8_t> result(data.size());
  // One key length at a time, so the inner loop runs without a division and vectorises.
  for (std::size_t start = 0; start < data.size(); start += keyBytes.size()) {
    // The last block may be shorter than the key: in that example it has 2 bytes.
    const std::size_t length = std::min(keyBytes.size(), data.size() - start);
    const std::uint8_t* in = data.data() + start;
    std::uint8_t* out = result.data() + start;
    for (std::size_t j = 0; j < length; ++j) out[j] = static_cast<std::uint8_t>(in[j] ^ keyBytes[j]);
  }
  return result;
}

std::vector<std::uint8_t> FileDataService::SimpleDecrypt(std::span<const std::uint8_t> encryptedData,
                                                         std::string_view key) {
  // XOR with the same byte twice restores the value: 0x7B ^ 0x41 is 0x3A, and 0x3A ^ 0x41 is 0x7B
  // again.
  return SimpleEncrypt(encryptedData, key);
}

}  // namespace game
