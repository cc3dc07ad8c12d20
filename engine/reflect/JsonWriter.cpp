/*
 * Builds the JSON forms of floats, colors, curves, gradients and references, for the templates in
 * the header to use. Floating-point numbers go through WriteFloat so that non-finite ones survive.
 * References are written as paths, and a target that has no path is a ContentError.
 */
#include "engine/reflect/JsonWriter.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

const TypeInfo* JsonWriter::FindType(IContentWriteContext& context, std::type_index type) {
  return context.types().Find(type);
}

// JSON has no literal for these three values, so they become the strings that
// JsonReader::ReadFloat accepts.
Json JsonWriter::WriteFloat(double value) {
  if (std::isnan(value)) return Json("NaN");
  if (std::isinf(value)) return Json(value > 0 ? "Infinity" : "-Infinity");
  return Json(value);
}

Json JsonWriter::WriteColor(const Color& value) {
  return Json::array({WriteFloat(value.r), WriteFloat(value.g), WriteFloat(value.b), WriteFloat(value.a)});
}

Json JsonWriter::WriteCurve(const AnimationCurve& value) {
  Json keys = Json::array();
  for (const Keyframe& key : value.keys) {
    Json k = Json::object();
    k["time"] = WriteFloat(key.time);
    k["value"] = WriteFloat(key.value);
    k["inTangent"] = WriteFloat(key.inTangent);
    k["outTangent"] = WriteFloat(key.outTangent);
    keys.push_back(std::move(k));
  }
  return keys;
}

Json JsonWriter::WriteGradient(const Gradient& value) {
  Json out = Json::object();
  // Every mode other than Fixed is written as "Blend".
  out["mode"] = value.mode == GradientMode::Fixed ? "Fixed" : "Blend";
  Json colors = Json::array();
  for (const auto& key : value.colorKeys)
    colors.push_back(Json{{"color", WriteColor(key.color)}, {"time", WriteFloat(key.time)}});
  Json alphas = Json::array();
  for (const auto& key : value.alphaKeys)
    alphas.push_back(Json{{"alpha", WriteFloat(key.alpha)}, {"time", WriteFloat(key.time)}});
  out["colorKeys"] = std::move(colors);
  out["alphaKeys"] = std::move(alphas);
  return out;
}

Json JsonWriter::WriteAssetPath(IContentWriteContext& context, const Asset* asset, const std::string& path) {
  if (asset == nullptr) return Json(nullptr);
  if (asset->assetPath().empty()) Fail(context, path, "refers to an asset that has no content path");
  // JsonReader::ReadAssetTarget requires the leading "@"; an asset at "a/b" is written as "@a/b".
  return Json("@" + asset->assetPath());
}

Json JsonWriter::WriteObjectRef(IContentWriteContext& context, const GameObject& object, const Component* component,
                                const std::string& path) {
  const auto target = context.PathOf(object);
  if (!target) Fail(context, path, "refers to object \"" + object.name() + "\" outside the content being written");
  Json out = Json::object();
  out["$ref"] = *target;
  if (component == nullptr) return out;
  const TypeInfo* info = context.types().FindDynamic(*component);
  if (info == nullptr) return out;
  out["component"] = info->name();
  // Counts the components ahead of this one that are instances of the same type, so the third of
  // its type gets index 2. Index 0 is left out because JsonReader::ReadInTree starts from 0 when
  // the key is absent.
  std::size_t index = 0;
  for (const auto& c : object.components()) {
    if (c.get() == component) break;
    if (info->IsInstance(*c)) ++index;
  }
  if (index > 0) out["index"] = index;
  return out;
}

}  // namespace engine
