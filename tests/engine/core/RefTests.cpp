/*
 * Pins down which types a Ref may point at and how it behaves once its target is gone. The
 * static_asserts settle the first question at compile time. The test covers what shows up only at
 * run time, with assertion failures turned into exceptions so that they can be expected.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Throwing from the handler lets EXPECT_THROW see the failure and stops the code behind the failed
// check from going on.
[[noreturn]] void Throw(const AssertionFailure& failure) { throw std::logic_error(std::string(failure.message)); }

class IService : public ObjectInterface {
 public:
  virtual ~IService() = default;
};
class PlainService : public IService {};
class ServiceComponent : public Component, public IService {};

// A plain service behind an interface nobody marked: nothing would tell a Ref that it died.
class IClock {
 public:
  virtual ~IClock() = default;
};
class ClockComponent : public Component, public IClock {};
struct Record {
  int value = 0;
};

static_assert(RefTarget<GameObject> && RefTarget<Component> && RefTarget<ServiceComponent>);
static_assert(RefTarget<IService>, "an interface marked as one engine objects implement");
static_assert(!RefTarget<IClock>, "a plain polymorphic interface, even one a component implements");
static_assert(!RefTarget<Record> && !RefTarget<int>);

TEST(RefTest, HoldsEngineObjectsOnlyAndRefusesToDereferenceADeadTarget) {
  ScopedAssertionHandler throwing(&Throw);
  PlainService plain;
  EXPECT_THROW(Ref<IService>{&plain}, std::logic_error) << "a marked interface implemented by a plain class";

  World world;
  GameObject* go = world.CreateGameObject("Holder");
  Ref<IService> service(go->AddComponent<ServiceComponent>());
  EXPECT_NE(service.operator->(), nullptr);
  world.DestroyImmediate(go);
  EXPECT_EQ(service.Get(), nullptr);
  EXPECT_THROW((void)service.operator->(), std::logic_error);
  // A default-made Ref has no target, and dereferencing it asserts just as a dead one does.
  EXPECT_THROW((void)*Ref<GameObject>(), std::logic_error);
}

}  // namespace
}  // namespace engine
