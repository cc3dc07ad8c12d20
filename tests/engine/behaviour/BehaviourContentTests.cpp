/*
 * Loads behaviour graphs from JSON and checks the result: a templated worker that runs to success,
 * separate trees for agents sharing a graph, literal and linked fields, and the exact text of
 * content errors. The fixture first registers the test nodes with the database's type registry,
 * because the "$type" names in the content are resolved there. Graphs are either written through
 * TempContent and loaded by path, or passed as parsed JSON under a path that the errors then
 * quote.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/behaviour/BehaviourContentTypes.h"
#include "engine/behaviour/BehaviourGraph.h"
#include "engine/behaviour/BehaviourGraphAgent.h"
#include "engine/behaviour/NavigateToTargetAction.h"
#include "engine/behaviour/WaitAction.h"
#include "engine/reflect/ContentError.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/engine/behaviour/BehaviourTestNodes.h"

namespace engine::test {
namespace {

// Registered with RegisterRecord alone: its variables could not be linked.
class PlainAction final : public Action {
 public:
  template <class V>
  void Reflect(V& v) {
    Action::Reflect(v);
  }
};

// "Skip" has no value and reads as false, so the check fails and the selector falls through to the
// search. That stores the tagged object in the variable "Spot", from which the walk takes its
// target. A string in a field such as "seconds" names a blackboard variable, while a number such
// as the speed is a literal.
constexpr const char* kWorkerGraph = R"({
  "$type": "BehaviourGraph",
  "repeat": false,
  "blackboard": [{"name": "Spot", "type": "Object"},
                 {"name": "Pause", "type": "Number", "value": 0.5},
                 {"name": "Skip", "type": "Bool"}],
  "root": {"$type": "Sequence", "children": [
    {"$type": "Selector", "children": [
      {"$type": "CheckCondition", "conditions": [{"$type": "FlagCondition", "flag": "Skip"}]},
      {"$type": "FindTaggedAction", "tag": "Spot", "Result": "Spot"}]},
    {"$type": "NavigateToTarget", "Target": "Spot", "speed": 4, "stoppingDistance": 0.5},
    {"$type": "Wait", "seconds": "Pause"}]}
})";

class BehaviourContentTest : public ::testing::Test {
 protected:
  TempContent content;
  // Built from content.root(), so content has to be declared before it.
  AssetDatabase database{content.root(), engine::EngineContent()};
  engine::EngineWorld world;

  void SetUp() override {
    TypeRegistry& types = database.types();
    RegisterBehaviourNode<FindTaggedAction, Action>(types, "FindTaggedAction");
    RegisterBehaviourCondition<FlagCondition>(types, "FlagCondition");
    types.RegisterRecord<PlainAction, Action>("PlainAction");
    types.RegisterComponent<FakeMover>("FakeMover");
  }

  // Returns the message of the ContentError, or "loaded" if nothing was thrown, so a case that
  // wrongly loads shows up as a plain text mismatch. Both arguments are raw JSON spliced into the
  // graph and must parse on their own; "null" is a valid root here. Other exception types pass
  // through and fail the test.
  std::string LoadError(const std::string& root, const std::string& blackboard = "[]") {
    try {
      database.LoadFromJson("graphs/bad", Json::parse(R"({"$type": "BehaviourGraph", "blackboard": )" + blackboard +
                                                      R"(, "root": )" + root + "}"));
    } catch (const ContentError& e) {
      return e.what();
    }
    return "loaded";
  }
};

TEST_F(BehaviourContentTest, WorkerFromATemplateRunsItsGraphToSuccess) {
  content.Write("graphs/worker", kWorkerGraph);
  content.Write("templates/worker", R"({"$type": "Template", "root": {"name": "Worker", "components": [
    {"$type": "BehaviourGraphAgent", "graph": "@graphs/worker"}, {"$type": "FakeMover"}]}})");
  GameObject* spot = world.CreateGameObject("Spot");
  spot->SetTag("Spot");
  spot->transform().SetPosition({3, 0, 0});

  GameObject& worker = database.Load<Template>("templates/worker").Instantiate(world);
  auto* agent = worker.GetComponent<BehaviourGraphAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->blackboard().Get<float>("Pause"), 0.5f);

  // The search succeeds in frame 2 and the walk starts there, at 4 * 0.25 = 1 unit a frame. The
  // mover reaches x = 3 in frame 4, the graph sees that in frame 5 and starts the wait, and frames
  // 6 and 7 make up the 0.5 s.
  world.StepFrames(6, 0.25f);  // search, walk 3 units, half of the pause
  EXPECT_EQ(agent->status(), Node::Status::Running);
  EXPECT_TRUE(agent->Find<WaitAction>()->isRunning());
  EXPECT_EQ(agent->blackboard().Get<Ref<GameObject>>("Spot"), spot);
  world.Step(0.25f);
  EXPECT_EQ(agent->status(), Node::Status::Success);
  // A stopping distance of 0.5 would allow 2.5, but at x = 2 the mover is still 1 unit away and
  // its next step lands on 3.
  EXPECT_FLOAT_EQ(worker.transform().position().x, 3.0f);
}

TEST_F(BehaviourContentTest, EveryAgentGetsATreeOfItsOwn) {
  content.Write("graphs/worker", kWorkerGraph);
  auto& graph = database.Load<BehaviourGraph>("graphs/worker");
  auto* first = world.CreateGameObject("A")->AddComponent<BehaviourGraphAgent>();
  auto* second = world.CreateGameObject("B")->AddComponent<BehaviourGraphAgent>();
  first->SetGraph(&graph);
  second->SetGraph(&graph);
  ASSERT_NE(first->root(), nullptr);
  EXPECT_NE(first->root(), second->root());
  // The value goes to the first agent's own blackboard; the second keeps the 0.5 declared in the
  // graph.
  first->SetVariableValue("Pause", 2.0);
  EXPECT_EQ(second->blackboard().Get<float>("Pause"), 0.5f);
}

TEST_F(BehaviourContentTest, ContentErrorsNameTheGraphFile) {
  // The whole message is compared: file, place, reason. Errors in the JSON itself give the field,
  // as in blackboard[0].value, while link errors give the chain of node classes, as in Sequence >
  // WaitAction, which differ from the "$type" names in the content.
  const struct {
    const char* name;
    std::string root;
    std::string blackboard;
    std::string error;
  } cases[] = {
      {"unknown variable", R"({"$type": "NavigateToTarget", "Target": "Spott"})",
       R"([{"name": "Spot", "type": "Object"}])",
       "graphs/bad.json: root: NavigateToTargetAction: Target: no blackboard variable \"Spott\""},
      {"variable of another kind", R"({"$type": "Wait", "seconds": "Spot"})", R"([{"name": "Spot", "type": "Object"}])",
       "graphs/bad.json: root: WaitAction: seconds: blackboard variable \"Spot\" holds Object, not Number"},
      {"nested node", R"({"$type": "Sequence", "children": [{"$type": "Wait", "seconds": "Nope"}]})", "[]",
       "graphs/bad.json: root: Sequence > WaitAction: seconds: no blackboard variable \"Nope\""},
      {"unknown node type", R"({"$type": "Teleport"})", "[]", "graphs/bad.json: root.$type: unknown type Teleport"},
      {"node registered without its helper", R"({"$type": "PlainAction"})", "[]",
       "graphs/bad.json: root: PlainAction: made without GraphElement::Make (or registered without "
       "RegisterBehaviourNode)"},
      {"value of another kind", R"({"$type": "Wait"})", R"([{"name": "Pause", "type": "Number", "value": "long"}])",
       "graphs/bad.json: blackboard[0].value: does not fit a Number variable"},
      {"declared twice", R"({"$type": "Wait"})",
       R"([{"name": "Pause", "type": "Number"}, {"name": "Pause", "type": "Bool"}])",
       "graphs/bad.json: blackboard[1].name: variable \"Pause\" is declared twice"},
      {"no root", "null", "[]", "graphs/bad.json: root: a behaviour graph needs a root node"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadError(c.root, c.blackboard), c.error);
  }
}

TEST_F(BehaviourContentTest, LiteralsAndLinksReadFromContent) {
  // The cast is unchecked and relies on the "$type" in the text below.
  auto& graph = static_cast<BehaviourGraph&>(database.LoadFromJson("graphs/walk", Json::parse(R"({
    "$type": "BehaviourGraph",
    "blackboard": [{"name": "Goal", "type": "Object"}],
    "root": {"$type": "NavigateToTarget", "Agent": null, "Target": "Goal", "speed": 2.5}})")));
  auto* agent = world.CreateGameObject("Walker")->AddComponent<BehaviourGraphAgent>();
  agent->SetGraph(&graph);
  auto* navigate = agent->Find<NavigateToTargetAction>();
  ASSERT_NE(navigate, nullptr);
  // A null in the content leaves the variable without a link, unlike the string given for
  // "Target".
  EXPECT_FALSE(navigate->Agent.isLinked());
  EXPECT_EQ(navigate->Target.name(), "Goal");
  // Bound without a single step: taking the graph is enough to build the tree and resolve its
  // links.
  EXPECT_TRUE(navigate->Target.isBound());
  EXPECT_FLOAT_EQ(navigate->speed.Value(), 2.5f);
  EXPECT_FLOAT_EQ(navigate->stoppingDistance.Value(), 0.2f);  // default kept
}

}  // namespace
}  // namespace engine::test
