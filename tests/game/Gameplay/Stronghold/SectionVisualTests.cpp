/*
 * Checks when a section visual shows or hides its own game object, given the sections bought so
 * far. Each table row sets the visual's default, its authored state and, through a lambda, its
 * lists and rules; the rule test then passes the bought sections to ProcessPersistentIDs and
 * compares the object's active flag. The fixture makes fresh sections and a visual for each test,
 * and its Group and Rule helpers build conditions from section names. The last test makes several
 * calls on one visual to show that each is judged anew.
 */
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Gameplay/Stronghold/StrongholdSection.h"
#include "game/Gameplay/Stronghold/StrongholdSectionVisual.h"
#include "game/SaveSystem/PersistentID.h"

namespace game {
namespace {

// Sections A, B and C with identifiers, N without one, and the visual under test.
class SectionVisualTest : public testing::Test {
 public:
  // The members are public because the case lambdas, which are not part of the class, call Id,
  // Group and Rule. N gets no PersistentID, so its id stays unset.
  SectionVisualTest() {
    for (const char* name : {"A", "B", "C"}) sections[name] = &Section(name, true);
    sections["N"] = &Section("N", false);
    engine::GameObject* go = world.CreateGameObject("Visual");
    visual = go->AddComponent<StrongholdSectionVisual>();
  }

  StrongholdSection& Section(const std::string& name, bool withId) {
    engine::GameObject* go = world.CreateGameObject(name);
    auto* section = go->AddComponent<StrongholdSection>();
    if (withId) {
      auto* id = go->AddComponent<PersistentID>();
      id->GenerateNewID();
      section->id = id;
    }
    return *section;
  }

  PersistentID* Id(const std::string& name) { return sections.at(name)->PersistentId(); }

  ConditionGroup Group(LogicOperator op, const std::vector<std::string>& names) {
    ConditionGroup group;
    group.GroupOperator = op;
    for (const std::string& name : names) group.sectionsToCheck.emplace_back(sections.at(name));
    return group;
  }

  LogicalRule Rule(bool enableIfTrue, std::vector<ConditionGroup> groups, LogicOperator op = LogicOperator::AND) {
    LogicalRule rule;
    rule.EnableIfTrue = enableIfTrue;
    rule.Operator = op;
    rule.ConditionGroups = std::move(groups);
    return rule;
  }

  // Whether the visual's object ends active after the stronghold hands it these purchased sections.
  bool ShownAfter(const std::vector<std::string>& purchased) {
    // Keeps the order of the names, which the two DisabledSection cases rely on.
    std::vector<StrongholdSection*> list;
    for (const std::string& name : purchased) list.push_back(sections.at(name));
    visual->ProcessPersistentIDs(&list);
    return visual->gameObject().activeSelf();
  }

  engine::EngineWorld world;
  std::map<std::string, StrongholdSection*> sections;
  StrongholdSectionVisual* visual = nullptr;
};

struct VisualCase {
  std::string name;
  bool enableByDefault;
  bool authoredActive;
  // A function and not ready-made data, because the table is built before any fixture or section
  // exists. An empty one means no lists or rules; calling it would throw, so the test checks
  // first.
  std::function<void(SectionVisualTest&, StrongholdSectionVisual&)> setUp;
  std::vector<std::string> purchased;
  bool shown;
};
void PrintTo(const VisualCase& c, std::ostream* os) { *os << c.name; }

class SectionVisualRuleTest : public SectionVisualTest, public testing::WithParamInterface<VisualCase> {};

TEST_P(SectionVisualRuleTest, TheVisualFollowsItsDefaultListsAndRules) {
  const VisualCase& c = GetParam();
  visual->enableByDefault = c.enableByDefault;
  // The authored state is set before the call, so a row can tell an object left alone from one
  // that was switched.
  visual->gameObject().SetActive(c.authoredActive);
  if (c.setUp) c.setUp(*this, *visual);
  EXPECT_EQ(ShownAfter(c.purchased), c.shown);
}

using T = SectionVisualTest;
using V = StrongholdSectionVisual;
constexpr LogicOperator AND = LogicOperator::AND;
constexpr LogicOperator OR = LogicOperator::OR;

// With nothing bought the object stays as authored; otherwise the default applies, and lists and
// rules can override it. A rule without groups and a group without sections both hold, so after
// any purchase an empty enabling rule shows the object and an empty disabling rule hides it. A
// group with an unknown operator also holds: that row asks for C, only A is bought, and the object
// shows. A section without an id counts as not bought even when it is in the list, as N is.
INSTANTIATE_TEST_SUITE_P(
    Rules, SectionVisualRuleTest,
    testing::Values(
        VisualCase{"NothingPurchasedKeepsAuthoredShown", false, true, {}, {}, true},
        VisualCase{"NothingPurchasedKeepsAuthoredHidden", true, false, {}, {}, false},
        VisualCase{"DefaultOnShows", true, false, {}, {"A"}, true},
        VisualCase{"DefaultOffHides", false, true, {}, {"A"}, false},
        VisualCase{"EnableListShowsOverDefaultOff",
                   false,
                   false,
                   [](T& t, V& v) { v.OnEnableList.emplace_back(t.Id("A")); },
                   {"A"},
                   true},
        VisualCase{"DisableListHidesOverDefaultOn",
                   true,
                   true,
                   [](T& t, V& v) { v.OnDisableList.emplace_back(t.Id("A")); },
                   {"A"},
                   false},
        VisualCase{"DisablingRuleBeatsAnEarlierEnablingOne",
                   true,
                   true,
                   [](T& t, V& v) {
                     // A is bought, so both rules hold; the later, disabling one decides and the
                     // object is hidden.
                     v.LogicalRules = {t.Rule(true, {t.Group(OR, {"A"})}), t.Rule(false, {t.Group(OR, {"A"})})};
                   },
                   {"A"},
                   false},
        VisualCase{"AndGroupWaitsForBoth",
                   false,
                   false,
                   [](T& t, V& v) {
                     v.LogicalRules = {t.Rule(true, {t.Group(AND, {"A", "B"})})};
                   },
                   {"A"},
                   false},
        VisualCase{"AndGroupHoldsWithBoth",
                   false,
                   false,
                   [](T& t, V& v) {
                     v.LogicalRules = {t.Rule(true, {t.Group(AND, {"A", "B"})})};
                   },
                   {"B", "A"},
                   true},
        VisualCase{"OrGroupHoldsWithEither",
                   false,
                   false,
                   [](T& t, V& v) {
                     v.LogicalRules = {t.Rule(true, {t.Group(OR, {"A", "B"})})};
                   },
                   {"B"},
                   true},
        VisualCase{"AndRuleNeedsEveryGroup",
                   false,
                   false,
                   [](T& t, V& v) {
                     // The first group holds through A, but the second needs C: true AND false
                     // leaves the default, off.
                     v.LogicalRules = {t.Rule(true, {t.Group(OR, {"A"}), t.Group(OR, {"C"})}, AND)};
                   },
                   {"A"},
                   false},
        VisualCase{"OrRuleTakesAnyGroup",
                   false,
                   false,
                   [](T& t, V& v) {
                     // The same groups joined by OR: C alone satisfies the second, and that is
                     // enough.
                     v.LogicalRules = {t.Rule(true, {t.Group(OR, {"A"}), t.Group(OR, {"C"})}, OR)};
                   },
                   {"C"},
                   true},
        VisualCase{"EmptyEnablingRuleShowsForAnyPurchase",
                   false,
                   false,
                   [](T& t, V& v) { v.LogicalRules = {t.Rule(true, {})}; },
                   {"C"},
                   true},
        VisualCase{"EmptyDisablingRuleHidesForAnyPurchase",
                   true,
                   true,
                   [](T& t, V& v) { v.LogicalRules = {t.Rule(false, {})}; },
                   {"C"},
                   false},
        VisualCase{"EmptyGroupHolds",
                   false,
                   false,
                   [](T& t, V& v) { v.LogicalRules = {t.Rule(true, {t.Group(AND, {})})}; },
                   {"A"},
                   true},
        VisualCase{"UnknownOperatorHolds",
                   false,
                   false,
                   [](T& t, V& v) { v.LogicalRules = {t.Rule(true, {t.Group(static_cast<LogicOperator>(7), {"C"})})}; },
                   {"A"},
                   true},
        VisualCase{"SectionWithoutIdCountsAsNotPurchased",
                   false,
                   false,
                   [](T& t, V& v) { v.LogicalRules = {t.Rule(true, {t.Group(OR, {"N"})})}; },
                   {"N", "A"},
                   false},
        // One purchased section whose verdict is "disabled" hides the object, whichever comes first.
        VisualCase{"DisabledSectionFirstHides",
                   false,
                   true,
                   [](T& t, V& v) {
                     // A gives disabled and B gives enabled. One disabled verdict is enough, so
                     // the object is hidden although B comes last.
                     v.OnDisableList.emplace_back(t.Id("A"));
                     v.OnEnableList.emplace_back(t.Id("B"));
                   },
                   {"A", "B"},
                   false},
        VisualCase{"DisabledSectionLastHides",
                   false,
                   true,
                   [](T& t, V& v) {
                     v.OnDisableList.emplace_back(t.Id("A"));
                     v.OnEnableList.emplace_back(t.Id("B"));
                   },
                   {"B", "A"},
                   false}),
    [](const auto& info) { return info.param.name; });

TEST_F(SectionVisualTest, AnAbsentListChangesNothingAndNothingIsCachedBetweenCalls) {
  visual->enableByDefault = false;
  visual->OnEnableList.emplace_back(Id("A"));
  // A null list changes nothing: the object is still active although the default is off.
  visual->ProcessPersistentIDs(nullptr);
  EXPECT_TRUE(visual->gameObject().activeSelf());
  EXPECT_TRUE(ShownAfter({"A"}));
  // B is on no list, so the default hides the object; the next call with A shows it again, so
  // neither the earlier result nor the hidden state sticks.
  EXPECT_FALSE(ShownAfter({"B"}));
  EXPECT_TRUE(ShownAfter({"A"}));
}

}  // namespace
}  // namespace game
