#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/Json.h"
#include "engine/reflect/TypeName.h"
#include "game/SaveSystem/RecordReadException.h"
#include "game/SaveSystem/SaveReader.h"
#include "game/SaveSystem/SaveWriter.h"

namespace game {

// The save records as text and as JSON trees. Each record names its members once, in its own header, with a
// Reflect visitor (`template <class V> void Reflect(V& v) { v("Name", Name); ... }`); SaveWriter and
// SaveReader follow it, and the types without a Reflect have a SaveForm. A new record needs nothing else.
//
// Writing: every member under its own name, in Reflect order; unset strings and references as null.
// Reading fills the target in place with SaveReader's rules: missing members keep their values, unknown ones
// are ignored, held objects and lists are filled rather than replaced, and a member of the wrong kind throws
// RecordReadException naming its path.
class RecordSerialization {
 public:
  // The record as save text, laid out as SaveWriter(indent) lays it out.
  template <class T>
  static std::string ToText(const T& record, int indent = 2);
  // A T made with its argument-free constructor and filled from the text. Every failure is a
  // RecordReadException: a member of the wrong kind names its path; text that is not JSON (a syntax error, a
  // number too large for a double, nesting past engine::kMaxJsonDepth) names the record and the place.
  template <class T>
  static T FromText(std::string_view text);
  // The same with the parser's memory of earlier reads.
  template <class T>
  static T FromText(std::string_view text, SaveReader::Buffers& buffers);

  // The record's JSON as a tree, for tools and tests.
  template <class T>
  static engine::Json ToJson(const T& record);
  // Fills `target` from a tree by the same rules; `path` begins the member paths of errors.
  template <class T>
  static void FromJson(const engine::Json& json, T& target, const std::string& path = NameOf<T>());

  // The record's name in member paths: its class name ("GameData").
  template <class T>
  static std::string NameOf() {
    return engine::ShortTypeName(engine::TypeName<T>());
  }

 private:
  // Text the one-pass reader did not take, as the JSON library writes its tree (SaveReader::ReadTree: a member
  // named twice merged as the library merges it), or its error as a RecordReadException.
  static std::string CanonicalText(SaveReader::Buffers& buffers, std::string_view text, std::string_view rootName);
  static std::string CanonicalText(const engine::Json& json);
  template <class T>
  static void ReadCanonical(SaveReader::Buffers& buffers, std::string_view text, T& target, std::string_view rootName);
  [[noreturn]] static void CanonicalRefused(std::string_view rootName);
};

template <class T>
std::string RecordSerialization::ToText(const T& record, int indent) {
  SaveWriter out(indent);
  out.Write(record);
  return out.Take();
}

template <class T>
T RecordSerialization::FromText(std::string_view text) {
  SaveReader::Buffers buffers;
  return FromText<T>(text, buffers);
}

template <class T>
T RecordSerialization::FromText(std::string_view text, SaveReader::Buffers& buffers) {
  const std::string root = NameOf<T>();
  try {
    T record;
    SaveReader(buffers, text, root).ReadDocument(record);
    return record;
  } catch (const SaveReader::Refused&) {
  } catch (const RecordReadException&) {
    // Read again below: a syntax error later in the text, or a later copy of the member, comes first.
  }
  T record;
  ReadCanonical(buffers, CanonicalText(buffers, text, root), record, root);
  return record;
}

template <class T>
engine::Json RecordSerialization::ToJson(const T& record) {
  SaveReader::Buffers buffers;
  return SaveReader::ReadTree(buffers, ToText(record, -1), NameOf<T>());
}

template <class T>
void RecordSerialization::FromJson(const engine::Json& json, T& target, const std::string& path) {
  SaveReader::Buffers buffers;
  ReadCanonical(buffers, CanonicalText(json), target, path);
}

template <class T>
void RecordSerialization::ReadCanonical(SaveReader::Buffers& buffers, std::string_view text, T& target,
                                        std::string_view rootName) {
  try {
    SaveReader(buffers, text, rootName).ReadDocument(target);
  } catch (const SaveReader::Refused&) {
    CanonicalRefused(rootName);
  }
}

}  // namespace game
