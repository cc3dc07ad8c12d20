/*
 * Turns a graph's description into what one agent needs: a fresh node tree and a filled
 * blackboard. InstantiateRoot takes the tree from the factory or reads it from the kept JSON, and
 * FillBlackboard creates the slots and their starting values. OnAfterLoad checks the declarations
 * first, then runs both on a throwaway blackboard and binds the result, so a mistake surfaces at
 * load. The graph itself holds only the description; both calls are const and keep nothing of what
 * they make.
 */
#include "engine/behaviour/BehaviourGraph.h"

#include <set>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/behaviour/VariableBinder.h"
#include "engine/core/Assert.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Reads a graph's tree: asset references go through the graph's database; a graph has no object tree.
class GraphReadContext final : public IContentContext {
 public:
  GraphReadContext(AssetDatabase& database, std::string file) : database_(database), file_(std::move(file)) {}

  const std::string& file() const override { return file_; }
  const TypeRegistry& types() const override { return database_.types(); }
  Asset& LoadAsset(std::string_view path, const std::string& fieldPath) override {
    return database_.LoadReference(path, file_, fieldPath);
  }
  GameObject& FindObject(std::string_view, const std::string& fieldPath) override {
    throw ContentError(file_, fieldPath, "a behaviour graph has no objects to refer to: use a blackboard variable");
  }

 private:
  AssetDatabase& database_;
  std::string file_;
};

}  // namespace

void BehaviourGraph::AddVariable(std::string name, BlackboardType type, Json value) {
  variables_.push_back(BlackboardVariableDefinition{std::move(name), type, std::move(value)});
}

std::unique_ptr<Node> BehaviourGraph::InstantiateRoot() const {
  // A factory wins over a JSON root when both are set, and it needs no database.
  if (factory_) return factory_();
  if (root_.is_null()) return nullptr;
  REDOUBT_ASSERT(database() != nullptr,
                 "BehaviourGraph: a graph described in JSON needs the AssetDatabase that loaded it");
  GraphReadContext context(*database(), AssetDatabase::FileName(assetPath()));
  std::unique_ptr<Node> root;
  JsonReader::Read(context, root_, root, "root");
  return root;
}

void BehaviourGraph::FillBlackboard(Blackboard& board) const {
  for (const BlackboardVariableDefinition& definition : variables_) {
    // Looked up before Add, which hands back an existing slot. The first declaration wins: with
    // "Pause" = 0.5 and then "Pause" = 2, the second pass leaves the slot alone and it keeps 0.5.
    const bool declaredBefore = board.Has(definition.name);
    BlackboardSlot& slot = board.Add(definition.name, definition.type);
    if (declaredBefore || definition.value.is_null()) continue;
    switch (definition.type) {
      case BlackboardType::Number:
        // Variables added through AddVariable arrive here unchecked, so a value of the wrong kind
        // is skipped and the slot stays empty.
        if (definition.value.is_number()) slot.number = definition.value.get<double>();
        break;
      case BlackboardType::Bool:
        if (definition.value.is_boolean()) slot.flag = definition.value.get<bool>();
        break;
      case BlackboardType::Object:
        if (definition.value.is_string() && database() != nullptr) {
          slot.object.Reset(&database()->Load(definition.value.get<std::string>()));
        }
        break;
    }
  }
  // Add changes nothing when the graph declared "Self" itself, so a starting value given there
  // survives.
  board.Add(kSelf, BlackboardType::Object);
}

void BehaviourGraph::OnAfterLoad() {
  const std::string file = AssetDatabase::FileName(assetPath());
  std::set<std::string> names;
  for (std::size_t i = 0; i < variables_.size(); ++i) {
    const BlackboardVariableDefinition& definition = variables_[i];
    const std::string path = "blackboard[" + std::to_string(i) + "]";
    if (definition.name.empty()) throw ContentError(file, path + ".name", "a variable needs a name");
    if (!names.insert(definition.name).second) {
      throw ContentError(file, path + ".name", "variable \"" + definition.name + "\" is declared twice");
    }
    if (definition.name == kSelf && definition.type != BlackboardType::Object) {
      throw ContentError(file, path + ".type", "\"Self\" is the agent's object and must be an Object");
    }
    const Json& value = definition.value;
    if (value.is_null()) continue;
    // An Object's value must be a string starting with '@': rfind with position 0 matches only at
    // the front, so "@tree" fits and "tree@" does not.
    const bool fits = (definition.type == BlackboardType::Number && value.is_number()) ||
                      (definition.type == BlackboardType::Bool && value.is_boolean()) ||
                      (definition.type == BlackboardType::Object && value.is_string() &&
                       value.get_ref<const std::string&>().rfind('@', 0) == 0);
    if (!fits) {
      throw ContentError(file, path + ".value",
                         "does not fit a " + std::string(*EnumToName(definition.type)) + " variable");
    }
    if (definition.type == BlackboardType::Object) {
      // The returned asset is unused here; FillBlackboard loads it again when it fills a slot.
      GraphReadContext context(*database(), file);
      context.LoadAsset(value.get<std::string>(), path + ".value");
    }
  }
  if (root_.is_null()) throw ContentError(file, "root", "a behaviour graph needs a root node");

  // Read and link once, so what would fail in every agent fails here, naming this file.
  std::unique_ptr<Node> root = InstantiateRoot();
  if (!root) throw ContentError(file, "root", "a behaviour graph needs a root node");
  Blackboard board;
  FillBlackboard(board);
  // No agent exists at load time, so the binder gets nullptr in its place.
  VariableBinder binder(board, nullptr);
  binder.Bind(*root);
  // Only the first problem reaches the error.
  if (!binder.problems().empty()) throw ContentError(file, "root", binder.problems().front());
}

}  // namespace engine
