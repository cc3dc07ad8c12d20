#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Files.h"
#include "game/SaveSystem/IDataService.h"
#include "game/SaveSystem/ISerializer.h"

namespace game {

class GameData;
class SaveSystemSettings;

// Keeps the save record as "<name>.save" in the data directory. On a device the JSON text is obfuscated:
// its UTF-8 bytes are XOR-ed with the repeating key and written as Base64. Inside the editor the file is
// plain JSON, and device files read there too.
//
// The file's name is only ever the name asked for: a loaded record is renamed to the name it was loaded
// under, and a name that is not a plain file name (a path separator, say) is refused, so nothing in a file
// can move saves or deletions elsewhere. Writes are atomic: a failed write leaves the previous file, and the
// temporary files that writes cut short by a crash leave are removed by the next save, or by the next load
// once the file read well. A save path that is not a regular file (a directory), or a data directory that is
// not a directory, is an engine::FileError for Load and Save alike, and nothing there is replaced.
class FileDataService : public IDataService {
 public:
  // `dataPath` is the persistent data directory; the serializer must outlive the service. An empty key is
  // an engine::ContentError naming the settings' file and "obfuscationKey".
  FileDataService(ISerializer& serializer, std::filesystem::path dataPath, const SaveSystemSettings& settings,
                  bool runsInEditor = false);
  FileDataService(ISerializer& serializer, const engine::DataDirectory& dataDirectory,
                  const SaveSystemSettings& settings, bool runsInEditor = false)
      : FileDataService(serializer, dataDirectory.root(), settings, runsInEditor) {}

  // Errors of encoding and of writing reach the caller, and the previous file stays as it was.
  void Save(const GameData& data) override;
  // Every failure names the file: engine::FileError when it cannot be read, InvalidDataException when a
  // device file is not Base64 (after the logged lines DecryptData documents), and RecordReadException with
  // the file and member path when its text is not JSON or not a record. Inside the editor a file starting
  // with '{' is plain JSON and its errors are its own; anything else is read as a device file.
  std::shared_ptr<GameData> Load(const std::string& name) override;
  void Delete(const std::string& name) override;

  // dataPath / (fileName + fileExtension). Throws std::invalid_argument for a name that is empty or holds a
  // path separator, a drive colon or a NUL.
  std::filesystem::path GetPathToFile(const std::string& fileName) const;
  // False only inside the editor.
  bool ShouldEncrypt() const { return !runsInEditor; }

  // Base64 of the key-XOR-ed bytes. An error is logged and reaches the caller: it never falls back to a
  // form the loader cannot read.
  std::string EncryptData(const std::string& data) const;
  // Base64-decodes, XORs with the key and decodes as UTF-8 (ill-formed sequences become U+FFFD). When that
  // fails, logs it and tries the Base64 decoding without XOR; when that fails too, logs that the data is
  // corrupted and throws InvalidDataException.
  std::string DecryptData(const std::string& encryptedData) const;

  // c[i] = b[i] XOR k[i mod m] over the UTF-8 bytes k of the key; its own inverse. The key is never empty
  // (the constructor refuses one): an empty key asserts.
  static std::vector<std::uint8_t> SimpleEncrypt(std::span<const std::uint8_t> data, std::string_view key);
  static std::vector<std::uint8_t> SimpleDecrypt(std::span<const std::uint8_t> encryptedData, std::string_view key);

  static constexpr std::string_view fileExtension = ".save";

 private:
  GameData ReadRecord(const std::string& text) const;
  // What the save path names; FileError when it or the data directory is neither missing nor what it should be.
  engine::FileKind CheckedKindOf(const std::filesystem::path& path) const;

  ISerializer* serializer;  // outlives the service (see the constructor)
  std::filesystem::path dataPath;
  std::string encryptionKey;
  bool runsInEditor;
};

}  // namespace game
