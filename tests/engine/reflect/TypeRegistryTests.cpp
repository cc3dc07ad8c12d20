/*
 * Checks the registry that ties names to component classes: finding types by name, alias or class,
 * base relations, creating components, and binding listed methods to a live object so that they
 * can be called by name. Two small door classes, one derived from the other, record each call in
 * plain fields, which the tests read back. Every test builds its own registry, so registrations do
 * not leak between them.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/AssertionFired.h"

namespace engine {
namespace {

using ::test::AssertionFired;

class Door : public Component {
 public:
  int opened = 0;
  float lastAmount = 0.0f;
  std::string lastText;
  void Open() { ++opened; }
  void SetAmount(float amount) { lastAmount = amount; }
  void Say(const std::string& text) { lastText = text; }
  // Const on purpose, so that binding a const method is covered too; the counter is mutable for
  // that reason.
  void Peek() const { ++peeks; }
  mutable int peeks = 0;
  template <class V>
  void Reflect(V& v) {
    v("opened", opened);
    v.Method("Open", &Door::Open);
    v.Method("SetAmount", &Door::SetAmount);
    v.Method("Say", &Door::Say);
    v.Method("Peek", &Door::Peek);
  }
};

class SlidingDoor : public Door {
 public:
  int slid = 0;
  void Slide() { ++slid; }
  template <class V>
  void Reflect(V& v) {
    // Lists the base's members first, then its own. Without this call a SlidingDoor would not list
    // Open and the other inherited methods.
    Door::Reflect(v);
    v.Method("Slide", &SlidingDoor::Slide);
  }
};

// Left out of every registry here, to show what a lookup on an unknown class gives.
class Unlisted : public Component {};

TEST(TypeRegistry, BindsListedMethodsOfALiveObject) {
  TypeRegistry types;
  types.RegisterComponent<Door>("Door");
  // The second template argument names the base, which is registered just before.
  types.RegisterComponent<SlidingDoor, Door>("SlidingDoor");
  engine::EngineWorld world;
  auto* door = world.CreateGameObject()->AddComponent<SlidingDoor>();

  // The lookup goes by the object's own class, SlidingDoor, and still finds a method listed by its
  // base.
  auto open = types.FindMethod(*door, "Open");
  ASSERT_TRUE(open);
  EXPECT_FALSE(open->TakesArgument());
  open->Invoke();
  EXPECT_EQ(door->opened, 1);

  auto slide = types.FindMethod(*door, "Slide");
  ASSERT_TRUE(slide);
  slide->Invoke();
  EXPECT_EQ(door->slid, 1);

  auto amount = types.FindMethod(*door, "SetAmount");
  ASSERT_TRUE(amount && amount->TakesArgument());
  // An argument of another type is refused with false and no exception.
  EXPECT_FALSE(amount->InvokeWith(std::string("wrong type")));
  EXPECT_TRUE(amount->InvokeWith(2.5f));
  EXPECT_FLOAT_EQ(door->lastAmount, 2.5f);

  auto say = types.FindMethod(*door, "Say");
  ASSERT_TRUE(say);
  // SetAmount and Say show that argumentType holds the type without const or reference: Say takes
  // a const std::string&, yet the type is std::string.
  EXPECT_EQ(*say->argumentType, std::type_index(typeid(std::string)));
  EXPECT_TRUE(say->InvokeWith(std::string("hi")));
  EXPECT_EQ(door->lastText, "hi");

  auto peek = types.FindMethod(*door, "Peek");
  ASSERT_TRUE(peek);
  peek->Invoke();
  EXPECT_EQ(door->peeks, 1);

  EXPECT_FALSE(types.FindMethod(*door, "Close"));
  // The order is that of the Reflect calls, base before derived.
  EXPECT_EQ(types.Find("SlidingDoor")->MethodNames(*door),
            (std::vector<std::string>{"Open", "SetAmount", "Say", "Peek", "Slide"}));
  auto* plain = world.CreateGameObject()->AddComponent<Unlisted>();
  EXPECT_FALSE(types.FindMethod(*plain, "Open"));  // unregistered type
}

TEST(TypeRegistry, NamesAliasesAndBases) {
  TypeRegistry types;
  types.RegisterComponent<Door>("Door").Alias("Gate");
  types.RegisterComponent<SlidingDoor, Door>("SlidingDoor");
  const TypeInfo* door = types.Find("Door");
  ASSERT_NE(door, nullptr);
  // An alias leads to the same TypeInfo, not to a copy, so pointers can be compared.
  EXPECT_EQ(types.Find("Gate"), door);
  EXPECT_EQ(types.Find<Door>(), door);
  EXPECT_EQ(door->kind(), TypeKind::Component);
  EXPECT_EQ(types.Find("SlidingDoor")->base(), door);
  EXPECT_TRUE(types.Find("SlidingDoor")->IsA(*door));
  // IsA runs one way only: a derived type is its base, but not the reverse.
  EXPECT_FALSE(door->IsA(*types.Find("SlidingDoor")));
  EXPECT_TRUE(door->CanCreate());

  engine::EngineWorld world;
  GameObject* go = world.CreateGameObject();
  Component* made = types.Find("SlidingDoor")->AddComponent(*go);
  EXPECT_NE(dynamic_cast<SlidingDoor*>(made), nullptr);
  EXPECT_TRUE(door->IsInstance(*made));
  // The name comes from the object's real class, although the pointer is a plain Component*.
  EXPECT_EQ(types.NameOf(*made), "SlidingDoor");
}

TEST(TypeRegistry, ANameOrClassRegisteredTwiceIsABrokenSetUp) {
  // For the length of this test a failed assertion throws, which lets EXPECT_THROW observe it.
  ScopedAssertionHandler throwing(&AssertionFired::Throw);
  TypeRegistry types;
  types.RegisterComponent<Door>("Door").Alias("Gate");
  // Names and aliases share one space: a new type may take neither "Door" nor "Gate".
  EXPECT_THROW(types.RegisterComponent<SlidingDoor>("Door"), AssertionFired);
  EXPECT_THROW(types.RegisterComponent<SlidingDoor>("Gate"), AssertionFired);
  // A free name does not help when the class itself is already registered.
  EXPECT_THROW(types.RegisterComponent<Door>("OtherDoor"), AssertionFired);
  EXPECT_THROW(types.RegisterComponent<SlidingDoor>("SlidingDoor").Alias("Door"), AssertionFired);
}

TEST(TypeRegistry, ComponentFactoriesCanBeReplaced) {
  TypeRegistry types;
  // The factory must add the component to the given object itself and return it. The value 7
  // differs from the default of 0, so it proves that this factory ran.
  types.RegisterComponent<Door>("Door").Factory([](GameObject& go) {
    auto* door = go.AddComponent<Door>();
    door->opened = 7;
    return door;
  });
  engine::EngineWorld world;
  auto* door = dynamic_cast<Door*>(types.Find("Door")->AddComponent(*world.CreateGameObject()));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->opened, 7);
}

}  // namespace
}  // namespace engine
