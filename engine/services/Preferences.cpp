/*
 * Keeps typed settings in an in-memory map and converts the whole map to and from one JSON file.
 * Both constructors end in Reload, so the map reflects the file before the first getter runs.
 * After that the getters and setters touch only the map, and Save is the one path back to disk.
 * Save writes each value as an object with a single member named after its type, and Reload
 * accepts a value only when it fits that shape and the type's range.
 */
#include "engine/services/Preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Files.h"

namespace engine {
namespace {

using Json = engine::Json;

// JSON has no NaN or infinities; they are kept as these words.
Json FloatToJson(float value) {
  // Written as numbers, these values would come out of dump as null, which FloatFromJson refuses.
  // The words must stay the same as the ones compared there.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
  // Widening to double is exact, so the same float comes back on load, though 0.1f shows in the
  // file as 0.10000000149011612.
  return static_cast<double>(value);
}

// Writes `out` only when it returns true. Whole JSON numbers are accepted too, so {"float": 2}
// loads as 2.0f.
bool FloatFromJson(const Json& json, float& out) {
  if (json.is_number()) {
    // A finite double past the float range has no float form (and converting it would be undefined).
    const double value = json.get<double>();
    // 1e39 is above the float maximum of about 3.4e38 and is refused, while 1e-60 passes and
    // rounds to zero.
    if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(value);
    return true;
  }
  if (!json.is_string()) return false;
  const std::string& word = json.get_ref<const std::string&>();
  if (word == "NaN")
    out = std::numeric_limits<float>::quiet_NaN();
  else if (word == "Infinity")
    out = std::numeric_limits<float>::infinity();
  else if (word == "-Infinity")
    out = -std::numeric_limits<float>::infinity();
  else
    return false;
  return true;
}

}  // namespace

Preferences::Preferences(const DataDirectory& directory) : Preferences(directory.PathFor(kFileName)) {}

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Reload(); }

// Ignores the stored type: a key holding a string counts as present even though GetInt gives the
// default for it.
bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null for another alternative, and nothing is converted: after SetFloat("x",
  // 2.0f), GetInt("x", 7) gives 7.
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

// The setters replace the old value whatever its type was, so SetInt on a key that held a string
// leaves an int.
void Preferences::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }
void Preferences::SetFloat(std::string_view key, float value) { values_.insert_or_assign(std::string(key), value); }
void Preferences::SetString(std::string_view key, std::string value) {
  values_.insert_or_assign(std::string(key), std::move(value));
}

void Preferences::DeleteKey(std::string_view key) {
  // The map's transparent comparator lets find take the string_view as it is; erasing by key would
  // need a std::string before C++23.
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void Preferences::DeleteAll() { values_.clear(); }

// {"key": {"int": 30}, "other": {"float": 0.5}, "name": {"string": "x"}}: the type travels with the value, so
// an integer stays an integer and a float that happens to be whole stays a float.
void Preferences::Save() const {
  // Made an object explicitly: a default Json is null, and an empty map saved as null would be
  // rejected by Reload.
  Json root = Json::object();
  for (const auto& [key, value] : values_) {
    Json entry = Json::object();
    if (const int* i = std::get_if<int>(&value))
      entry["int"] = *i;
    else if (const float* f = std::get_if<float>(&value))
      entry["float"] = FloatToJson(*f);
    else
      entry["string"] = std::get<std::string>(value);
    root[key] = std::move(entry);
  }
  // With the replace handler, bytes that are not valid UTF-8 become U+FFFD instead of making dump
  // throw, so such a string does not read back byte for byte.
  Files::WriteAllText(file_, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
  // Reached only when the write did not throw.
  Files::RemoveStaleTemporaries(file_);
}

void Preferences::Reload() {
  // Cleared before anything can fail, so each early return below leaves an empty map and no older
  // values.
  values_.clear();
  if (!Files::Exists(file_)) return;
  Json root;
  try {
    root = ParseJsonText(Files::ReadAllText(file_));
  } catch (const std::exception& e) {
    // JsonTextError (not JSON, too deep, a number past the double range) or FileError.
    Log::Warning("Preferences: cannot read '{}', starting empty: {}", file_.string(), e.what());
    return;
  }
  if (!root.is_object()) {
    Log::Warning("Preferences: '{}' does not hold an object, starting empty", file_.string());
    return;
  }
  // The file is good, so what writes cut short by a crash left beside it can go.
  Files::RemoveStaleTemporaries(file_);
  for (const auto& [key, entry] : root.items()) {
    // Exactly one member is required, since {"int": 1, "float": 2} would leave the type open.
    bool ok = entry.is_object() && entry.size() == 1;
    if (ok && entry.contains("int")) {
      const Json& v = entry.at("int");
      constexpr auto kMax = static_cast<std::int64_t>(std::numeric_limits<int>::max());
      constexpr auto kMin = static_cast<std::int64_t>(std::numeric_limits<int>::min());
      // The parser keeps non-negative integers as unsigned, so they are compared as unsigned
      // first. Read as int64, 18446744073709551615 would turn into -1 and pass the range check.
      if (v.is_number_unsigned())
        ok = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
      else
        ok = v.is_number_integer() && v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax;
      if (ok) values_.insert_or_assign(key, static_cast<int>(v.get<std::int64_t>()));
    } else if (ok && entry.contains("float")) {
      float f = 0.0f;
      ok = FloatFromJson(entry.at("float"), f);
      if (ok) values_.insert_or_assign(key, f);
    } else if (ok && entry.contains("string")) {
      ok = entry.at("string").is_string();
      if (ok) values_.insert_or_assign(key, entry.at("string").get<std::string>());
    } else {
      ok = false;
    }
    if (!ok) Log::Warning("Preferences: skipping malformed entry '{}' in '{}'", key, file_.string());
  }
}

}  // namespace engine
