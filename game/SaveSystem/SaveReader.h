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
#include "engine/reflect/JsonFwd.h"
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
// The text is parsed by simdjson's On-Demand front end while it is read, every skipped value checked too. The
// reader takes only text it is sure of: text that is not JSON, nests deeper than engine::kMaxJsonDepth or
// names a member of a record twice throws Refused, and RecordSerialization then reads the text's tree
// (ReadTree) written out again.
class SaveReader {
 public:
  enum class Kind { kNull, kBoolean, kNumber, kString, kArray, kObject };
  // What the reader would not take, in a few words.
  struct Refused {
    const char* why;
  };

  // The parser's working memory, kept by whoever reads often (ISerializer), so that reading a large save
  // maps no fresh memory each time. One reader uses it at a time.
  class Buffers {
   public:
    Buffers();
    ~Buffers();
    Buffers(const Buffers&) = delete;
    Buffers& operator=(const Buffers&) = delete;

   private:
    friend class SaveReader;
    // simdjson's parser and the padded copy of the text it reads (SaveReader.cpp).
    struct Memory;
    std::unique_ptr<Memory> memory_;
  };

  // `rootName` begins every member path ("GameData"). Throws Refused when the text cannot even be indexed
  // (ill-formed UTF-8, an unescaped control character, an open string).
  SaveReader(Buffers& buffers, std::string_view text, std::string_view rootName);
  ~SaveReader();
  SaveReader(const SaveReader&) = delete;
  SaveReader& operator=(const SaveReader&) = delete;

  // The whole text is one value, read into `target`.
  template <class T>
  void ReadDocument(T& target);
  // The value at the cursor.
  template <class T>
  void Read(T& value);

  // The text as a JSON tree, read as the JSON library reads text: a byte-order mark is skipped, a NUL ends
  // the text, and of a member named twice in one object the last value counts, in the place of the first.
  // Text that is not JSON is a RecordReadException naming `rootName`, worded as engine::ParseJsonText words
  // it.
  static engine::Json ReadTree(Buffers& buffers, std::string_view text, std::string_view rootName);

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
  // Every member of the object at the cursor: onMember(key) reads or skips its value (what it leaves unread
  // is skipped); the key stays valid while the reader lives.
  template <class F>
  void ReadObject(F&& onMember);
  // Every element of the array at the cursor: onElement(index) reads or skips it.
  template <class F>
  void ReadArray(F&& onElement);

  // While it lives, the path of what is read names a member or a list entry. The scopes chain on the stack,
  // so the path costs nothing until an error spells it out.
  class Scope {
   public:
    Scope(SaveReader& reader, std::string_view member) : Scope(reader, member, 0) {}
    Scope(SaveReader& reader, std::size_t index) : Scope(reader, {}, index + 1) {}
    ~Scope() { reader_.scope_ = parent_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    friend class SaveReader;
    Scope(SaveReader& reader, std::string_view member, std::size_t indexPlusOne)
        : reader_(reader), parent_(reader.scope_), member_(member), indexPlusOne_(indexPlusOne) {
      reader_.scope_ = this;
    }

    SaveReader& reader_;
    const Scope* parent_;
    std::string_view member_;
    std::size_t indexPlusOne_;  // 0 for a member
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
      // Named twice: the tree decides which one counts.
      if ((seen_ & bit) != 0) Refuse("a member named twice");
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

  // A number of the text: an integer of 64 bits (its magnitude and sign), or any other.
  struct Number {
    std::uint64_t magnitude = 0;
    bool negative = false;
    bool integer = false;
    double real = 0.0;  // when it is not an integer
  };
  // A callable borrowed for one call, so the iteration itself can live out of line.
  template <class Arg>
  class Visit {
   public:
    template <class F>
    explicit Visit(F& f)
        : self_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* self, Arg arg) { (*static_cast<F*>(self))(arg); }) {}
    void operator()(Arg arg) const { call_(self_, arg); }

   private:
    void* self_;
    void (*call_)(void*, Arg);
  };
  // simdjson's parser and document over a padded copy of the text, and the value at the cursor.
  struct Cursor;

  template <class T>
  void ReadMember(T& field, SaveNull rule);
  template <class T>
  void ReadInteger(T& out, bool orNull);
  template <class T>
  static std::shared_ptr<T> Make();

  // The value at the cursor is not what was asked for: the wrong kind, or (of the kind asked for) not JSON.
  [[noreturn]] void Mismatch(Kind wanted, std::string_view expected, bool orNull);
  bool ReadBoolean(bool orNull);
  void ReadString(std::string& out, bool orNull);
  Number ReadNumber(bool orNull);
  [[noreturn]] void OutOfRange(const Number& number) const;
  void ForEachMember(Visit<std::string_view> onMember);
  void ForEachElement(Visit<std::size_t> onElement);
  // Refuses anything after the document's value.
  void Finish();
  engine::Json TreeAtCursor();
  [[noreturn]] static void Refuse(const char* why) { throw Refused{why}; }
  std::string Path() const;

  std::unique_ptr<Cursor> cursor_;
  std::string_view root_;
  const Scope* scope_ = nullptr;
};

template <class T>
void SaveReader::ReadDocument(T& target) {
  Read(target);
  Finish();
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
    // A negative 64-bit integer has a magnitude of at most 2^63, so this is exact.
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
  ForEachMember(Visit<std::string_view>(onMember));
}

template <class F>
void SaveReader::ReadArray(F&& onElement) {
  ForEachElement(Visit<std::size_t>(onElement));
}

}  // namespace game
