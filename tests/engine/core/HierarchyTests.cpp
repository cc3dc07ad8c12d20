/*
 * Builds small trees of objects and checks what lookups return, in which order, and what stays
 * true as objects are moved, renamed, disabled or destroyed. The tests cover searches by class,
 * interface, tag and path, references that empty with their object, and moves between scenes. A
 * parameterized test removes many siblings in several ways and expects the same order and indices
 * each time. Two more check the table that shares equal names and the version number that moves
 * with each structural change.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/detail/NameTable.h"

namespace engine {
namespace {

// Not a component itself: searches and references by this type have to get from the component to
// its interface.
class IDamageable : public ObjectInterface {
 public:
  virtual ~IDamageable() = default;
  virtual int HealthValue() const = 0;
};

class Health : public Component, public IDamageable {
 public:
  // The value tells several components of this class on one object apart.
  explicit Health(int value = 1) : value_(value) {}
  int HealthValue() const override { return value_; }

 private:
  int value_;
};

// An empty component, used to be looked for in vain and to be added and destroyed.
class Marker : public Component {};

class HierarchyTest : public ::testing::Test {
 protected:
  World world;

  // Each new child goes behind its parent's existing ones, so the order of calls is the sibling
  // order that the tests expect.
  GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().SetParent(&parent->transform(), false);
    return go;
  }
};

TEST_F(HierarchyTest, ComponentsByClassAndInterfaceInHierarchyOrder) {
  GameObject* root = world.CreateGameObject("Root");
  GameObject* a = Child(root, "A");
  GameObject* a1 = Child(a, "A1");
  GameObject* b = Child(root, "B");
  // The components are added deepest first and the root's last, so a result in hierarchy order
  // cannot come from the order of adding.
  auto* ha1 = a1->AddComponent<Health>(3);
  auto* hb = b->AddComponent<Health>(4);
  auto* hroot = root->AddComponent<Health>(1);
  auto* hroot2 = root->AddComponent<Health>(2);

  // With two matches on one object, the one added first is returned.
  EXPECT_EQ(root->GetComponent<IDamageable>(), hroot);
  EXPECT_EQ(root->GetComponents<Health>(), (std::vector<Health*>{hroot, hroot2}));
  // Parents come before their children, and one branch is finished before the next: the root's
  // two, then A1's below A, then B's.
  EXPECT_EQ(root->GetComponentsInChildren<IDamageable>(), (std::vector<IDamageable*>{hroot, hroot2, ha1, hb}));
  EXPECT_EQ(a->GetComponentInChildren<Health>(), ha1);
  // The search upwards begins with the object itself, so A1 finds its own component before the
  // root's.
  EXPECT_EQ(a1->GetComponentInParent<Health>(), ha1);
  EXPECT_EQ(a->GetComponentInParent<Health>(), hroot);
  EXPECT_EQ(root->GetComponent<Marker>(), nullptr);

  // A has no Health of its own; switching it off hides A1 below it, which leaves three results
  // instead of four.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Health>(), (std::vector<Health*>{hroot, hroot2, hb}));
  EXPECT_EQ(root->GetComponentsInChildren<Health>(true).size(), 4u);
  EXPECT_EQ(a1->GetComponentInParent<Health>(), hroot) << "inactive objects on the way up are skipped";
  EXPECT_EQ(a1->GetComponentInParent<Health>(true), ha1);
  Transform* t = nullptr;
  EXPECT_TRUE(a1->TryGetComponent(t));
  EXPECT_EQ(t, &a1->transform());
}

TEST_F(HierarchyTest, FindAcrossScenes) {
  GameObject* active = world.CreateGameObject("Active");
  Scene& other = world.CreateScene("Other");
  GameObject* inactive = world.CreateGameObject("Inactive", &other);
  inactive->SetActive(false);
  auto* h1 = active->AddComponent<Health>();
  auto* h2 = inactive->AddComponent<Health>();
  active->SetTag("Player");
  inactive->SetTag("Player");

  EXPECT_EQ(world.FindObjectsByType<Health>(), (std::vector<Health*>{h1}));
  // Results follow the scenes in order, the active one first; the flag brings in the inactive
  // object from the other scene.
  EXPECT_EQ(world.FindObjectsByType<IDamageable>(true), (std::vector<IDamageable*>{h1, h2}));
  EXPECT_EQ(world.FindAnyObjectByType<Health>(), h1);
  EXPECT_EQ(world.FindWithTag("Player"), active);
  EXPECT_EQ(active->tag(), "Player");
  EXPECT_TRUE(active->CompareTag("Player"));
  EXPECT_EQ(world.CreateGameObject("Fresh")->tag(), "Untagged");
  // Both objects bear the tag, but the search leaves out the inactive one.
  EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(world.sceneCount(), 2);
  // Creating another scene did not change which scene is active, nor where an object goes when no
  // scene is named.
  EXPECT_EQ(&active->scene(), world.activeScene());
}

TEST_F(HierarchyTest, RefToAnInterfaceEmptiesWithItsObject) {
  GameObject* go = world.CreateGameObject("A");
  Ref<IDamageable> ref(go->AddComponent<Health>(7));
  // Converts from the interface to the component behind it; the conversion to Marker below gives
  // an empty reference, because the object is a Health.
  Ref<Component> asComponent = ref.As<Component>();
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->HealthValue(), 7);
  EXPECT_TRUE(asComponent);
  EXPECT_FALSE(ref.As<Marker>());
  // Destroying the game object takes its component along, and both references notice it, whichever
  // type they were made for.
  world.DestroyImmediate(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(asComponent);
  EXPECT_TRUE(ref == nullptr);
}

TEST_F(HierarchyTest, ReparentingMovesBetweenScenesAndRefusesCycles) {
  Scene& other = world.CreateScene("Other");
  GameObject* parent = world.CreateGameObject("Parent", &other);
  GameObject* go = world.CreateGameObject("Go");
  GameObject* child = Child(go, "Child");
  // The whole subtree changes scene with the object, and Go stops being a root, so Parent is the
  // one root left in the other scene.
  go->transform().SetParent(&parent->transform());
  EXPECT_EQ(&go->scene(), &other);
  EXPECT_EQ(&child->scene(), &other);
  EXPECT_EQ(other.rootCount(), 1);

  // Parent already stands above Go and Child, so hanging it below Child would close a loop; the
  // call is refused and Parent stays a root.
  parent->transform().SetParent(&child->transform());
  EXPECT_EQ(parent->transform().parent(), nullptr);

  // Taking the parent away does not send the object back to its first scene: it becomes the second
  // root of the scene it is in.
  go->transform().SetParent(nullptr);
  EXPECT_EQ(other.rootCount(), 2);
  EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject* parent = world.CreateGameObject("Parent");
  parent->SetActive(false);
  GameObject* go = world.CreateGameObject("Go");
  auto* h = go->AddComponent<Health>();
  // The component's own enabled flag is not touched; the inactive parent alone disables it, so
  // moving out from under it is enough to enable it again.
  go->transform().SetParent(&parent->transform());
  EXPECT_FALSE(h->isActiveAndEnabled());
  go->transform().SetParent(nullptr);
  EXPECT_TRUE(h->isActiveAndEnabled());
}

// Objects share the texts of equal names; renaming one or destroying it leaves the others' names as they were.
TEST_F(HierarchyTest, NamesStayTheirsWhileOthersAreRenamedOrDestroyed) {
  GameObject* a = world.CreateGameObject("Enemy");
  GameObject* b = world.CreateGameObject("Enemy");
  GameObject* unnamed = world.CreateGameObject("");
  // Both objects share the text "Enemy" at this point, so the rename must not write into it.
  a->SetName("Boss");
  EXPECT_EQ(a->name(), "Boss");
  EXPECT_EQ(b->name(), "Enemy");
  // b was the last object called "Enemy"; the next one created has to get the name afresh.
  world.DestroyImmediate(b);
  GameObject* c = world.CreateGameObject("Enemy");
  EXPECT_EQ(c->name(), "Enemy");
  c->SetName("Boss");
  // a and c share "Boss" here. If this rename gave up one use of the text too many, destroying c
  // would take the name away from a.
  a->SetName(a->name());  // renamed to what it already is
  world.DestroyImmediate(c);
  EXPECT_EQ(a->name(), "Boss");
  EXPECT_EQ(unnamed->name(), "");
  EXPECT_EQ(a->GetComponent<Transform>()->name(), "Boss") << "a component answers its object's name";
}

TEST(NameTableTest, ANameNobodyBearsIsDroppedAndItsIndexReused) {
  detail::NameTable names;
  const std::uint32_t enemy = names.Acquire("Enemy");
  // Acquiring a name again gives the same index and counts one more user, so it takes two releases
  // to drop it.
  EXPECT_EQ(names.Acquire("Enemy"), enemy);
  const std::size_t borne = names.size();
  names.Release(enemy);
  EXPECT_EQ(names.size(), borne) << "still borne once";
  names.Release(enemy);
  EXPECT_EQ(names.size(), borne - 1);
  // A new text gets the index that was freed, so an index means nothing once its last user has
  // released it.
  EXPECT_EQ(names.Acquire("Boss"), enemy);
  EXPECT_EQ(names.Text(enemy), "Boss");
  EXPECT_EQ(names.Text(names.Acquire("")), "");
}

TEST_F(HierarchyTest, ALayerOutside0To31IsRefusedWithAnError) {
  GameObject* go = world.CreateGameObject("Crate");
  // 31 is the highest layer allowed, and also the value that must survive each refused call below.
  go->SetLayer(31);
  for (const int bad : {-1, 32, 1000}) {
    // A new capture for each value, so a message left over from an earlier one cannot satisfy the
    // check.
    LogCapture log;
    go->SetLayer(bad);
    EXPECT_EQ(go->layer(), 31) << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Layer " + std::to_string(bad) + " for 'Crate' is outside 0..31; the layer stays 31"));
  }
}

TEST_F(HierarchyTest, FindAndSiblingOrder) {
  GameObject* root = world.CreateGameObject("Root");
  GameObject* body = Child(root, "Body");
  GameObject* weapon = Child(body, "Weapon");
  GameObject* head = Child(root, "Head");
  // The path is relative to the object asked, whose own name is not part of it.
  EXPECT_EQ(root->transform().Find("Body/Weapon"), &weapon->transform());
  EXPECT_EQ(root->transform().Find("Body/None"), nullptr);
  // An empty path leads to the object itself and not to null.
  EXPECT_EQ(root->transform().Find(""), &root->transform());
  EXPECT_EQ(head->transform().GetSiblingIndex(), 1);
  // Head moves from index 1 to 0 and Body is pushed back behind it.
  head->transform().SetAsFirstSibling();
  EXPECT_EQ(root->transform().GetChild(0), &head->transform());
  // An index past the end gives null, so callers need not check the count first.
  EXPECT_EQ(root->transform().GetChild(5), nullptr);
  // Weapon is a grandchild: the question covers the whole way up and not just the direct parent.
  EXPECT_TRUE(weapon->transform().IsChildOf(root->transform()));
  EXPECT_EQ(&weapon->transform().root(), &root->transform());
}

TEST_F(HierarchyTest, ComponentsKeepTheirOrderWhenOneInTheMiddleGoes) {
  GameObject* go = world.CreateGameObject("Go");
  auto* a = go->AddComponent<Health>(1);
  auto* b = go->AddComponent<Health>(2);
  auto* c = go->AddComponent<Health>(3);
  auto* d = go->AddComponent<Health>(4);
  // Takes one out of the middle, where filling the gap with the last entry would give a, d, c.
  world.DestroyImmediate(b);
  EXPECT_EQ(go->GetComponents<Health>(), (std::vector<Health*>{a, c, d}));
  EXPECT_EQ(go->components().size(), 4u) << "the Transform and three";
  // The Transform stays in front of the components added later.
  EXPECT_EQ(go->components().front().get(), &go->transform());
}

// How a test takes objects out of a hierarchy.
struct RemovalCase {
  const char* name;
  // When this returns, the given objects must have left the active scene, so a mode that defers
  // its work has to finish it here.
  std::function<void(World&, const std::vector<GameObject*>&)> remove;
};
// Lets GoogleTest print the case by name instead of as raw bytes.
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class SiblingRemovalTest : public ::testing::TestWithParam<RemovalCase> {
 protected:
  World world;
};

// Updating on one object, running a callback of the test's choosing.
class Hook : public Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

TEST_P(SiblingRemovalTest, TheOthersKeepTheirOrderAndIndices) {
  GameObject* parent = world.CreateGameObject("Parent");
  std::vector<GameObject*> children;
  std::vector<GameObject*> roots{parent};
  std::vector<GameObject*> removed;
  // Formatted, not concatenated: GCC 12 at -O3 reports a false -Wrestrict on literal + temporary string.
  for (int i = 0; i < 200; ++i) {
    GameObject* child = world.CreateGameObject(fmt::format("C{}", i));
    child->transform().SetParent(&parent->transform(), false);
    // Children and roots are made in turn, and every third of each is kept: 67 children and 67
    // roots plus Parent stay, 266 objects go. The gaps lie all along both lists.
    GameObject* root = world.CreateGameObject(fmt::format("R{}", i));
    (i % 3 == 0 ? children : removed).push_back(child);
    (i % 3 == 0 ? roots : removed).push_back(root);
  }
  GetParam().remove(world, removed);

  ASSERT_EQ(parent->transform().childCount(), static_cast<int>(children.size()));
  std::vector<GameObject*> seen;
  // The order is read from the child list here, then through GetChild and the sibling indices, so
  // all three have to agree after the removals.
  for (const auto& child : parent->children()) seen.push_back(child.get());
  EXPECT_EQ(seen, children);
  for (std::size_t i = 0; i < children.size(); ++i) {
    EXPECT_EQ(parent->transform().GetChild(static_cast<int>(i)), &children[i]->transform());
    EXPECT_EQ(children[i]->transform().GetSiblingIndex(), static_cast<int>(i));
  }
  // The removed roots have to be gone from the scene's own list too, with Parent still in front.
  EXPECT_EQ(world.activeScene()->GetRootGameObjects(), roots);
  EXPECT_EQ(world.activeScene()->rootCount(), static_cast<int>(roots.size()));

  // Order still answers to moves and to new children.
  children.back()->transform().SetAsFirstSibling();
  GameObject* late = world.CreateGameObject("Late");
  late->transform().SetParent(&parent->transform(), false);
  EXPECT_EQ(parent->transform().GetChild(0), &children.back()->transform());
  // The 67 kept children hold indices 0 to 66 in their new order, so the newcomer gets 67.
  EXPECT_EQ(late->transform().GetSiblingIndex(), static_cast<int>(children.size()));
  EXPECT_EQ(parent->transform().Find("Late"), &late->transform());
}

INSTANTIATE_TEST_SUITE_P(Modes, SiblingRemovalTest,
                         ::testing::Values(RemovalCase{"Immediate",
                                                       [](World& world, const std::vector<GameObject*>& objects) {
                                                         for (GameObject* go : objects) world.DestroyImmediate(go);
                                                       }},
                                           RemovalCase{"Deferred",
                                                       [](World& world, const std::vector<GameObject*>& objects) {
                                                         for (GameObject* go : objects) world.Destroy(go);
                                                         // Destroy only marks the objects; this frame carries
                                                         // the removals out.
                                                         world.Step(0.0f);
                                                       }},
                                           RemovalCase{"ImmediateInsideAFrame",
                                                       [](World& world, const std::vector<GameObject*>& objects) {
                                                         Hook* hook =
                                                             world.CreateGameObject("Hook")->AddComponent<Hook>();
                                                         // Starts the hook while it has no callback yet, so
                                                         // the removal happens inside the Update of the next
                                                         // frame.
                                                         world.Step(0.0f);
                                                         hook->onUpdate = [&] {
                                                           for (GameObject* go : objects) world.DestroyImmediate(go);
                                                           world.DestroyImmediate(&hook->gameObject());
                                                         };
                                                         world.Step(0.0f);
                                                       }},
                                           RemovalCase{"Reparented",
                                                       [](World& world, const std::vector<GameObject*>& objects) {
                                                         // Stands in a scene of its own, so neither it nor
                                                         // the objects moved below it count among the active
                                                         // scene's roots.
                                                         GameObject* elsewhere = world.CreateGameObject(
                                                             "Elsewhere", &world.CreateScene("Other"));
                                                         for (GameObject* go : objects)
                                                           go->transform().SetParent(&elsewhere->transform());
                                                       }}),
                         [](const auto& info) { return info.param.name; });

// A cache of what is where holds while the structure version stands: every change of what exists or where it
// hangs moves it, a pose change does not.
TEST(StructureVersionTest, MovesWithEveryChangeOfTheHierarchyAndNotWithPoses) {
  World world;
  GameObject* a = world.CreateGameObject("A");
  GameObject* b = world.CreateGameObject("B");
  GameObject* c = world.CreateGameObject("C");
  Marker* marker = a->AddComponent<Marker>();
  // The changes run in the order listed and build on each other: C hangs under A before it is
  // reordered, and B is renamed before it is destroyed. C is then A's one child, so even a reorder
  // that leaves it in place must move the version.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"an object is made", [&] { world.CreateGameObject("D"); }},
      {"a component is added", [&] { b->AddComponent<Marker>(); }},
      {"an object is reparented", [&] { c->transform().SetParent(&a->transform()); }},
      {"siblings are reordered", [&] { c->transform().SetAsFirstSibling(); }},
      {"an object is renamed", [&] { b->SetName("Bee"); }},
      {"a component is destroyed", [&] { world.DestroyImmediate(marker); }},
      {"an object is destroyed", [&] { world.DestroyImmediate(b); }},
  };
  for (const auto& [what, change] : changes) {
    const std::uint64_t before = world.structureVersion();
    change();
    // The check asks for a different number and not for one more, since a single change may move
    // the version by several steps.
    EXPECT_NE(world.structureVersion(), before) << what;
  }
  const std::uint64_t before = world.structureVersion();
  // Position and scale are both changed before the second reading, which must equal the first.
  a->transform().SetPosition({1, 2, 3});
  a->transform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(world.structureVersion(), before);
}

}  // namespace
}  // namespace engine
