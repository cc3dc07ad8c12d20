/*
 * Loads data assets from JSON under a content root and keeps one instance per normalized path.
 * Load, LoadReference and LoadFromJson all end in LoadNormalized, which creates the object by its
 * "$type", puts it in the table and then reads its fields, whose references come back through
 * LoadReference. The nested calls share two pieces of state: loading_, the paths added since the
 * outermost load began, and nesting_, the depth of the reference chain. Bad content is reported as
 * a ContentError naming the file and, where known, the field.
 */
#include "engine/assets/AssetDatabase.h"

#include <fstream>
#include <sstream>

#include "engine/assets/DatabaseContentContext.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/JsonWriter.h"

namespace engine {

namespace {

constexpr std::string_view kSettingsPath = "settings/project";

// Sets the database's nesting for one load and puts it back afterwards, also when the load throws.
class NestingScope {
 public:
  // saved_ takes the old value before the body overwrites it, so nested scopes unwind step by
  // step, for example from 2 to 1 to 0.
  NestingScope(int& nesting, int value) : nesting_(nesting), saved_(nesting) { nesting_ = value; }
  ~NestingScope() { nesting_ = saved_; }
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;

 private:
  int& nesting_;
  int saved_;
};

std::string ReadText(const std::filesystem::path& root, const std::string& file) {
  const std::filesystem::path location = root / file;
  std::error_code error;
  // With an error code, status reports failure through its result instead of throwing. A failure
  // other than a missing file falls through to the last check, which adds the system's message.
  const auto type = std::filesystem::status(location, error).type();
  if (type == std::filesystem::file_type::not_found)
    throw ContentError(file, "", "no such file under " + root.string());
  if (type == std::filesystem::file_type::directory) throw ContentError(file, "", "is a directory, not a content file");
  if (type != std::filesystem::file_type::regular) {
    throw ContentError(file, "", error ? "cannot be read: " + error.message() : std::string("is not a regular file"));
  }
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream in(location, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // Tests the file stream, not the string stream: inserting an empty file sets the fail bit on
  // text alone. An empty file therefore returns "" and is left for the JSON parser to judge.
  if (!in || in.bad()) throw ContentError(file, "", "cannot be read");
  return std::move(text).str();
}

}  // namespace

// Context of a data asset's fields: asset references resolve through the database; there is no object tree.
class AssetDatabase::LoadContext final : public DatabaseContentContext, public IContentWriteContext {
 public:
  using DatabaseContentContext::DatabaseContentContext;

  const std::string& file() const override { return DatabaseContentContext::file(); }
  const TypeRegistry& types() const override { return DatabaseContentContext::types(); }
  GameObject& FindObject(std::string_view, const std::string& fieldPath) override {
    throw ContentError(file(), fieldPath, "object references (\"$ref\") belong in templates and scenes");
  }
  std::optional<std::string> PathOf(const GameObject&) const override { return std::nullopt; }
};

AssetDatabase::AssetDatabase(std::filesystem::path contentRoot, Setup setup)
    : root_(std::move(contentRoot)), setUpWorld_(std::move(setup.setUpWorld)) {
  if (setup.registerTypes) setup.registerTypes(types_);
}

AssetDatabase::~AssetDatabase() {
  // Objects of the validation world may refer to assets: it goes first.
  validationWorld_.reset();
}

// Turns the spellings of a path into one table key: "@ui/main.json", "ui/main.json" and "@ui/main"
// all become "ui/main". At most one '@' and one extension are removed, and a path that is just
// ".json" stays as it is.
std::string AssetDatabase::NormalizePath(std::string_view path) {
  if (!path.empty() && path.front() == '@') path.remove_prefix(1);
  constexpr std::string_view extension = ".json";
  if (path.size() > extension.size() && path.substr(path.size() - extension.size()) == extension) {
    path.remove_suffix(extension.size());
  }
  return std::string(path);
}

// The name used both to open the file and in error messages. An asset without a path gets a
// placeholder, so messages about it still have something to show.
std::string AssetDatabase::FileName(std::string_view normalizedPath) {
  if (normalizedPath.empty()) return "<made in code>";
  return std::string(normalizedPath) + ".json";
}

// Returns the end of an error sentence, or an empty string when the path is fine. Callers put
// their own words in front, as in "the path " + problem.
std::string AssetDatabase::PathProblem(std::string_view normalizedPath) {
  if (normalizedPath.empty()) return "is empty";
  if (normalizedPath.front() == '/') return "leaves the content root";
  std::size_t start = 0;
  // The bound is inclusive so that a trailing slash is caught: for "maps/" the second round starts
  // at 5, the size, and finds an empty segment. Without a further '/', find gives npos, which min
  // cuts to the size.
  while (start <= normalizedPath.size()) {
    const std::size_t end = std::min(normalizedPath.find('/', start), normalizedPath.size());
    const std::string_view segment = normalizedPath.substr(start, end - start);
    if (segment == "..") return "leaves the content root";
    // The length 3 is given explicitly because the set contains a NUL, where a plain literal would
    // end.
    if (segment.empty() || segment == "." ||
        segment.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos) {
      return "is not a content path (relative, '/' between plain names)";
    }
    start = end + 1;
  }
  return {};
}

// Looks in the table only; an asset that is on disk but not loaded gives nullptr.
Asset* AssetDatabase::Find(std::string_view path) const {
  auto it = assets_.find(NormalizePath(path));
  return it == assets_.end() ? nullptr : it->second.get();
}

bool AssetDatabase::Exists(std::string_view path) const {
  const std::string normalized = NormalizePath(path);
  if (assets_.contains(normalized)) return true;
  std::error_code error;
  // The path check comes first, so a path such as "../x" is refused before the disk is asked. A
  // file system error counts as not existing.
  return PathProblem(normalized).empty() && std::filesystem::is_regular_file(root_ / FileName(normalized), error);
}

Asset& AssetDatabase::Load(std::string_view path) {
  const std::string normalized = NormalizePath(path);
  // An asset already in the table is returned even if its path could not name a content file,
  // since no file is needed for it.
  if (const std::string problem = PathProblem(normalized); !problem.empty() && !assets_.contains(normalized)) {
    throw ContentError(FileName(normalized), "", "the path " + problem);
  }
  return LoadNormalized(normalized, nullptr);
}

Asset& AssetDatabase::LoadReference(std::string_view path, const std::string& fromFile, const std::string& fieldPath) {
  // Counts as one level below the load now running.
  return LoadReference(path, fromFile, FieldPath(fieldPath), nesting_ + 1);
}

Asset& AssetDatabase::LoadReference(std::string_view path, const std::string& fromFile, const FieldPath& fieldPath,
                                    int nesting) {
  const std::string normalized = NormalizePath(path);
  // Checked before everything else: a loaded asset needs no file and adds no depth, and a
  // reference back into a cycle ends here.
  if (auto it = assets_.find(normalized); it != assets_.end()) return *it->second;
  if (const std::string problem = PathProblem(normalized); !problem.empty()) {
    throw ContentError(fromFile, fieldPath.str(), "reference \"@" + normalized + "\" " + problem);
  }
  // Each asset in a chain of references is loaded inside the previous one's call, so a long chain
  // would use up the stack. The limit turns that into an error at the field that goes too deep.
  if (nesting > kMaxJsonDepth) {
    throw ContentError(
        fromFile, fieldPath.str(),
        "references nest deeper than " + std::to_string(kMaxJsonDepth) + " levels at \"@" + normalized + "\"");
  }
  // Checked here rather than left to ReadText, so that the error names the referring file and
  // field instead of the missing file.
  if (!Exists(normalized)) {
    throw ContentError(fromFile, fieldPath.str(),
                       "dangling reference \"@" + normalized + "\": there is no " + FileName(normalized));
  }
  // Must be set before the load, because LoadNormalized passes nesting_ to the context it creates;
  // references in that asset's fields count from there.
  NestingScope scope(nesting_, nesting);
  return LoadNormalized(normalized, nullptr);
}

Asset& AssetDatabase::LoadFromJson(std::string_view path, const Json& json) {
  const std::string normalized = NormalizePath(path);
  REDOUBT_ASSERT(!normalized.empty() && !assets_.contains(normalized),
                 "LoadFromJson: the path \"" + normalized + "\" is empty or in use");
  return LoadNormalized(normalized, &json);
}

Asset& AssetDatabase::Adopt(const std::string& path, std::unique_ptr<Asset> asset) {
  // Assets made in code are added by tools and tests while they set up: a clash is a bug in that code.
  REDOUBT_ASSERT(asset != nullptr, "AssetDatabase::Add: no asset");
  // The path is used as the key unchanged, so it has to be in normalized form already: Find looks
  // up normalized keys.
  REDOUBT_ASSERT(!path.empty() && !assets_.contains(path),
                 "AssetDatabase::Add: the path \"" + path + "\" is empty or in use");
  asset->assetPath_ = path;
  // A name set by the code that made the asset is kept; otherwise it is the last path segment,
  // "main" for "ui/main".
  if (asset->name_.empty()) asset->name_ = std::filesystem::path(path).filename().string();
  asset->database_ = this;
  // Taken before the pointer is moved into the table. The object itself does not move, so the
  // reference stays valid.
  Asset& ref = *asset;
  assets_.emplace(path, std::move(asset));
  return ref;
}

// With json null the text is read from disk; otherwise the given value is used and no file is
// opened. A path already in the table returns its asset and ignores json.
Asset& AssetDatabase::LoadNormalized(const std::string& path, const Json* json) {
  if (auto it = assets_.find(path); it != assets_.end()) return *it->second;
  const std::string file = FileName(path);
  if (path.empty()) throw ContentError(file, "", "an asset path is empty");

  // A load and the loads it triggers succeed or fail together: on failure every asset they added goes.
  const bool outermost = loading_.empty();
  try {
    // Declared outside the branch because json may point to it until the fields have been read.
    Json parsed;
    if (json == nullptr) {
      const std::string text = ReadText(root_, file);
      try {
        parsed = ParseJsonText(text);
      } catch (const JsonTextError& e) {
        throw ContentError(file, "", std::string("invalid JSON: ") + e.what());
      }
      json = &parsed;
    }
    LoadContext context(*this, file, nesting_);
    if (!json->is_object()) JsonReader::Expected(context, "", "an object with a \"$type\"", *json);
    auto type = json->find("$type");
    if (type == json->end() || !type->is_string())
      throw ContentError(file, "$type", "missing: an asset names its type");
    const TypeInfo* info = types_.Find(type->get<std::string>());
    if (info == nullptr) throw ContentError(file, "$type", "unknown type " + type->get<std::string>());
    // The registry holds other kinds of type too, and only assets can be created and owned here.
    if (info->kind() != TypeKind::Asset) throw ContentError(file, "$type", info->name() + " is not a data asset");
    std::unique_ptr<Asset> made = info->CreateAsset();
    if (!made) throw ContentError(file, "$type", info->name() + " cannot be created");
    made->assetPath_ = path;
    made->name_ = std::filesystem::path(path).filename().string();
    made->database_ = this;
    Asset& asset = *made;
    // In the table before its fields are read, so references back to it (cycles) find it.
    assets_.emplace(path, std::move(made));
    loading_.push_back(path);
    JsonReader reader(context, *json, "");
    info->Read(asset, reader);
    reader.Finish();
    // Runs inside the try, so a hook that throws undoes the load as well. In a cycle from A to B
    // and back, B's hook runs while A's fields are still being read.
    asset.OnAfterLoad();
    if (outermost) loading_.clear();
    return asset;
  } catch (...) {
    // Inner loads just rethrow. If A loads B and B loads C, a failure in C passes through B and
    // reaches A, which erases C, B and A, so no asset keeps a reference to one that was removed.
    if (outermost) {
      for (auto it = loading_.rbegin(); it != loading_.rend(); ++it) assets_.erase(*it);
      loading_.clear();
    }
    throw;
  }
}

const ProjectSettings& AssetDatabase::settings() {
  std::error_code error;
  const auto type = std::filesystem::status(root_ / FileName(kSettingsPath), error).type();
  // Only a missing file means "use the defaults"; anything else in its place fails like a bad file.
  if (type == std::filesystem::file_type::not_found && !assets_.contains(std::string(kSettingsPath))) {
    // Kept outside the table, so a settings file that appears later is still picked up by the next
    // call.
    if (!defaultSettings_) defaultSettings_ = std::make_unique<ProjectSettings>();
    return *defaultSettings_;
  }
  return Load<ProjectSettings>(kSettingsPath);
}

// Produces the form LoadNormalized reads: an object with "$type" beside the fields. The type is
// looked up by the asset's dynamic type, so a base reference saves the full object.
Json AssetDatabase::Save(const Asset& asset) const {
  const TypeInfo* info = types_.FindDynamic(asset);
  if (info == nullptr) {
    throw ContentError(FileName(asset.assetPath()), "", DemangledName(typeid(asset)) + " is not a registered type");
  }
  // The context takes a mutable database because loading shares it, hence the cast in this const
  // method.
  LoadContext context(const_cast<AssetDatabase&>(*this), FileName(asset.assetPath()), 0);
  JsonWriter writer(context, "");
  info->Write(asset, writer);
  Json out = Json::object();
  out["$type"] = info->name();
  for (auto& [key, value] : writer.object().items()) out[key] = value;
  return out;
}

// Built on first use and then shared by later calls, so objects left in it by one caller are there
// for the next.
World& AssetDatabase::ValidationWorld() {
  if (!validationWorld_) {
    validationWorld_ = std::make_unique<World>();
    if (setUpWorld_) setUpWorld_(*validationWorld_);
  }
  return *validationWorld_;
}

}  // namespace engine
