#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Fwd.h"
#include "engine/reflect/FieldPath.h"
#include "engine/reflect/Fwd.h"

namespace engine {

// What a JsonReader needs from whoever is loading: the file for messages, the types, asset references and
// in-tree references. Implemented by the AssetDatabase (data assets) and by template and scene building.
class IContentContext {
 public:
  virtual ~IContentContext() = default;

  // Content-relative file name for messages, e.g. "stats/player.json".
  virtual const std::string& file() const = 0;
  virtual const TypeRegistry& types() const = 0;
  // "@stats/player" or "stats/player". A file that does not exist or fails to load is a ContentError
  // naming this file and `fieldPath`.
  virtual Asset& LoadAsset(std::string_view path, const std::string& fieldPath) = 0;
  // The same for a reference read at `fieldPath`: the path is spelled out only for an error, and what the
  // reference loads continues this content's nesting.
  virtual Asset& LoadReferenced(std::string_view path, const FieldPath& fieldPath) {
    return LoadAsset(path, fieldPath.str());
  }
  // An object of the template or scene being built, by path ("Body/Weapon"; "" is the template's root).
  // A ContentError when there is no such object, or when the content has no object tree.
  virtual GameObject& FindObject(std::string_view path, const std::string& fieldPath) = 0;
  // Levels of content entered before this context's own JSON (references followed, objects nested). A read
  // nested deeper than kMaxJsonDepth in all is a ContentError, so no chain of content recurses past it.
  virtual int nesting() const { return 0; }
};

// What a JsonWriter needs: the types, and the path of an object of the tree being written.
class IContentWriteContext {
 public:
  virtual ~IContentWriteContext() = default;

  virtual const std::string& file() const = 0;
  virtual const TypeRegistry& types() const = 0;
  // Empty when `object` is not part of the tree being written (or there is no tree).
  virtual std::optional<std::string> PathOf(const GameObject& object) const = 0;
};

}  // namespace engine
