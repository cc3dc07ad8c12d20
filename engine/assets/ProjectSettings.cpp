/*
 * Answers lookups on layers, tags and build scenes, and checks the loaded lists for mistakes. The
 * lookups search the public vectors directly, while the collision matrix is derived state that
 * OnAfterLoad builds from ignoredLayerCollisions. Changing that list later leaves the matrix as it
 * was until OnAfterLoad runs again.
 */
#include "engine/assets/ProjectSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/ContentError.h"

namespace engine {

int ProjectSettings::NameToLayer(std::string_view name) const {
  // An empty entry marks an unused layer, so without this check "" would match the first unused
  // slot.
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < layers.size() && i < static_cast<std::size_t>(kLayerCount); ++i) {
    if (layers[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string_view ProjectSettings::LayerToName(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return {};
  return layers[static_cast<std::size_t>(layer)];
}

std::uint32_t ProjectSettings::GetMask(std::initializer_list<std::string_view> layerNames) const {
  std::uint32_t mask = 0;
  for (std::string_view name : layerNames) {
    const int layer = NameToLayer(name);
    // Layers 2 and 4 give 0x14; a name listed twice sets the same bit again.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

std::uint32_t ProjectSettings::GetMask(const std::vector<std::string>& layerNames) const {
  std::uint32_t mask = 0;
  for (const std::string& name : layerNames) {
    const int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

void ProjectSettings::CopyFrom(const ProjectSettings& other) {
  layers = other.layers;
  tags = other.tags;
  ignoredLayerCollisions = other.ignoredLayerCollisions;
  buildScenes = other.buildScenes;
  gravity = other.gravity;
  // Copied along with the list, because nothing here rebuilds it.
  matrix_ = other.matrix_;
}

bool ProjectSettings::IsTagDefined(std::string_view tag) const {
  return tag == kUntagged || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int ProjectSettings::GetBuildIndex(std::string_view scenePath) const {
  // Both sides are normalized, so "@scenes/menu" finds an entry written "scenes/menu.json". If a
  // scene is listed twice, the lower index is returned.
  const std::string wanted = AssetDatabase::NormalizePath(scenePath);
  for (std::size_t i = 0; i < buildScenes.size(); ++i) {
    if (AssetDatabase::NormalizePath(buildScenes[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

std::string ProjectSettings::GetBuildScenePath(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes.size())) return {};
  return AssetDatabase::NormalizePath(buildScenes[static_cast<std::size_t>(buildIndex)]);
}

void ProjectSettings::OnAfterLoad() {
  const std::string file = AssetDatabase::FileName(assetPath());
  // Must come before the duplicate check: NameToLayer stops after 32 entries, so a name at index
  // 32 would be reported as a repeat.
  if (layers.size() > static_cast<std::size_t>(kLayerCount)) {
    throw ContentError(file, "layers", "at most 32 layers, got " + std::to_string(layers.size()));
  }
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].empty()) continue;
    // NameToLayer returns the first match, so a repeat gets a lower index than its own: in
    // ["Default", "Enemy", "Enemy"], index 2 yields 1 and "layers[2]" is reported.
    if (NameToLayer(layers[i]) != static_cast<int>(i)) {
      throw ContentError(file, "layers[" + std::to_string(i) + "]", "layer \"" + layers[i] + "\" is named twice");
    }
  }
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (tags[i].empty() || std::count(tags.begin(), tags.end(), tags[i]) > 1) {
      throw ContentError(file, "tags[" + std::to_string(i) + "]", "tag \"" + tags[i] + "\" is empty or named twice");
    }
  }
  // Physics runs with the gravity as given: a NaN or an infinity would reach every body.
  for (int i = 0; i < 3; ++i) {
    const float g = gravity[i];
    if (std::isfinite(g)) continue;
    const char* spelled = std::isnan(g) ? "\"NaN\"" : (g > 0 ? "\"Infinity\"" : "\"-Infinity\"");
    throw ContentError(file, "gravity[" + std::to_string(i) + "]",
                       std::string("expected a finite number, got ") + spelled);
  }
  // Starts again from all pairs colliding, so the result depends on the current list alone. The
  // layer names are already known to be unique here, so each name in a pair means one layer.
  matrix_ = LayerCollisionMatrix();
  for (std::size_t i = 0; i < ignoredLayerCollisions.size(); ++i) {
    const std::string path = "ignoredLayerCollisions[" + std::to_string(i) + "]";
    const auto& pair = ignoredLayerCollisions[i];
    if (pair.size() != 2) throw ContentError(file, path, "expected a pair of layer names");
    const int a = NameToLayer(pair[0]);
    const int b = NameToLayer(pair[1]);
    if (a < 0 || b < 0) {
      // When both names are unknown, the first one is reported.
      throw ContentError(file, path, "unknown layer \"" + (a < 0 ? pair[0] : pair[1]) + "\"");
    }
    matrix_.SetCollides(a, b, false);
  }
  for (std::size_t i = 0; i < buildScenes.size(); ++i) {
    const std::string normalized = AssetDatabase::NormalizePath(buildScenes[i]);
    // Checked before Exists, so a path that can name no content file gets its specific reason
    // instead of a dangling reference error.
    if (const std::string problem = AssetDatabase::PathProblem(normalized); !problem.empty()) {
      throw ContentError(file, "buildScenes[" + std::to_string(i) + "]",
                         "reference \"@" + normalized + "\" " + problem);
    }
    // Confirms that the scene is there without loading it. Settings that belong to no database
    // skip this check.
    if (database() != nullptr && !database()->Exists(buildScenes[i])) {
      throw ContentError(file, "buildScenes[" + std::to_string(i) + "]",
                         "dangling reference \"" + buildScenes[i] + "\": there is no " +
                             AssetDatabase::FileName(AssetDatabase::NormalizePath(buildScenes[i])));
    }
  }
}

}  // namespace engine
