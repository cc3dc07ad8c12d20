#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/IContentContext.h"
#include "engine/reflect/JsonFwd.h"

namespace engine {

class AssetDatabase;
class Component;
class GameObject;
class Scene;
class SceneAsset;
class Template;
class Transform;
class TypeInfo;
class World;

// Builds object trees from template and scene descriptions, in two passes: first every object and
// component (held, so nothing wakes), then every component's fields, so in-tree references can point
// anywhere in the tree. Used by Template and SceneManager; not a public API.
class TreeBuilder {
 public:
  TreeBuilder(World& world, AssetDatabase& database);
  ~TreeBuilder();
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  // A held instance of `source` under `parent` (or a root of `scene`, or of the active scene).
  GameObject& AddTemplate(const Template& source, Transform* parent, Scene* scene);
  // The scene's roots, each held, in order.
  std::vector<GameObject*> AddScene(const SceneAsset& source, Scene& scene);
  // Second pass: reads the fields.
  void ReadFields();
  // Destroys what was built (after a failure).
  void Abandon();

 private:
  class Context;
  struct FieldJob {
    Ref<Component> component;
    const TypeInfo* info;
    const Json* fields;
    Context* context;
    std::string path;
  };

  GameObject& BuildEntry(const Json& entry, Transform* parent, Scene* scene, Context& context,
                         const std::string& objectPath, const std::string& fieldPath, int depth);
  GameObject& BuildObject(const Json& entry, Transform* parent, Scene* scene, Context& context,
                          const std::string& objectPath, const std::string& fieldPath, int depth);
  GameObject& BuildInstance(const Json& entry, Transform* parent, Scene* scene, Context& context,
                            const std::string& objectPath, const std::string& fieldPath, int depth);
  // The name an entry's object will have (an instance's template root's when it gives none).
  std::string EntryName(const Json& entry, Context& context, const std::string& fieldPath);
  GameObject& MakeObject(const std::string& name, Transform* parent, Scene* scene);
  void ApplyProperties(GameObject& object, const Json& entry, Context& context, const std::string& fieldPath);
  void ApplyTransform(GameObject& object, const Json& value, Context& context, const std::string& fieldPath);
  void ApplyOverride(const Json& entry, Context& instance, Context& outer, const std::string& fieldPath);
  Context& NewContext(const std::string& file, Context* parent, const std::string& prefix, int depth);
  // The content nesting of a context for objects `depth` levels into the tree (see IContentContext::nesting).
  int Nesting(int depth) const;

  World& world_;
  AssetDatabase& database_;
  std::vector<std::unique_ptr<Context>> contexts_;
  std::vector<FieldJob> jobs_;
  std::vector<Ref<GameObject>> roots_;  // the held tops of what was built
  std::unordered_set<const GameObject*> made_;
};

}  // namespace engine
