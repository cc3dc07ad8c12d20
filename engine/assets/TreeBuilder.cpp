/*
 * Turns JSON descriptions of templates and scenes into live objects. AddTemplate and AddScene pass
 * entries to BuildEntry, which sends each to BuildObject or, when it names a template, to
 * BuildInstance, and that recurses into the template's own root. Objects are created and
 * registered by path in a Context on the way, while component fields are only queued in jobs_.
 * ReadFields must follow to fill them, with the source JSON still alive because the jobs point
 * into it; it releases no holds. After a failure, Abandon destroys the held tops.
 */
#include "engine/assets/TreeBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DatabaseContentContext.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/JsonReader.h"

namespace engine {

namespace {

// Deeper than any sane content; what a template containing itself runs into.
constexpr int kMaxDepth = 16;

// Either side may be empty: a template's root has the path "", so its child "Arm" gets "Arm" and
// not "/Arm", while "Arm" and "Hand" give "Arm/Hand".
std::string JoinObjectPath(const std::string& parent, const std::string& name) {
  if (parent.empty()) return name;
  if (name.empty()) return parent;
  return parent + "/" + name;
}

// Strips the ends only: "/Arm/Hand/" becomes "Arm/Hand", "/" becomes the empty path, and a doubled
// slash in the middle stays.
std::string TrimSlashes(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

}  // namespace

// The objects of one template instance (or of a scene) by the paths its own description gives them. Each
// object is also known to the enclosing instance's context, under that instance's path.
class TreeBuilder::Context final : public DatabaseContentContext {
 public:
  Context(AssetDatabase& database, std::string file, Context* parent, std::string prefix, bool scene, int nesting)
      : DatabaseContentContext(database, std::move(file), nesting),
        parent_(parent),
        prefix_(std::move(prefix)),
        scene_(scene) {}

  // Turns a null from Lookup into a content error at `fieldPath`; the dereference at the end
  // relies on Fail not returning.
  GameObject& FindObject(std::string_view path, const std::string& fieldPath) override {
    GameObject* found = Lookup(path);
    if (found == nullptr) {
      JsonReader::Fail(*this, fieldPath,
                       "no object \"" + std::string(path) + "\" in this " + (scene_ ? "scene" : "template"));
    }
    return *found;
  }

  // In a template the empty path finds the root, which is built at "". Callers must handle null,
  // the answer for an unregistered path and for a Ref whose Get gives null.
  GameObject* Lookup(std::string_view path) const {
    auto it = paths_.find(TrimSlashes(path));
    return it == paths_.end() ? nullptr : it->second.Get();
  }
  // First object wins a path, as with Transform::Find.
  void Register(const std::string& path, GameObject& object) {
    paths_.try_emplace(path, &object);
    // Climbs to the outermost context, adding one prefix per instance: "Barrel" in an instance at
    // "Player/Gun" is also "Player/Gun/Barrel" in the scene, and the instance's root, registered
    // as "", is "Player/Gun" there.
    if (parent_ != nullptr) parent_->Register(JoinObjectPath(prefix_, path), object);
  }
  bool isScene() const { return scene_; }

 private:
  // Not owned: the builder's contexts_ keeps the enclosing context until the builder itself goes.
  Context* parent_;
  std::string prefix_;
  bool scene_;
  std::unordered_map<std::string, Ref<GameObject>> paths_;
};

TreeBuilder::TreeBuilder(World& world, AssetDatabase& database) : world_(world), database_(database) {}

TreeBuilder::~TreeBuilder() = default;

TreeBuilder::Context& TreeBuilder::NewContext(const std::string& file, Context* parent, const std::string& prefix,
                                              int depth) {
  // The unique_ptr keeps each Context at a fixed address while contexts_ grows; queued jobs, inner
  // contexts and the references held up the recursion depend on that. The `false` marks a
  // template, so AddScene makes its own context instead of calling this.
  contexts_.push_back(std::make_unique<Context>(database_, file, parent, prefix, false, Nesting(depth)));
  return *contexts_.back();
}

// With a database nesting of 0, the top of a tree gets 0 + 0 + 2 = 2, and an instance at depth 3,
// whose context is made for depth 4, gets 0 + 8 + 2 = 10.
int TreeBuilder::Nesting(int depth) const {
  // What loads this tree (a template validated as it loads, say) is nested already; each object level below
  // is two levels of JSON ("children" and its list), and a component's fields sit two more below its object.
  return database_.nesting() + 2 * depth + 2;
}

// The root is built at the empty path, so paths inside the template leave its name out. "root" is
// only where error messages start their JSON path.
GameObject& TreeBuilder::AddTemplate(const Template& source, Transform* parent, Scene* scene) {
  Context& context = NewContext(AssetDatabase::FileName(source.assetPath()), nullptr, "", 0);
  return BuildEntry(source.root(), parent, scene, context, "", "root", 0);
}

// An entry that fails leaves the roots before it already built and kept in roots_, for Abandon to
// destroy.
std::vector<GameObject*> TreeBuilder::AddScene(const SceneAsset& source, Scene& scene) {
  contexts_.push_back(
      std::make_unique<Context>(database_, AssetDatabase::FileName(source.assetPath()), nullptr, "", true, Nesting(0)));
  Context& context = *contexts_.back();
  const Json& objects = source.objects();
  if (!objects.is_array()) JsonReader::Expected(context, "objects", "a list of objects", objects);
  std::vector<GameObject*> roots;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::string fieldPath = "objects[" + std::to_string(i) + "]";
    const Json& entry = objects[i];
    if (!entry.is_object()) JsonReader::Expected(context, fieldPath, "an object", entry);
    // A scene's paths start at its roots' names.
    roots.push_back(&BuildEntry(entry, nullptr, &scene, context, EntryName(entry, context, fieldPath), fieldPath, 0));
  }
  return roots;
}

// Needed before the object exists, because the caller makes the object's path from it. A reference
// without a leading '@', or to an asset that is not a Template, just gives the default name here;
// BuildInstance reports it when the entry is built.
std::string TreeBuilder::EntryName(const Json& entry, Context& context, const std::string& fieldPath) {
  if (!entry.is_object()) return "GameObject";
  std::string name = "GameObject";
  if (auto it = entry.find("name"); it != entry.end()) {
    JsonReader::Read(context, *it, name, fieldPath + ".name");
    return name;
  }
  // An instance without a name of its own has its template root's.
  auto reference = entry.find("template");
  // rfind from position 0 can match only at the start, so this tests for a leading '@' without
  // searching the rest.
  if (reference == entry.end() || !reference->is_string() ||
      reference->get_ref<const std::string&>().rfind('@', 0) != 0) {
    return name;
  }
  if (auto* source =
          dynamic_cast<Template*>(&context.LoadAsset(reference->get<std::string>(), fieldPath + ".template"))) {
    if (auto n = source->root().find("name"); n != source->root().end() && n->is_string()) name = n->get<std::string>();
  }
  return name;
}

GameObject& TreeBuilder::BuildEntry(const Json& entry, Transform* parent, Scene* scene, Context& context,
                                    const std::string& objectPath, const std::string& fieldPath, int depth) {
  // Depth 16 still builds and 17 fails. Entering a template costs a level just as entering a child
  // does, so a template whose root is an instance of itself reaches the limit too.
  if (depth > kMaxDepth) {
    JsonReader::Fail(
        context, fieldPath,
        "objects nest deeper than " + std::to_string(kMaxDepth) + " levels (does a template contain itself?)");
  }
  if (!entry.is_object()) JsonReader::Expected(context, fieldPath, "an object", entry);
  if (entry.contains("template")) return BuildInstance(entry, parent, scene, context, objectPath, fieldPath, depth);
  return BuildObject(entry, parent, scene, context, objectPath, fieldPath, depth);
}

GameObject& TreeBuilder::BuildObject(const Json& entry, Transform* parent, Scene* scene, Context& context,
                                     const std::string& objectPath, const std::string& fieldPath, int depth) {
  // An entry with "overrides" but no "template" also lands here, and "overrides" is not among the
  // accepted keys.
  JsonReader::CheckKeys(context, entry, {"name", "tag", "layer", "active", "transform", "components", "children"},
                        fieldPath);
  std::string name = "GameObject";
  if (auto it = entry.find("name"); it != entry.end()) JsonReader::Read(context, *it, name, fieldPath + ".name");
  GameObject& object = MakeObject(name, parent, scene);
  // Registration follows the order of the description, so of two siblings with the same name a
  // path finds the one listed first.
  context.Register(objectPath, object);
  ApplyProperties(object, entry, context, fieldPath);

  if (auto list = entry.find("components"); list != entry.end()) {
    const std::string listPath = fieldPath + ".components";
    if (!list->is_array()) JsonReader::Expected(context, listPath, "a list of components", *list);
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string path = listPath + "[" + std::to_string(i) + "]";
      const Json& fields = (*list)[i];
      if (!fields.is_object()) JsonReader::Expected(context, path, "a component {\"$type\": ...}", fields);
      auto type = fields.find("$type");
      if (type == fields.end() || !type->is_string())
        JsonReader::Fail(context, path + ".$type", "a component needs a \"$type\"");
      const std::string typeName = type->get<std::string>();
      const TypeInfo* info = database_.types().Find(typeName);
      if (info == nullptr) JsonReader::Fail(context, path + ".$type", "unknown type " + typeName);
      if (info->kind() != TypeKind::Component)
        JsonReader::Fail(context, path + ".$type", typeName + " is not a component");
      if (info->type() == std::type_index(typeid(Transform))) {
        JsonReader::Fail(context, path + ".$type", "every object has its Transform; set it with \"transform\"");
      }
      if (!info->CanCreate()) JsonReader::Fail(context, path + ".$type", typeName + " cannot be created");
      Component* component = info->AddComponent(object);
      // A factory may make a subclass: read the fields of what was made.
      const TypeInfo* made = database_.types().FindDynamic(*component);
      // Queued before the children's jobs, so a parent's fields are read before theirs. The job
      // keeps pointers to the JSON and the context but its own copy of the path, which is a local
      // of this loop.
      jobs_.push_back(FieldJob{Ref<Component>(component), made != nullptr ? made : info, &fields, &context, path});
    }
  }

  if (auto list = entry.find("children"); list != entry.end()) {
    const std::string listPath = fieldPath + ".children";
    if (!list->is_array()) JsonReader::Expected(context, listPath, "a list of objects", *list);
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string path = listPath + "[" + std::to_string(i) + "]";
      const Json& child = (*list)[i];
      if (!child.is_object()) JsonReader::Expected(context, path, "an object", child);
      BuildEntry(child, &object.transform(), scene, context,
                 JoinObjectPath(objectPath, EntryName(child, context, path)), path, depth + 1);
    }
  }
  return object;
}

// Builds the template's whole tree first, then applies the instance's own properties, then its
// overrides, so the outer description has the last word. Components and children cannot be added
// here: the accepted keys have no place for them.
GameObject& TreeBuilder::BuildInstance(const Json& entry, Transform* parent, Scene* scene, Context& context,
                                       const std::string& objectPath, const std::string& fieldPath, int depth) {
  JsonReader::CheckKeys(context, entry, {"template", "overrides", "name", "tag", "layer", "active", "transform"},
                        fieldPath);
  // BuildEntry sends only entries that contain this key, which a const operator[] could not add.
  const Json& reference = entry["template"];
  const std::string referencePath = fieldPath + ".template";
  if (!reference.is_string() || reference.get_ref<const std::string&>().rfind('@', 0) != 0) {
    JsonReader::Expected(context, referencePath, "a template reference \"@path\"", reference);
  }
  Asset& asset = context.LoadAsset(reference.get<std::string>(), referencePath);
  auto* source = dynamic_cast<Template*>(&asset);
  if (source == nullptr) JsonReader::Fail(context, referencePath, reference.get<std::string>() + " is not a Template");

  // The new context takes this instance's path as its prefix. Lookups do not climb to the parent,
  // so fields written in the template can refer only to objects inside it.
  Context& inner = NewContext(AssetDatabase::FileName(source->assetPath()), &context, objectPath, depth + 1);
  GameObject& root = BuildEntry(source->root(), parent, scene, inner, "", "root", depth + 1);
  // The instance's own properties override its root's.
  if (auto it = entry.find("name"); it != entry.end()) {
    std::string name;
    JsonReader::Read(context, *it, name, fieldPath + ".name");
    root.SetName(std::move(name));
  }
  // Errors go to the outer context because these keys stand in the outer file, not in the
  // template.
  ApplyProperties(root, entry, context, fieldPath);

  if (auto list = entry.find("overrides"); list != entry.end()) {
    const std::string listPath = fieldPath + ".overrides";
    if (!list->is_array()) JsonReader::Expected(context, listPath, "a list of overrides", *list);
    for (std::size_t i = 0; i < list->size(); ++i) {
      // Applied in list order: when two overrides set the same property of one object, the later
      // one stays.
      ApplyOverride((*list)[i], inner, context, listPath + "[" + std::to_string(i) + "]");
    }
  }
  return root;
}

GameObject& TreeBuilder::MakeObject(const std::string& name, Transform* parent, Scene* scene) {
  // A parent's scene goes before the `scene` argument, so parent and child start out in the same
  // scene.
  GameObject* object = world_.CreateGameObject(name, parent != nullptr ? &parent->gameObject().scene() : scene);
  // The top of what is built is held, so nothing below it wakes, wherever it is put.
  const bool top = parent == nullptr || !made_.contains(&parent->gameObject());
  if (top) {
    // Has to come before SetParent, which may put the object under a parent that is already live.
    object->HoldLifecycle();
    roots_.emplace_back(object);
  }
  if (parent != nullptr) object->transform().SetParent(parent, false);
  // Remembered so that a child made later under this object is not taken for another top and held
  // separately.
  made_.insert(object);
  return *object;
}

// Shared by plain objects, instances and overrides. A key that is absent leaves its property
// alone, so an instance that gives only "tag" keeps the layer, active state and transform its
// template set.
void TreeBuilder::ApplyProperties(GameObject& object, const Json& entry, Context& context,
                                  const std::string& fieldPath) {
  if (auto it = entry.find("tag"); it != entry.end()) {
    std::string tag;
    JsonReader::Read(context, *it, tag, fieldPath + ".tag");
    const ProjectSettings& settings = database_.settings();
    // A project that defines no tags accepts any tag; checking starts once there is one in the
    // list.
    if (!settings.tags.empty() && !settings.IsTagDefined(tag)) {
      JsonReader::Fail(context, fieldPath + ".tag", "unknown tag \"" + tag + "\"");
    }
    object.SetTag(std::move(tag));
  }
  if (auto it = entry.find("layer"); it != entry.end()) {
    const std::string path = fieldPath + ".layer";
    int layer = 0;
    // A layer is given by name or by number. NameToLayer answers an unknown name with a negative
    // value; a number must fall in the range, so 31 passes and 32 is refused.
    if (it->is_string()) {
      layer = database_.settings().NameToLayer(it->get<std::string>());
      if (layer < 0) JsonReader::Fail(context, path, "unknown layer \"" + it->get<std::string>() + "\"");
    } else {
      JsonReader::Read(context, *it, layer, path);
      if (layer < 0 || layer >= ProjectSettings::kLayerCount) {
        JsonReader::Fail(context, path, "layer " + std::to_string(layer) + " is outside 0..31");
      }
    }
    object.SetLayer(layer);
  }
  if (auto it = entry.find("active"); it != entry.end()) {
    bool active = true;
    JsonReader::Read(context, *it, active, fieldPath + ".active");
    object.SetActive(active);
  }
  if (auto it = entry.find("transform"); it != entry.end())
    ApplyTransform(object, *it, context, fieldPath + ".transform");
}

void TreeBuilder::ApplyTransform(GameObject& object, const Json& value, Context& context,
                                 const std::string& fieldPath) {
  if (!value.is_object())
    JsonReader::Expected(context, fieldPath, "an object {\"position\", \"rotation\", \"scale\"}", value);
  JsonReader::CheckKeys(context, value, {"position", "rotation", "scale"}, fieldPath);
  Transform& transform = object.transform();
  // A NaN or an infinity in a transform spreads to every child's world position and to physics: refused.
  const FieldPath path(fieldPath);
  if (auto it = value.find("position"); it != value.end()) {
    // Starts from the current value, so whatever the reader leaves unset stays as it was. The
    // setter comes after ReadFinite, so a refused value does not reach the transform.
    Vector3 position = transform.localPosition();
    JsonReader::ReadFinite(context, *it, position, FieldPath(path, "position"));
    transform.SetLocalPosition(position);
  }
  if (auto it = value.find("rotation"); it != value.end()) {
    Quaternion rotation = transform.localRotation();
    JsonReader::ReadFinite(context, *it, rotation, FieldPath(path, "rotation"));
    transform.SetLocalRotation(rotation);
  }
  if (auto it = value.find("scale"); it != value.end()) {
    Vector3 scale = transform.localScale();
    JsonReader::ReadFinite(context, *it, scale, FieldPath(path, "scale"));
    transform.SetLocalScale(scale);
  }
}

// Two contexts are needed because the override is written in the outer file but its path is
// relative to the template: `instance` finds the target, `outer` takes the errors. Without a
// "path" the target is the template's root.
void TreeBuilder::ApplyOverride(const Json& entry, Context& instance, Context& outer, const std::string& fieldPath) {
  if (!entry.is_object()) JsonReader::Expected(outer, fieldPath, "an override {\"path\", ...}", entry);
  JsonReader::CheckKeys(
      outer, entry, {"path", "component", "index", "fields", "name", "tag", "layer", "active", "transform"}, fieldPath);
  std::string path;
  if (auto it = entry.find("path"); it != entry.end()) JsonReader::Read(outer, *it, path, fieldPath + ".path");
  GameObject* target = instance.Lookup(path);
  if (target == nullptr) {
    JsonReader::Fail(outer, fieldPath + ".path", "no object \"" + path + "\" in " + instance.file());
  }
  if (auto it = entry.find("name"); it != entry.end()) {
    std::string name;
    JsonReader::Read(outer, *it, name, fieldPath + ".name");
    // Paths were fixed when the objects were built, so a later override still finds this one under
    // its old name.
    target->SetName(std::move(name));
  }
  ApplyProperties(*target, entry, outer, fieldPath);

  auto component = entry.find("component");
  auto fields = entry.find("fields");
  if (component == entry.end()) {
    if (fields != entry.end()) JsonReader::Fail(outer, fieldPath + ".fields", "fields need a \"component\"");
    return;
  }
  std::string typeName;
  JsonReader::Read(outer, *component, typeName, fieldPath + ".component");
  std::size_t index = 0;
  if (auto it = entry.find("index"); it != entry.end()) JsonReader::Read(outer, *it, index, fieldPath + ".index");
  Component* found = JsonReader::FindComponent(outer, *target, typeName, index, fieldPath + ".component");
  if (fields == entry.end()) return;
  if (!fields->is_object()) JsonReader::Expected(outer, fieldPath + ".fields", "an object of fields", *fields);
  const TypeInfo* info = database_.types().FindDynamic(*found);
  if (info == nullptr) info = database_.types().Find(typeName);
  // Queued after the template's own jobs, so it is read on top of them: a field the template sets
  // to 5 and the override to 8 is read as 5 first and ends as 8. With `outer` as context, object
  // paths in these fields resolve in the enclosing description.
  jobs_.push_back(FieldJob{Ref<Component>(found), info, &*fields, &outer, fieldPath + ".fields"});
}

// Keeps to queue order, which is what lets overrides win. A component whose Ref gives null by now
// is skipped. The queue is cleared only after the last job, so a second call has nothing to
// repeat.
void TreeBuilder::ReadFields() {
  for (std::size_t i = 0; i < jobs_.size(); ++i) {
    FieldJob& job = jobs_[i];
    Component* component = job.component.Get();
    if (component == nullptr) continue;
    JsonReader reader(*job.context, *job.fields, job.path);
    job.info->Read(*component, reader);
    reader.Finish();
  }
  jobs_.clear();
}

// Destroys the tops last to first and skips any whose Ref gives null. The contexts are not cleared
// here; they stay until the builder is destroyed.
void TreeBuilder::Abandon() {
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
    if (GameObject* root = it->Get()) world_.DestroyImmediate(root);
  }
  roots_.clear();
  jobs_.clear();
  made_.clear();
}

}  // namespace engine
