#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Where a value sits in the content being read ("levels[2].value"), as a chain of links that live on the
// reader's stack: making one costs nothing, and the text is spelled out only for a message. A link refers
// to its parent and to its key's characters, so both must outlive it; readers make links as temporaries
// for the call that reads the value.
class FieldPath {
 public:
  // The top of the file: "".
  FieldPath() = default;
  // A path given as text by a caller (a template's "objects[3].components[0]").
  explicit FieldPath(std::string_view text) : text_(text), kind_(text.empty() ? Kind::Top : Kind::Text) {}
  // A member of `parent`: "parent.key", or "key" at the top.
  FieldPath(const FieldPath& parent, std::string_view key)
      : parent_(&parent), text_(key), depth_(parent.depth_ + 1), kind_(Kind::Key) {}
  // An element of `parent`: "parent[index]".
  FieldPath(const FieldPath& parent, std::size_t index)
      : parent_(&parent), index_(index), depth_(parent.depth_ + 1), kind_(Kind::Index) {}

  // Copies keep referring to the same parent and key.
  FieldPath(const FieldPath&) = default;
  FieldPath& operator=(const FieldPath&) = delete;

  std::string str() const;
  bool empty() const { return kind_ == Kind::Top; }
  // Links below the path's start (a path given as text counts as none).
  int depth() const { return depth_; }

 private:
  enum class Kind : unsigned char { Top, Text, Key, Index };

  void AppendTo(std::string& out) const;

  const FieldPath* parent_ = nullptr;
  std::string_view text_;
  std::size_t index_ = 0;
  int depth_ = 0;
  Kind kind_ = Kind::Top;
};

}  // namespace engine
