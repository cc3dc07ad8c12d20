/*
 * Appends JSON tokens to one growing string and keeps a stack with one flag per open object or
 * array. Opening a container pushes a flag, NextEntry uses the top flag to decide on a comma, and
 * Close pops it, so opens and closes must pair up. Values are appended without any check, so the
 * caller has to announce each one with Key or Element or its separator is lost.
 */
#include "game/SaveSystem/SaveWriter.h"

#include <charconv>

#include "engine/core/Assert.h"
#include "engine/reflect/Json.h"
#include "game/SaveSystem/Utf8.h"

namespace game {
namespace {

constexpr char kHex[] = "0123456789abcdef";

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

}  // namespace

std::string SaveWriter::Take() {
  hasEntries_.clear();
  return std::move(out_);
}

void SaveWriter::Key(std::string_view name) {
  NextEntry();
  String(name);
  if (indent_ >= 0) {
    out_.append(": ", 2);
  } else {
    out_.push_back(':');
  }
}

void SaveWriter::Signed(std::int64_t value) {
  char digits[24];
  // The longest 64-bit value takes 20 characters with its sign, so the buffer cannot run out.
  // to_chars writes no terminator, hence the length taken from the end pointer.
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, static_cast<std::size_t>(end - digits));
}

void SaveWriter::Unsigned(std::uint64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, static_cast<std::size_t>(end - digits));
}

void SaveWriter::String(std::string_view text) {
  bool plain = true;
  bool ascii = true;
  // One pass picks the route: text with nothing to escape is appended whole, and the UTF-8 check
  // runs only if some byte is 0x80 or above.
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    plain = plain && !NeedsEscape(byte);
    ascii = ascii && byte < 0x80;
  }
  if (!ascii && !Utf8::IsWellFormed(text)) {
    // Ill-formed UTF-8 (from content strings) is replaced rather than failing the save; the library's own
    // replacement rules keep such files as they always were.
    out_.append(engine::Json(std::string(text)).dump(-1, ' ', false, engine::Json::error_handler_t::replace));
    return;
  }
  out_.push_back('"');
  if (plain) {
    out_.append(text);
  } else {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (!NeedsEscape(byte)) {
        out_.push_back(c);
        continue;
      }
      out_.push_back('\\');
      switch (byte) {
        case '"':
          out_.push_back('"');
          break;
        case '\\':
          out_.push_back('\\');
          break;
        case '\b':
          out_.push_back('b');
          break;
        case '\t':
          out_.push_back('t');
          break;
        case '\n':
          out_.push_back('n');
          break;
        case '\f':
          out_.push_back('f');
          break;
        case '\r':
          out_.push_back('r');
          break;
        default: {
          const char escape[5] = {'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
          out_.append(escape, 5);
        }
      }
    }
  }
  out_.push_back('"');
}

void SaveWriter::Open(char bracket) {
  out_.push_back(bracket);
  hasEntries_.push_back(false);
}

void SaveWriter::Close(char bracket) {
  REDOUBT_ASSERT(!hasEntries_.empty(), "a save object or array closed that was never opened");
  const bool hadEntries = hasEntries_.back();
  // Popped before indenting so that the bracket lines up with the parent's depth. An empty
  // container skips the line break and stays {} or [].
  hasEntries_.pop_back();
  if (hadEntries && indent_ >= 0) {
    out_.push_back('\n');
    Indent(hasEntries_.size());
  }
  out_.push_back(bracket);
}

void SaveWriter::NextEntry() {
  REDOUBT_ASSERT(!hasEntries_.empty(), "a save key or element outside any object or array");
  if (hasEntries_.back()) out_.push_back(',');
  hasEntries_.back() = true;
  if (indent_ >= 0) {
    out_.push_back('\n');
    Indent(hasEntries_.size());
  }
}

// Callers check that indent_ is not negative first; the cast would turn -1 into a huge count.
void SaveWriter::Indent(std::size_t depth) { out_.append(depth * static_cast<std::size_t>(indent_), ' '); }

}  // namespace game
