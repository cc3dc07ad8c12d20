#include "engine/reflect/JsonReader.h"

#include <algorithm>
#include <cstdlib>

#include "engine/math/Quat.h"

namespace engine {

namespace reflect_detail {

const char* Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "something else";
  }
}

}  // namespace reflect_detail

namespace {

bool IsMetaKey(const std::string& key) { return key == "$type" || key == "$comment"; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void JsonReader::CheckKeys(IContentContext& context, const Json& object, std::initializer_list<std::string_view> known,
                           const std::string& path) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (IsMetaKey(it.key())) continue;
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
      Fail(context, reflect_detail::Join(path, it.key()), "unknown field");
    }
  }
}

void JsonReader::Finish() const {
  if (!object_.is_object()) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (IsMetaKey(it.key())) continue;
    if (std::find(consumed_.begin(), consumed_.end(), it.key()) == consumed_.end()) {
      Fail(context_, reflect_detail::Join(path_, it.key()), "unknown field");
    }
  }
}

float JsonReader::ReadFloat(IContentContext& context, const Json& value, const std::string& path) {
  if (value.is_number()) return static_cast<float>(value.get<double>());
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
  }
  Expected(context, path, "a number", value);
}

Color JsonReader::ReadColor(IContentContext& context, const Json& value, const std::string& path) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    bool digitsOk = shapeOk;
    for (std::size_t i = 1; digitsOk && i < text.size(); i += 2) {
      const int high = HexDigit(text[i]);
      const int low = HexDigit(text[i + 1]);
      digitsOk = high >= 0 && low >= 0;
      if (digitsOk) channels[(i - 1) / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    if (!digitsOk) Fail(context, path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
    return Color(channels[0], channels[1], channels[2], channels[3]);
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
    Expected(context, path, "a colour [r, g, b, a] or \"#RRGGBBAA\"", value);
  }
  Color out;
  out.r = ReadFloat(context, value[0], reflect_detail::Index(path, 0));
  out.g = ReadFloat(context, value[1], reflect_detail::Index(path, 1));
  out.b = ReadFloat(context, value[2], reflect_detail::Index(path, 2));
  if (value.size() == 4) out.a = ReadFloat(context, value[3], reflect_detail::Index(path, 3));
  return out;
}

AnimationCurve JsonReader::ReadCurve(IContentContext& context, const Json& value, const std::string& path) {
  if (!value.is_array()) Expected(context, path, "a list of keys", value);
  AnimationCurve curve;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string keyPath = reflect_detail::Index(path, i);
    const Json& key = value[i];
    if (!key.is_object()) Expected(context, keyPath, "a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}", key);
    CheckKeys(context, key, {"time", "value", "inTangent", "outTangent"}, keyPath);
    Keyframe frame;
    auto field = [&](const char* name, float& out) {
      if (auto it = key.find(name); it != key.end()) out = ReadFloat(context, *it, reflect_detail::Join(keyPath, name));
    };
    field("time", frame.time);
    field("value", frame.value);
    field("inTangent", frame.inTangent);
    field("outTangent", frame.outTangent);
    curve.keys.push_back(frame);
  }
  return curve;
}

Gradient JsonReader::ReadGradient(IContentContext& context, const Json& value, const std::string& path) {
  if (!value.is_object()) Expected(context, path, "a gradient {\"mode\", \"colorKeys\", \"alphaKeys\"}", value);
  CheckKeys(context, value, {"mode", "colorKeys", "alphaKeys"}, path);
  Gradient gradient;
  if (auto it = value.find("mode"); it != value.end()) {
    const std::string modePath = reflect_detail::Join(path, "mode");
    if (*it == "Blend") {
      gradient.mode = GradientMode::Blend;
    } else if (*it == "Fixed") {
      gradient.mode = GradientMode::Fixed;
    } else {
      Fail(context, modePath, "expected \"Blend\" or \"Fixed\", got " + it->dump());
    }
  }
  if (auto it = value.find("colorKeys"); it != value.end()) {
    const std::string listPath = reflect_detail::Join(path, "colorKeys");
    if (!it->is_array()) Expected(context, listPath, "a list", *it);
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string keyPath = reflect_detail::Index(listPath, i);
      const Json& key = (*it)[i];
      if (!key.is_object()) Expected(context, keyPath, "a key {\"color\", \"time\"}", key);
      CheckKeys(context, key, {"color", "time"}, keyPath);
      GradientColorKey k;
      if (auto c = key.find("color"); c != key.end()) k.color = ReadColor(context, *c, reflect_detail::Join(keyPath, "color"));
      if (auto t = key.find("time"); t != key.end()) k.time = ReadFloat(context, *t, reflect_detail::Join(keyPath, "time"));
      gradient.colorKeys.push_back(k);
    }
  }
  if (auto it = value.find("alphaKeys"); it != value.end()) {
    const std::string listPath = reflect_detail::Join(path, "alphaKeys");
    if (!it->is_array()) Expected(context, listPath, "a list", *it);
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string keyPath = reflect_detail::Index(listPath, i);
      const Json& key = (*it)[i];
      if (!key.is_object()) Expected(context, keyPath, "a key {\"alpha\", \"time\"}", key);
      CheckKeys(context, key, {"alpha", "time"}, keyPath);
      GradientAlphaKey k;
      if (auto a = key.find("alpha"); a != key.end()) k.alpha = ReadFloat(context, *a, reflect_detail::Join(keyPath, "alpha"));
      if (auto t = key.find("time"); t != key.end()) k.time = ReadFloat(context, *t, reflect_detail::Join(keyPath, "time"));
      gradient.alphaKeys.push_back(k);
    }
  }
  return gradient;
}

Quaternion JsonReader::ReadQuaternion(IContentContext& context, const Json& value, const std::string& path) {
  if (value.is_array() && value.size() == 3) {
    const auto e = ReadFloats<3>(context, value, path);
    return Quat::Euler(e[0], e[1], e[2]);
  }
  if (value.is_array() && value.size() == 4) {
    const auto q = ReadFloats<4>(context, value, path);
    return Quaternion(q[3], q[0], q[1], q[2]);
  }
  Expected(context, path, "Euler angles [x, y, z] or a quaternion [x, y, z, w]", value);
}

Component* JsonReader::FindComponent(IContentContext& context, GameObject& object, std::string_view typeName,
                                     std::size_t index, const std::string& path) {
  const TypeInfo* info = context.types().Find(typeName);
  if (info == nullptr || info->kind() != TypeKind::Component) {
    Fail(context, path, "unknown component type " + std::string(typeName));
  }
  std::size_t seen = 0;
  for (const auto& component : object.components()) {
    if (!info->IsInstance(*component)) continue;
    if (seen++ == index) return component.get();
  }
  Fail(context, path,
       "object \"" + object.name() + "\" has no " + std::string(typeName) + (index > 0 ? " #" + std::to_string(index) : ""));
}

}  // namespace engine
