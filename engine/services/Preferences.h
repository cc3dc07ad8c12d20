#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class DataDirectory;

// Typed key-value settings kept in one JSON file ("preferences.json" in the data directory). Read once
// when made; changes stay in memory until Save writes the whole file atomically. A value is read with the
// type it was stored with: reading it as another type, or reading a missing key, gives the caller's default.
//
// A missing file is a fresh start. An unreadable or malformed file is logged as a warning and also starts
// empty (the next Save replaces it); one malformed entry is skipped with a warning. The temporary files that
// writes cut short by a crash leave are removed by the next Save, or by the next read once the file is good.
class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  explicit Preferences(const DataDirectory& directory);
  explicit Preferences(std::filesystem::path file);

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every value to the file; FileError when it cannot, with the file on disk unchanged.
  void Save() const;
  // Drops unsaved changes and reads the file again.
  void Reload();

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
