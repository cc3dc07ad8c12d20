/*
 * Turns JSON values into fields, colours, curves, gradients, rotations and component pointers, and
 * stops with a ContentError at the first value that does not fit. A reader over one object marks
 * each member that Take finds, and Finish then rejects the members left unmarked, so Finish has to
 * run after the last field was asked for. The value functions work from their arguments alone:
 * compound ones check the shape first, then pass each part down with a path one link longer.
 * Failures end in Fail, which joins the context's file name, the spelled-out path and the problem.
 */
#include "engine/reflect/JsonReader.h"

#include <algorithm>
#include <cstdlib>

#include "engine/math/Quat.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace reflect_detail {

// The phrases carry their own article because Expected puts them straight after "got ", as in
// "expected a number, got a list".
const char* Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

}  // namespace reflect_detail

namespace {

// Keys allowed in an object without being one of its fields; Finish and CheckKeys both let them
// pass.
bool IsMetaKey(std::string_view key) { return key == "$type" || key == "$comment"; }

// Returns 0 to 15, or -1 for a character that is no hex digit, so callers test the sign before
// using the result.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Null stands for "not an object". Otherwise the pointer leads into the JSON itself, which must
// outlive the reader and stay unchanged while it reads.
const Json::object_t* MembersOf(const Json& object) {
  return object.is_object() ? &object.get_ref<const Json::object_t&>() : nullptr;
}

}  // namespace

// path_ only views the characters held in text_, so text_ must be initialised before path_ and
// must not change afterwards.
JsonReader::JsonReader(IContentContext& context, const Json& object, std::string path)
    : context_(context), members_(MembersOf(object)), text_(std::move(path)), path_(text_) {}

// Copies one link, not the chain: the parent links and key text behind the path must outlive this
// reader.
JsonReader::JsonReader(IContentContext& context, const Json& object, const FieldPath& path)
    : context_(context), members_(MembersOf(object)), path_(path) {}

// Finds a member by name, marks it as taken and returns its index, or kNone when the object lacks
// it. The search starts at cursor_ and wraps once: with 3 members and cursor_ at 2 it looks at 2,
// 0, 1. Keys in visiting order therefore match at the first step, and other orders still work.
// members_ must not be null here.
std::size_t JsonReader::Take(std::string_view name) {
  const std::size_t count = members_->size();
  // Fields are visited in Reflect order and files are written in it, so the next key is usually the one.
  for (std::size_t step = 0, i = cursor_; step < count; ++step, ++i) {
    if (i == count) i = 0;
    if (members_->begin()[i].first != name) continue;
    // May become equal to the member count; the wrap at the top of the loop turns that into 0 on
    // the next call.
    cursor_ = i + 1;
    if (i < 64) {
      taken_ |= std::uint64_t{1} << i;
    } else {
      // The first 64 members use taken_ and later ones use words added on demand. Member 130 goes
      // to word (130 - 64) / 64 = 1, bit 66 % 64 = 2.
      const std::size_t word = (i - 64) / 64;
      if (takenMore_.size() <= word) takenMore_.resize(word + 1);
      takenMore_[word] |= std::uint64_t{1} << ((i - 64) % 64);
    }
    return i;
  }
  return kNone;
}

// Reports the first member, in file order, that no Take call asked for, which catches misspelled
// field names. A reader made from a non-object has no members and passes.
void JsonReader::Finish() const {
  if (members_ == nullptr) return;
  for (std::size_t i = 0; i < members_->size(); ++i) {
    // takenMore_ grows only as far as the highest member taken, so an index past its end means the
    // member was not taken.
    const bool taken = i < 64
                           ? (taken_ >> i) & 1u
                           : (i - 64) / 64 < takenMore_.size() && ((takenMore_[(i - 64) / 64] >> ((i - 64) % 64)) & 1u);
    const std::string& key = members_->begin()[i].first;
    if (!taken && !IsMetaKey(key)) Fail(context_, FieldPath(path_, key), "unknown field");
  }
}

// The error is placed at the older name, since that is the entry to delete.
void JsonReader::FailBothNames(std::string_view name, std::string_view alias) const {
  std::string problem = "\"";
  problem.append(name).append("\" and its older name \"").append(alias).append("\" are both given");
  Fail(context_, FieldPath(path_, alias), std::move(problem));
}

const TypeInfo* JsonReader::FindType(IContentContext& context, std::string_view name) {
  return context.types().Find(name);
}

const TypeInfo* JsonReader::FindType(IContentContext& context, std::type_index type) {
  return context.types().Find(type);
}

std::string JsonReader::RegisteredName(IContentContext& context, const Object& object) {
  return context.types().NameOf(object);
}

// Always throws. Functions that return a value rely on this when they end in Fail or Expected
// without a return statement.
void JsonReader::Fail(IContentContext& context, const std::string& path, std::string problem) {
  throw ContentError(context.file(), path, std::move(problem));
}

void JsonReader::Fail(IContentContext& context, const FieldPath& path, std::string problem) {
  throw ContentError(context.file(), path.str(), std::move(problem));
}

// The temporary link views the caller's string, which lives until this call has thrown.
void JsonReader::Expected(IContentContext& context, const std::string& path, std::string_view what, const Json& got) {
  Expected(context, FieldPath(path), what, got);
}

void JsonReader::Expected(IContentContext& context, const FieldPath& path, std::string_view what, const Json& got) {
  std::string problem = "expected ";
  problem.append(what).append(", got ").append(reflect_detail::Describe(got));
  Fail(context, path, std::move(problem));
}

void JsonReader::FailTooDeep(IContentContext& context, const FieldPath& path) {
  Fail(context, path, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
}

void JsonReader::FailOutOfRange(IContentContext& context, const FieldPath& path, const Json& value) {
  std::string problem = "value ";
  problem.append(value.dump()).append(" is out of range");
  Fail(context, path, std::move(problem));
}

void JsonReader::FailNotWhole(IContentContext& context, const FieldPath& path, const Json& value) {
  std::string problem = "expected a whole number, got ";
  problem.append(value.dump());
  Fail(context, path, std::move(problem));
}

void JsonReader::FailUnknownEnum(IContentContext& context, const FieldPath& path, std::string_view type,
                                 const std::string& name) {
  std::string problem = "unknown ";
  problem.append(type).append(" value \"").append(name).append("\"");
  Fail(context, path, std::move(problem));
}

// Does for a plain JSON object what Finish does for a reader. The value must already be known to
// be an object, because get_ref throws the JSON library's own exception for other kinds, without
// file or path.
void JsonReader::CheckKeys(IContentContext& context, const Json& object, std::initializer_list<std::string_view> known,
                           const FieldPath& path) {
  for (const auto& [key, value] : object.get_ref<const Json::object_t&>()) {
    if (IsMetaKey(key)) continue;
    if (std::find(known.begin(), known.end(), key) == known.end()) Fail(context, FieldPath(path, key), "unknown field");
  }
}

// JSON has no literal for non-finite numbers, so three exact, case-sensitive strings stand for
// them. Any other string, even "5", is an error.
double JsonReader::ReadDouble(IContentContext& context, const Json& value, const FieldPath& path) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  }
  Expected(context, path, "a number", value);
}

// Infinity and NaN pass through, while a finite 1e39 is rejected because the largest float is
// about 3.4e38.
float JsonReader::ReadFloat(IContentContext& context, const Json& value, const FieldPath& path) {
  const double v = ReadDouble(context, value, path);
  // A finite double beyond the float range has no float value; spelled "Infinity" it is meant as one.
  if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
    FailOutOfRange(context, path, value);
  }
  return static_cast<float>(v);
}

// Rejects what ReadDouble would accept as non-finite. It looks at the value itself or, for a list,
// at the direct items, and leaves wrong types for the reading functions to report.
void JsonReader::CheckFinite(IContentContext& context, const Json& value, const FieldPath& path) {
  // Parsed numbers are always finite; the non-finite ones are spelled as strings.
  auto check = [&](const Json& number, const FieldPath& at) {
    if (number.is_string()) {
      const auto& text = number.get_ref<const std::string&>();
      if (text == "NaN" || text == "Infinity" || text == "-Infinity") {
        Fail(context, at, "expected a finite number, got " + number.dump());
      }
    } else if (number.is_number_float() && !std::isfinite(number.get<double>())) {
      // Reached only for JSON built in code. The number is left out of the message because the
      // library dumps non-finite numbers as null.
      Fail(context, at, "expected a finite number");
    }
  };
  if (!value.is_array()) {
    check(value, path);
    return;
  }
  const auto& items = value.get_ref<const Json::array_t&>();
  for (std::size_t i = 0; i < items.size(); ++i) check(items[i], FieldPath(path, i));
}

// Accepts hex text or a list of 3 or 4 numbers. Hex channels land in 0 to 1; list channels are
// taken as given, without clamping.
Color JsonReader::ReadColor(IContentContext& context, const Json& value, const FieldPath& path) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    bool digitsOk = shapeOk;
    // Each step reads one pair of digits, and the odd text length keeps i + 1 in range. "#FF8000"
    // gives 255/255 = 1, 128/255 = about 0.502 and 0, and alpha keeps its preset 1.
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
  out.r = ReadFloat(context, value[0], FieldPath(path, std::size_t{0}));
  out.g = ReadFloat(context, value[1], FieldPath(path, 1));
  out.b = ReadFloat(context, value[2], FieldPath(path, 2));
  // With three numbers, alpha stays at what a default Color holds.
  if (value.size() == 4) out.a = ReadFloat(context, value[3], FieldPath(path, 3));
  return out;
}

// Keys are appended in file order and not sorted here. A member missing from a key keeps the
// Keyframe default.
AnimationCurve JsonReader::ReadCurve(IContentContext& context, const Json& value, const FieldPath& path) {
  if (!value.is_array()) Expected(context, path, "a list of keys", value);
  AnimationCurve curve;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Named rather than a temporary because the links made for the key's members point back to it.
    const FieldPath keyPath(path, i);
    const Json& key = value[i];
    if (!key.is_object()) Expected(context, keyPath, "a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}", key);
    CheckKeys(context, key, {"time", "value", "inTangent", "outTangent"}, keyPath);
    Keyframe frame;
    auto field = [&](const char* name, float& out) {
      if (auto it = key.find(name); it != key.end()) out = ReadFloat(context, *it, FieldPath(keyPath, name));
    };
    field("time", frame.time);
    field("value", frame.value);
    field("inTangent", frame.inTangent);
    field("outTangent", frame.outTangent);
    curve.keys.push_back(frame);
  }
  return curve;
}

// All three members are optional, and a missing "mode" leaves the Gradient default. Both key lists
// keep file order.
Gradient JsonReader::ReadGradient(IContentContext& context, const Json& value, const FieldPath& path) {
  if (!value.is_object()) Expected(context, path, "a gradient {\"mode\", \"colorKeys\", \"alphaKeys\"}", value);
  CheckKeys(context, value, {"mode", "colorKeys", "alphaKeys"}, path);
  Gradient gradient;
  if (auto it = value.find("mode"); it != value.end()) {
    const FieldPath modePath(path, "mode");
    // Comparing the JSON value directly also covers wrong types: a number equals neither string
    // and reaches the error below.
    if (*it == "Blend") {
      gradient.mode = GradientMode::Blend;
    } else if (*it == "Fixed") {
      gradient.mode = GradientMode::Fixed;
    } else {
      Fail(context, modePath, "expected \"Blend\" or \"Fixed\", got " + it->dump());
    }
  }
  if (auto it = value.find("colorKeys"); it != value.end()) {
    const FieldPath listPath(path, "colorKeys");
    if (!it->is_array()) Expected(context, listPath, "a list", *it);
    for (std::size_t i = 0; i < it->size(); ++i) {
      const FieldPath keyPath(listPath, i);
      const Json& key = (*it)[i];
      if (!key.is_object()) Expected(context, keyPath, "a key {\"color\", \"time\"}", key);
      CheckKeys(context, key, {"color", "time"}, keyPath);
      GradientColorKey k;
      if (auto c = key.find("color"); c != key.end()) k.color = ReadColor(context, *c, FieldPath(keyPath, "color"));
      if (auto t = key.find("time"); t != key.end()) k.time = ReadFloat(context, *t, FieldPath(keyPath, "time"));
      gradient.colorKeys.push_back(k);
    }
  }
  if (auto it = value.find("alphaKeys"); it != value.end()) {
    const FieldPath listPath(path, "alphaKeys");
    if (!it->is_array()) Expected(context, listPath, "a list", *it);
    for (std::size_t i = 0; i < it->size(); ++i) {
      const FieldPath keyPath(listPath, i);
      const Json& key = (*it)[i];
      if (!key.is_object()) Expected(context, keyPath, "a key {\"alpha\", \"time\"}", key);
      CheckKeys(context, key, {"alpha", "time"}, keyPath);
      GradientAlphaKey k;
      if (auto a = key.find("alpha"); a != key.end()) k.alpha = ReadFloat(context, *a, FieldPath(keyPath, "alpha"));
      if (auto t = key.find("time"); t != key.end()) k.time = ReadFloat(context, *t, FieldPath(keyPath, "time"));
      gradient.alphaKeys.push_back(k);
    }
  }
  return gradient;
}

// The list length picks the form: three numbers are Euler angles, four are a quaternion, which is
// not normalised here.
Quaternion JsonReader::ReadQuaternion(IContentContext& context, const Json& value, const FieldPath& path) {
  if (value.is_array() && value.size() == 3) {
    const auto e = ReadFloats<3>(context, value, path);
    return Quat::Euler(e[0], e[1], e[2]);
  }
  if (value.is_array() && value.size() == 4) {
    const auto q = ReadFloats<4>(context, value, path);
    // Content puts w last but the constructor takes it first, so [0, 0, 0, 1] becomes
    // Quaternion(1, 0, 0, 0).
    return Quaternion(q[3], q[0], q[1], q[2]);
  }
  Expected(context, path, "Euler angles [x, y, z] or a quaternion [x, y, z, w]", value);
}

// Finds the component of a type by its zero-based position among the matching ones, not among all
// components. Returns a plain pointer that gives the caller no ownership, and throws instead of
// returning null.
Component* JsonReader::FindComponent(IContentContext& context, GameObject& object, std::string_view typeName,
                                     std::size_t index, const FieldPath& path) {
  const TypeInfo* info = context.types().Find(typeName);
  // A registered type that is not a component gets the same message as an unregistered name.
  if (info == nullptr || info->kind() != TypeKind::Component) {
    Fail(context, path, "unknown component type " + std::string(typeName));
  }
  std::size_t seen = 0;
  for (const auto& component : object.components()) {
    if (!info->IsInstance(*component)) continue;
    // seen advances only on a match: for index 1 the first match compares 0 and is passed over,
    // and the second compares 1 and is returned.
    if (seen++ == index) return component.get();
  }
  // The number is added only above 0, so a plain lookup reads "has no" and the type name alone.
  Fail(context, path,
       "object \"" + object.name() + "\" has no " + std::string(typeName) +
           (index > 0 ? " #" + std::to_string(index) : ""));
}

}  // namespace engine
