#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "game/SaveSystem/SaveForm.h"
#include "game/SaveSystem/SaveNull.h"
#include "game/SaveSystem/SaveTraits.h"

namespace game {

// Reads save records from JSON text straight into their Reflect, filling the target in place:
// - a member missing from the text keeps its current value, and a member the record does not name is skipped;
// - an object or list the target already holds is filled rather than replaced (list entries are appended),
//   and a reference the target lacks is made with its argument-free constructor;
// - null clears an optional value or a reference (unless its record says SaveNull::kKeepsHeld); a null list
//   or map reads as no entries, and a null list entry is skipped;
// - a member of the wrong kind throws RecordReadException naming its path
//   ("GameData.tutorials[0].isCompleted: expected true or false, got number").
// It reads in one pass and takes only text it is sure of: text that is not JSON, nests deeper than
// engine::kMaxJsonDepth or names a member of a record twice throws Refused, and RecordSerialization then
// lets the JSON library judge the text.
class SaveReader {
 public:
  enum class Kind { kNull, kBoolean, kNumber, kString, kArray, kObject };
  struct Refused {};

  // `rootName` begins every member path ("GameData").
  SaveReader(std::string_view text, std::string_view rootName);

  // The whole text is one value, read into `target`.
  template <class T>
  void ReadDocument(T& target);
  // The value at the cursor.
  template <class T>
  void Read(T& value);

  // ---- for save forms ----
  // The kind of the value at the cursor.
  Kind Peek();
  // Takes a null at the cursor, if one is there.
  bool TakeNull();
  // "expected <what>[ or null], got <kind at the cursor>".
  [[noreturn]] void WrongKind(std::string_view expected, bool orNull = false) { WrongKind(expected, orNull, Peek()); }
  [[noreturn]] void WrongKind(std::string_view expected, bool orNull, Kind got) const;
  // RecordReadException at the path being read.
  [[noreturn]] void Fail(const std::string& problem) const;
  void SkipValue();
  // Every member of the object at the cursor: onMember(key) reads or skips its value; the key stays valid
  // until it does.
  template <class F>
  void ReadObject(F&& onMember);
  // Every element of the array at the cursor: onElement(index) reads or skips it.
  template <class F>
  void ReadArray(F&& onElement);

  // While it lives, the path of what is read names a member or a list entry.
  class Scope {
   public:
    Scope(SaveReader& reader, std::string_view member) : reader_(reader) { reader_.path_.push_back({member, 0}); }
    Scope(SaveReader& reader, std::size_t index) : reader_(reader) { reader_.path_.push_back({{}, index + 1}); }
    ~Scope() { reader_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    SaveReader& reader_;
  };

 private:
  // The visitor a record's Reflect is called with once per key of the text: it reads the member of that name.
  class Matcher {
   public:
    Matcher(SaveReader& reader, std::string_view key, std::uint64_t& seen) : reader_(reader), key_(key), seen_(seen) {}

    template <class T>
    void operator()(std::string_view name, T& field, SaveNull rule = SaveNull::kClears) {
      const unsigned index = next_++;
      if (matched_ || name != key_) return;
      matched_ = true;
      REDOUBT_ASSERT(index < 64, "a save record names at most 64 members");
      const std::uint64_t bit = std::uint64_t{1} << index;
      // Named twice: the JSON library decides which one counts.
      if ((seen_ & bit) != 0) reader_.Refuse();
      seen_ |= bit;
      Scope scope(reader_, name);
      reader_.ReadMember(field, rule);
    }
    bool matched() const { return matched_; }

   private:
    SaveReader& reader_;
    std::string_view key_;
    std::uint64_t& seen_;
    unsigned next_ = 0;
    bool matched_ = false;
  };

  struct Number {
    std::string_view token;
    std::uint64_t magnitude = 0;
    bool negative = false;
    bool integer = false;
  };
  struct Segment {
    std::string_view member;
    std::size_t indexPlusOne;  // 0 for a member
  };

  template <class T>
  void ReadMember(T& field, SaveNull rule);
  template <class T>
  void ReadInteger(T& out, bool orNull);
  template <class T>
  static std::shared_ptr<T> Make();

  bool ReadBoolean(bool orNull);
  void ReadString(std::string& out, bool orNull);
  Number ReadNumber(bool orNull);
  [[noreturn]] void OutOfRange(const Number& number) const;
  // Opens the object or array at the cursor; false (and closed again) when it is empty.
  bool Open(char close);
  // After a member or element: true at a comma, false (and closed) at `close`.
  bool Next(char close);
  std::string_view MemberKey();
  std::string_view ScanString();
  Number ScanNumber();
  void Literal(std::string_view word);
  void SkipSpace();
  [[noreturn]] void Refuse() const;
  std::string Path() const;

  const char* p_;
  const char* end_;
  std::string_view root_;
  int depth_ = 0;
  std::vector<Segment> path_;
  std::string scratch_;
};

template <class T>
void SaveReader::ReadDocument(T& target) {
  Read(target);
  SkipSpace();
  if (p_ != end_) Refuse();
}

template <class T>
void SaveReader::Read(T& value) {
  using namespace save_detail;
  if constexpr (HasSaveForm<T>) {
    SaveForm<T>::Read(*this, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    value = ReadBoolean(false);
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(value, false);
  } else if constexpr (std::is_same_v<T, std::string>) {
    ReadString(value, false);
  } else if constexpr (engine::SpecializationOf<T, std::optional>) {
    using Inner = typename T::value_type;
    if (TakeNull()) {
      value.reset();
    } else if constexpr (std::is_same_v<Inner, bool>) {
      value = ReadBoolean(true);
    } else if constexpr (std::is_integral_v<Inner>) {
      Inner inner{};
      ReadInteger(inner, true);
      value = inner;
    } else if constexpr (std::is_same_v<Inner, std::string>) {
      std::string inner;
      ReadString(inner, true);
      value = std::move(inner);
    } else {
      if (!value) value.emplace();
      Read(*value);
    }
  } else if constexpr (engine::SpecializationOf<T, std::shared_ptr>) {
    if (TakeNull()) {
      value.reset();
      return;
    }
    if (Peek() != Kind::kObject) WrongKind("an object");
    if (!value) value = Make<typename T::element_type>();
    Read(*value);
  } else if constexpr (engine::SpecializationOf<T, std::vector>) {
    if (TakeNull()) return;
    if (Peek() != Kind::kArray) WrongKind("an array");
    ReadArray([&](std::size_t index) {
      if (TakeNull()) return;
      Scope scope(*this, index);
      typename T::value_type element{};
      Read(element);
      value.push_back(std::move(element));
    });
  } else if constexpr (IsStringMap<T>::value) {
    if (TakeNull()) return;
    ReadObject([&](std::string_view key) {
      std::string name(key);
      Scope scope(*this, name);
      typename IsStringMap<T>::Value entry{};
      Read(entry);
      value.Set(name, std::move(entry));
    });
  } else if constexpr (engine::ReflectsWith<T, Matcher>) {
    std::uint64_t seen = 0;
    ReadObject([&](std::string_view key) {
      Matcher matcher(*this, key, seen);
      value.Reflect(matcher);
      if (!matcher.matched()) SkipValue();
    });
  } else {
    static_assert(!sizeof(T*), "no save form: give the record a Reflect, or specialise SaveForm");
  }
}

template <class T>
void SaveReader::ReadMember(T& field, SaveNull rule) {
  if constexpr (engine::SpecializationOf<T, std::shared_ptr>) {
    if (rule == SaveNull::kKeepsHeld && TakeNull()) return;
  }
  Read(field);
}

template <class T>
void SaveReader::ReadInteger(T& out, bool orNull) {
  const Number number = ReadNumber(orNull);
  if (!number.integer) WrongKind("an integer", orNull, Kind::kNumber);
  if (number.negative) {
    // The scan refuses magnitudes past 2^63, so this is exact.
    const std::int64_t value = static_cast<std::int64_t>(0 - number.magnitude);
    if (!std::in_range<T>(value)) OutOfRange(number);
    out = static_cast<T>(value);
  } else {
    if (!std::in_range<T>(number.magnitude)) OutOfRange(number);
    out = static_cast<T>(number.magnitude);
  }
}

template <class T>
std::shared_ptr<T> SaveReader::Make() {
  if constexpr (requires { SaveForm<T>::Make(); }) {
    return SaveForm<T>::Make();
  } else {
    return std::make_shared<T>();
  }
}

template <class F>
void SaveReader::ReadObject(F&& onMember) {
  if (Peek() != Kind::kObject) WrongKind("an object");
  if (!Open('}')) return;
  do {
    onMember(MemberKey());
  } while (Next('}'));
}

template <class F>
void SaveReader::ReadArray(F&& onElement) {
  if (Peek() != Kind::kArray) WrongKind("an array");
  if (!Open(']')) return;
  std::size_t index = 0;
  do {
    onElement(index++);
  } while (Next(']'));
}

}  // namespace game
