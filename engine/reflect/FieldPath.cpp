/*
 * Spells a path out by recursing to its start and appending each link on the way back: "levels",
 * then "[2]", then ".value".
 */
#include "engine/reflect/FieldPath.h"

namespace engine {

std::string FieldPath::str() const {
  std::string out;
  AppendTo(out);
  return out;
}

void FieldPath::AppendTo(std::string& out) const {
  switch (kind_) {
    case Kind::Top:
      return;
    case Kind::Text:
      out.append(text_);
      return;
    case Kind::Key:
      parent_->AppendTo(out);
      // Asks whether any text precedes the key, so out must start empty.
      if (!out.empty()) out.push_back('.');
      out.append(text_);
      return;
    case Kind::Index:
      parent_->AppendTo(out);
      out.push_back('[');
      out.append(std::to_string(index_));
      out.push_back(']');
      return;
  }
}

}  // namespace engine
