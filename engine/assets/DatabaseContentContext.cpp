/*
 * Passes asset references met while reading one file on to the database, with that file's name and
 * the nesting level the load continues from.
 */
#include "engine/assets/DatabaseContentContext.h"

#include <utility>

#include "engine/assets/AssetDatabase.h"

namespace engine {

DatabaseContentContext::DatabaseContentContext(AssetDatabase& database, std::string file, int nesting)
    : database_(database), file_(std::move(file)), nesting_(nesting) {}

const TypeRegistry& DatabaseContentContext::types() const { return database_.types(); }

Asset& DatabaseContentContext::LoadAsset(std::string_view path, const std::string& fieldPath) {
  return database_.LoadReference(path, file_, FieldPath(fieldPath), nesting_ + 1);
}

Asset& DatabaseContentContext::LoadReferenced(std::string_view path, const FieldPath& fieldPath) {
  // The field's own depth counts too: at nesting 2, a field at depth 3 loads its reference at 6.
  return database_.LoadReference(path, file_, fieldPath, nesting_ + fieldPath.depth() + 1);
}

}  // namespace engine
