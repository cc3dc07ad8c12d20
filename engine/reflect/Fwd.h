#pragma once

// The reflection module's types by name only, for headers that refer to them without using them; what uses
// one includes its own header. The JSON type itself is in JsonFwd.h.
namespace engine {

class Asset;
template <class T>
class AssetRef;
struct BoundMethod;
class ContentError;
class FieldPath;
class IContentContext;
class IContentWriteContext;
class JsonReader;
class JsonTextError;
class JsonWriter;
class MethodLister;
class TypeInfo;
enum class TypeKind;
class TypeRegistry;

}  // namespace engine
