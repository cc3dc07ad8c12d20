/*
 * Converts a reference to and from content JSON through its asset alone.
 */
#include "engine/scenes/SceneReference.h"

#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"

namespace engine {

void SceneReference::ReadContent(IContentContext& context, const Json& value, const std::string& path) {
  JsonReader::Read(context, value, scene_, path);
  // The old handle is dropped, not released, so copies elsewhere keep working.
  handle_ = SceneOperation();
}

Json SceneReference::WriteContent(IContentWriteContext& context) const {
  return JsonWriter::Write(context, scene_, "");
}

}  // namespace engine
