#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/IContentContext.h"

namespace engine {

class AssetDatabase;

// Content read for an AssetDatabase: asset references load through the database and continue this content's
// nesting. What an object reference ("$ref") finds is each kind of content's own (FindObject).
class DatabaseContentContext : public IContentContext {
 public:
  DatabaseContentContext(AssetDatabase& database, std::string file, int nesting);

  const std::string& file() const override { return file_; }
  const TypeRegistry& types() const override;
  Asset& LoadAsset(std::string_view path, const std::string& fieldPath) override;
  Asset& LoadReferenced(std::string_view path, const FieldPath& fieldPath) override;
  int nesting() const override { return nesting_; }

 private:
  AssetDatabase& database_;
  std::string file_;
  int nesting_;
};

}  // namespace engine
