#include "game/SaveSystem/SaveReader.h"

#include <cstring>
#include <memory>
#include <type_traits>

#include <simdjson.h>

#include "engine/reflect/Json.h"
#include "engine/reflect/JsonText.h"
#include "game/SaveSystem/RecordReadException.h"

namespace game {
namespace {

namespace od = simdjson::ondemand;

const char* KindName(SaveReader::Kind kind) {
  switch (kind) {
    case SaveReader::Kind::kNull:
      return "null";
    case SaveReader::Kind::kBoolean:
      return "boolean";
    case SaveReader::Kind::kNumber:
      return "number";
    case SaveReader::Kind::kString:
      return "string";
    case SaveReader::Kind::kArray:
      return "array";
    case SaveReader::Kind::kObject:
      return "object";
  }
  return "value";
}

// The JSON library's reading of text: a byte-order mark before it and whatever follows a NUL are not part
// of it.
std::string_view AsTheLibraryReadsIt(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text.substr(0, text.find('\0'));
}

}  // namespace

struct SaveReader::Buffers::Memory {
  // The text, copied where simdjson may read past its end.
  simdjson::padded_string_view Hold(std::string_view source) {
    const std::size_t needed = source.size() + simdjson::SIMDJSON_PADDING;
    if (needed > capacity) {
      text = std::make_unique_for_overwrite<char[]>(needed);
      capacity = needed;
    }
    if (!source.empty()) std::memcpy(text.get(), source.data(), source.size());
    std::memset(text.get() + source.size(), 0, simdjson::SIMDJSON_PADDING);
    return simdjson::padded_string_view(text.get(), source.size(), capacity);
  }

  od::parser parser;
  std::unique_ptr<char[]> text;
  std::size_t capacity = 0;
  bool inUse = false;
};

SaveReader::Buffers::Buffers() : memory_(std::make_unique<Memory>()) {}

SaveReader::Buffers::~Buffers() = default;

struct SaveReader::Cursor {
  explicit Cursor(Buffers::Memory& memory) : memory(memory) {
    REDOUBT_ASSERT(!memory.inUse, "one save reader at a time uses its buffers");
    memory.inUse = true;
  }
  ~Cursor() { memory.inUse = false; }
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // The document's own value while it is being read (a scalar document has no other), else `*value`.
  template <class F>
  auto Apply(F&& f) {
    return atRoot ? f(document) : f(*value);
  }
  template <class T, class F>
  void Get(T& out, F&& f) {
    if (const simdjson::error_code error = Apply(f).get(out)) Refuse(simdjson::error_message(error));
  }

  // Into the object or array at the cursor (od::object or od::array): its members and elements are read
  // where their loop holds them. Leaving, the container is the value at the cursor again, read.
  struct Position {
    od::value* value;
    bool atRoot;
  };
  template <class Container>
  Position Enter(SaveReader& reader, Container& container) {
    constexpr bool isObject = std::is_same_v<Container, od::object>;
    const auto open = [](auto& v) {
      if constexpr (isObject) {
        return v.get_object();
      } else {
        return v.get_array();
      }
    };
    if (Apply(open).get(container) != simdjson::SUCCESS) {
      reader.Mismatch(isObject ? Kind::kObject : Kind::kArray, isObject ? "an object" : "an array", false);
    }
    if (++depth > engine::kMaxJsonDepth) Refuse("nested too deeply");
    const Position outer{value, atRoot};
    atRoot = false;
    return outer;
  }
  void Leave(const Position& outer) {
    value = outer.value;
    atRoot = outer.atRoot;
    consumed = true;
    --depth;
  }

  Buffers::Memory& memory;
  od::document document;
  // The member or element being read, where its loop holds it.
  od::value* value = nullptr;
  bool atRoot = true;
  // Whether the value at the cursor was read (or skipped); what a caller leaves is skipped, checked.
  bool consumed = false;
  int depth = 0;
};

SaveReader::SaveReader(Buffers& buffers, std::string_view text, std::string_view rootName)
    : cursor_(std::make_unique<Cursor>(*buffers.memory_)), root_(rootName) {
  Buffers::Memory& memory = cursor_->memory;
  if (const simdjson::error_code error = memory.parser.iterate(memory.Hold(text)).get(cursor_->document)) {
    Refuse(simdjson::error_message(error));
  }
}

SaveReader::~SaveReader() = default;

SaveReader::Kind SaveReader::Peek() {
  od::json_type type;
  cursor_->Get(type, [](auto& v) { return v.type(); });
  switch (type) {
    case od::json_type::object:
      return Kind::kObject;
    case od::json_type::array:
      return Kind::kArray;
    case od::json_type::string:
      return Kind::kString;
    case od::json_type::boolean:
      return Kind::kBoolean;
    case od::json_type::null:
      return Kind::kNull;
    case od::json_type::number:
      break;
  }
  return Kind::kNumber;
}

bool SaveReader::TakeNull() {
  // False, and the value stays, for anything but null; an error for a word that only starts like it.
  bool isNull = false;
  cursor_->Get(isNull, [](auto& v) { return v.is_null(); });
  if (isNull) cursor_->consumed = true;
  return isNull;
}

void SaveReader::Mismatch(Kind wanted, std::string_view expected, bool orNull) {
  const Kind got = Peek();
  if (got == wanted) Refuse("not JSON");
  WrongKind(expected, orNull, got);
}

void SaveReader::WrongKind(std::string_view expected, bool orNull, Kind got) const {
  Fail("expected " + std::string(expected) + (orNull ? " or null" : "") + ", got " + KindName(got));
}

void SaveReader::Fail(const std::string& problem) const { throw RecordReadException(Path(), problem); }

void SaveReader::OutOfRange(const Number& number) const {
  // JSON integers have no leading zeros or plus signs, so this is the number as the text writes it.
  Fail((number.negative ? "-" : "") + std::to_string(number.magnitude) + " is out of range");
}

void SaveReader::SkipValue() {
  const auto none = [](auto) {};
  switch (Peek()) {
    case Kind::kObject:
      ReadObject(none);
      return;
    case Kind::kArray:
      ReadArray(none);
      return;
    default:
      TreeAtCursor();
  }
}

// Each getter below is tried first and asked what the value is only when it fails: a failed getter leaves
// the value where it was.

bool SaveReader::ReadBoolean(bool orNull) {
  bool value = false;
  if (cursor_->Apply([](auto& v) { return v.get_bool(); }).get(value) != simdjson::SUCCESS) {
    Mismatch(Kind::kBoolean, "true or false", orNull);
  }
  cursor_->consumed = true;
  return value;
}

void SaveReader::ReadString(std::string& out, bool orNull) {
  std::string_view text;
  if (cursor_->Apply([](auto& v) { return v.get_string(); }).get(text) != simdjson::SUCCESS) {
    Mismatch(Kind::kString, "a string", orNull);
  }
  out.assign(text);
  cursor_->consumed = true;
}

// Integers are exact in 64 bits; any other number (a fraction, an exponent, an integer past 64 bits) is a
// number that is not an integer.
SaveReader::Number SaveReader::ReadNumber(bool orNull) {
  Number number;
  std::int64_t signedValue = 0;
  if (cursor_->Apply([](auto& v) { return v.get_int64(); }).get(signedValue) == simdjson::SUCCESS) {
    number.integer = true;
    number.negative = signedValue < 0;
    number.magnitude =
        number.negative ? 0 - static_cast<std::uint64_t>(signedValue) : static_cast<std::uint64_t>(signedValue);
  } else if (Peek() != Kind::kNumber) {
    WrongKind("an integer", orNull);
  } else if (cursor_->Apply([](auto& v) { return v.get_uint64(); }).get(number.magnitude) == simdjson::SUCCESS) {
    number.integer = true;
  } else {
    cursor_->Get(number.real, [](auto& v) { return v.get_double(); });
  }
  cursor_->consumed = true;
  return number;
}

void SaveReader::ForEachMember(Visit<std::string_view> onMember) {
  Cursor& cursor = *cursor_;
  od::object object;
  const Cursor::Position outer = cursor.Enter(*this, object);
  for (auto member : object) {
    od::field field;
    if (const simdjson::error_code error = std::move(member).get(field)) Refuse(simdjson::error_message(error));
    // A key is a plain name nearly always: it is read where it stands, and unescaped only when it has to be
    // (the text's strings are closed, so the end is there).
    const char* const raw = field.key().raw();
    const char* end = raw;
    while (*end != '"' && *end != '\\') ++end;
    std::string_view key(raw, static_cast<std::size_t>(end - raw));
    if (*end == '\\') {
      if (const simdjson::error_code error = field.unescaped_key().get(key)) Refuse(simdjson::error_message(error));
    }
    cursor.value = &field.value();
    cursor.consumed = false;
    onMember(key);
    if (!cursor.consumed) SkipValue();
  }
  cursor.Leave(outer);
}

void SaveReader::ForEachElement(Visit<std::size_t> onElement) {
  Cursor& cursor = *cursor_;
  od::array array;
  const Cursor::Position outer = cursor.Enter(*this, array);
  std::size_t index = 0;
  for (auto element : array) {
    od::value value;
    if (const simdjson::error_code error = std::move(element).get(value)) Refuse(simdjson::error_message(error));
    cursor.value = &value;
    cursor.consumed = false;
    onElement(index++);
    if (!cursor.consumed) SkipValue();
  }
  cursor.Leave(outer);
}

void SaveReader::Finish() {
  // Past the document's value there is no location left; anything else is more text.
  const char* more = nullptr;
  if (cursor_->document.current_location().get(more) == simdjson::SUCCESS) Refuse("more text after the value");
}

engine::Json SaveReader::TreeAtCursor() {
  switch (Peek()) {
    case Kind::kObject: {
      engine::Json object = engine::Json::object();
      // A key met again takes its first place with the later value, as the library merges it.
      ReadObject([&](std::string_view key) { object[std::string(key)] = TreeAtCursor(); });
      return object;
    }
    case Kind::kArray: {
      engine::Json array = engine::Json::array();
      ReadArray([&](std::size_t) { array.push_back(TreeAtCursor()); });
      return array;
    }
    case Kind::kString: {
      std::string text;
      ReadString(text, false);
      return text;
    }
    case Kind::kBoolean:
      return ReadBoolean(false);
    case Kind::kNull:
      TakeNull();
      return nullptr;
    case Kind::kNumber:
      break;
  }
  const Number number = ReadNumber(false);
  if (!number.integer) return number.real;
  if (number.negative) return static_cast<std::int64_t>(0 - number.magnitude);
  return number.magnitude;
}

engine::Json SaveReader::ReadTree(Buffers& buffers, std::string_view text, std::string_view rootName) {
  try {
    SaveReader reader(buffers, AsTheLibraryReadsIt(text), rootName);
    engine::Json tree = reader.TreeAtCursor();
    reader.Finish();
    return tree;
  } catch (const Refused& refused) {
    // Worded as every other JSON text from outside is (line, column, what was expected), with simdjson's
    // own words for the rare text only the library would take (an exponent of twenty digits, say).
    try {
      engine::ParseJsonText(text);
    } catch (const engine::JsonTextError& e) {
      throw RecordReadException(std::string(rootName), e.what());
    }
    throw RecordReadException(std::string(rootName), refused.why);
  }
}

std::string SaveReader::Path() const {
  std::vector<const Scope*> scopes;
  for (const Scope* scope = scope_; scope != nullptr; scope = scope->parent_) scopes.push_back(scope);
  std::string path(root_);
  for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
    if ((*it)->indexPlusOne_ == 0) {
      path.push_back('.');
      path.append((*it)->member_);
    } else {
      path.push_back('[');
      path.append(std::to_string((*it)->indexPlusOne_ - 1));
      path.push_back(']');
    }
  }
  return path;
}

}  // namespace game
