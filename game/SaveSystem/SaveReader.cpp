#include "game/SaveSystem/SaveReader.h"

#include <charconv>
#include <cstring>
#include <system_error>

#include "engine/reflect/JsonText.h"
#include "game/SaveSystem/RecordReadException.h"
#include "game/SaveSystem/Utf8.h"

namespace game {
namespace {

constexpr std::uint64_t kNegativeLimit = std::uint64_t{1} << 63;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | codePoint >> 6));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | codePoint >> 12));
    out.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | codePoint >> 18));
    out.push_back(static_cast<char>(0x80 | (codePoint >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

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

}  // namespace

SaveReader::SaveReader(std::string_view text, std::string_view rootName)
    : p_(text.data()), end_(text.data() + text.size()), root_(rootName) {
  path_.reserve(16);
}

SaveReader::Kind SaveReader::Peek() {
  SkipSpace();
  if (p_ == end_) Refuse();
  switch (*p_) {
    case '{':
      return Kind::kObject;
    case '[':
      return Kind::kArray;
    case '"':
      return Kind::kString;
    case 't':
    case 'f':
      return Kind::kBoolean;
    case 'n':
      return Kind::kNull;
    default:
      if (*p_ == '-' || IsDigit(*p_)) return Kind::kNumber;
      Refuse();
  }
}

bool SaveReader::TakeNull() {
  if (Peek() != Kind::kNull) return false;
  Literal("null");
  return true;
}

void SaveReader::WrongKind(std::string_view expected, bool orNull, Kind got) const {
  Fail("expected " + std::string(expected) + (orNull ? " or null" : "") + ", got " + KindName(got));
}

void SaveReader::Fail(const std::string& problem) const { throw RecordReadException(Path(), problem); }

void SaveReader::OutOfRange(const Number& number) const { Fail(std::string(number.token) + " is out of range"); }

void SaveReader::SkipValue() {
  switch (Peek()) {
    case Kind::kObject:
      if (!Open('}')) return;
      do {
        MemberKey();
        SkipValue();
      } while (Next('}'));
      return;
    case Kind::kArray:
      if (!Open(']')) return;
      do {
        SkipValue();
      } while (Next(']'));
      return;
    case Kind::kString:
      ScanString();
      return;
    case Kind::kNumber:
      ScanNumber();
      return;
    case Kind::kBoolean:
      Literal(*p_ == 't' ? "true" : "false");
      return;
    case Kind::kNull:
      Literal("null");
      return;
  }
}

bool SaveReader::ReadBoolean(bool orNull) {
  if (Peek() != Kind::kBoolean) WrongKind("true or false", orNull);
  const bool value = *p_ == 't';
  Literal(value ? "true" : "false");
  return value;
}

void SaveReader::ReadString(std::string& out, bool orNull) {
  if (Peek() != Kind::kString) WrongKind("a string", orNull);
  out.assign(ScanString());
}

SaveReader::Number SaveReader::ReadNumber(bool orNull) {
  if (Peek() != Kind::kNumber) WrongKind("an integer", orNull);
  return ScanNumber();
}

bool SaveReader::Open(char close) {
  if (++depth_ > engine::kMaxJsonDepth) Refuse();
  ++p_;
  SkipSpace();
  if (p_ != end_ && *p_ == close) {
    ++p_;
    --depth_;
    return false;
  }
  return true;
}

bool SaveReader::Next(char close) {
  SkipSpace();
  if (p_ == end_) Refuse();
  if (*p_ == ',') {
    ++p_;
    return true;
  }
  if (*p_ != close) Refuse();
  ++p_;
  --depth_;
  return false;
}

std::string_view SaveReader::MemberKey() {
  SkipSpace();
  if (p_ == end_ || *p_ != '"') Refuse();
  const std::string_view key = ScanString();
  SkipSpace();
  if (p_ == end_ || *p_ != ':') Refuse();
  ++p_;
  return key;
}

// The string at the cursor, unescaped: a view of the text when it has no escapes, else of scratch_ (valid
// until the next string with escapes). Refuses what the JSON grammar refuses: control characters, bad
// escapes, lone surrogates and ill-formed UTF-8.
std::string_view SaveReader::ScanString() {
  const char* start = ++p_;
  for (;;) {
    if (p_ == end_) Refuse();
    const auto byte = static_cast<unsigned char>(*p_);
    if (byte == '"') {
      const std::string_view plain(start, static_cast<std::size_t>(p_ - start));
      ++p_;
      return plain;
    }
    if (byte == '\\') break;
    if (byte < 0x20) Refuse();
    if (byte < 0x80) {
      ++p_;
    } else {
      const int length = Utf8::SequenceAt({p_, static_cast<std::size_t>(end_ - p_)}, 0);
      if (length < 0) Refuse();
      p_ += length;
    }
  }
  scratch_.assign(start, p_);
  for (;;) {
    if (p_ == end_) Refuse();
    const auto byte = static_cast<unsigned char>(*p_);
    if (byte == '"') {
      ++p_;
      return scratch_;
    }
    if (byte < 0x20) Refuse();
    if (byte >= 0x80) {
      const int length = Utf8::SequenceAt({p_, static_cast<std::size_t>(end_ - p_)}, 0);
      if (length < 0) Refuse();
      scratch_.append(p_, static_cast<std::size_t>(length));
      p_ += length;
      continue;
    }
    if (byte != '\\') {
      scratch_.push_back(*p_++);
      continue;
    }
    if (++p_ == end_) Refuse();
    const char escape = *p_++;
    switch (escape) {
      case '"':
        scratch_.push_back('"');
        break;
      case '\\':
        scratch_.push_back('\\');
        break;
      case '/':
        scratch_.push_back('/');
        break;
      case 'b':
        scratch_.push_back('\b');
        break;
      case 'f':
        scratch_.push_back('\f');
        break;
      case 'n':
        scratch_.push_back('\n');
        break;
      case 'r':
        scratch_.push_back('\r');
        break;
      case 't':
        scratch_.push_back('\t');
        break;
      case 'u': {
        const auto hex4 = [this]() {
          if (end_ - p_ < 4) Refuse();
          std::uint32_t value = 0;
          for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(*p_++);
            if (digit < 0) Refuse();
            value = value << 4 | static_cast<std::uint32_t>(digit);
          }
          return value;
        };
        std::uint32_t codePoint = hex4();
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) Refuse();
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
          if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') Refuse();
          p_ += 2;
          const std::uint32_t low = hex4();
          if (low < 0xDC00 || low > 0xDFFF) Refuse();
          codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(scratch_, codePoint);
        break;
      }
      default:
        Refuse();
    }
  }
}

// A number by the JSON grammar. Integers are exact; an integer past the 64-bit range, or a fraction or
// exponent the double range cannot hold, is left to the JSON library.
SaveReader::Number SaveReader::ScanNumber() {
  Number number;
  const char* start = p_;
  if (*p_ == '-') {
    number.negative = true;
    ++p_;
  }
  if (p_ == end_ || !IsDigit(*p_)) Refuse();
  bool overflow = false;
  if (*p_ == '0') {
    ++p_;
  } else {
    for (; p_ != end_ && IsDigit(*p_); ++p_) {
      const auto digit = static_cast<std::uint64_t>(*p_ - '0');
      overflow = overflow || number.magnitude > (UINT64_MAX - digit) / 10;
      number.magnitude = number.magnitude * 10 + digit;
    }
  }
  bool fraction = false;
  if (p_ != end_ && *p_ == '.') {
    fraction = true;
    ++p_;
    if (p_ == end_ || !IsDigit(*p_)) Refuse();
    while (p_ != end_ && IsDigit(*p_)) ++p_;
  }
  if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
    fraction = true;
    ++p_;
    if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (p_ == end_ || !IsDigit(*p_)) Refuse();
    while (p_ != end_ && IsDigit(*p_)) ++p_;
  }
  number.token = std::string_view(start, static_cast<std::size_t>(p_ - start));
  if (fraction) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(start, p_, value);
    if (error != std::errc() || end != p_) Refuse();
  } else {
    if (overflow || (number.negative && number.magnitude > kNegativeLimit)) Refuse();
    number.integer = true;
  }
  return number;
}

void SaveReader::Literal(std::string_view word) {
  if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) Refuse();
  p_ += word.size();
}

void SaveReader::SkipSpace() {
  while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
}

void SaveReader::Refuse() const { throw Refused{}; }

std::string SaveReader::Path() const {
  std::string path(root_);
  for (const Segment& segment : path_) {
    if (segment.indexPlusOne == 0) {
      path.push_back('.');
      path.append(segment.member);
    } else {
      path.push_back('[');
      path.append(std::to_string(segment.indexPlusOne - 1));
      path.push_back(']');
    }
  }
  return path;
}

}  // namespace game
