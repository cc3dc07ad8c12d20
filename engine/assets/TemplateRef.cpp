/*
 * Reads and writes through the held AssetRef, so a TemplateRef field has the same content form as
 * a plain AssetRef<Template>.
 */
#include "engine/assets/TemplateRef.h"

#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"

namespace engine {

void TemplateReference::ReadContent(IContentContext& context, const Json& value, const FieldPath& path) {
  JsonReader::Read(context, value, template_, path);
}

Json TemplateReference::WriteContent(IContentWriteContext& context) const {
  return JsonWriter::Write(context, template_, "");
}

}  // namespace engine
