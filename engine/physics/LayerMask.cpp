/*
 * Converts a layer mask between its content form and its bits. A number is taken as the bits
 * themselves, a list of names is resolved one by one through the project settings, and writing
 * gives the plain number.
 */
#include "engine/physics/LayerMask.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/reflect/ContentTraits.h"
#include "engine/reflect/JsonReader.h"

namespace engine {

namespace {

constexpr std::string_view kSettingsPath = "@settings/project";

}  // namespace

void LayerMask::ReadContent(IContentContext& context, const Json& json, const std::string& path) {
  if (json.is_number()) {
    // The field is unsigned, so -1 lies outside its range and is caught before the general integer
    // read.
    if (json.is_number_integer() && json.get<std::int64_t>() == -1) {
      value = kEverything;  // the usual way to write "every layer"
      return;
    }
    JsonReader::ReadInteger(context, json, value, path);
    return;
  }
  if (!json.is_array()) JsonReader::Expected(context, path, "a list of layer names or a number", json);
  std::uint32_t bits = kNothing;
  // Loaded at the first name and reused for the rest; an empty list needs no settings and yields
  // kNothing.
  const ProjectSettings* settings = nullptr;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const std::string itemPath = reflect_detail::Index(path, i);
    const Json& item = json[i];
    if (!item.is_string()) JsonReader::Expected(context, itemPath, "a layer name", item);
    if (settings == nullptr) {
      // Layer names come from the project settings the content was made with.
      settings = dynamic_cast<const ProjectSettings*>(&context.LoadAsset(kSettingsPath, itemPath));
      if (settings == nullptr) {
        JsonReader::Fail(context, itemPath, std::string(kSettingsPath) + " is not a ProjectSettings");
      }
    }
    const std::string& name = item.get_ref<const std::string&>();
    const int layer = settings->NameToLayer(name);
    if (layer < 0) JsonReader::Fail(context, itemPath, "unknown layer \"" + name + "\"");
    // A repeated name changes nothing: layers 3, 5 and 3 give 8 | 32 = 40.
    bits |= Bit(layer);
  }
  value = bits;
}

Json LayerMask::WriteContent(IContentWriteContext&) const { return Json(value); }

}  // namespace engine
