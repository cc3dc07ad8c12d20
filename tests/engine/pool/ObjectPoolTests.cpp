/*
 * Tests a pool that creates instances on demand, keeps released ones idle for reuse and destroys
 * those it cannot or may no longer keep. The fixture builds pools whose callbacks append a line to
 * a shared log, so a test can check the order of callbacks as well as the counts. Get moves an
 * instance from idle or newly created to active, Release moves it back, and Clear or the pool's
 * destructor disposes of the idle ones. The last two tests use pools of their own for invalid
 * settings and for scene objects.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "tests/support/AssertionFired.h"

namespace engine {
namespace {

using ::test::AssertionFired;

struct Item {
  int id = 0;
  bool active = false;
};

// A pool of shared items whose callbacks write down what they did.
class ObjectPoolTest : public ::testing::Test {
 protected:
  using Pool = ObjectPool<std::shared_ptr<Item>>;

  // The callbacks capture the fixture. Pools are locals of the test bodies and so die before it,
  // which matters because a pool's destructor still writes to the log.
  std::unique_ptr<Pool> MakePool(bool collectionCheck = true, int maxSize = 10000) {
    return std::make_unique<Pool>(
        [this] {
          // The counter goes up before the item is built, so the number logged and the item's id
          // agree, starting at 1.
          log.push_back("create " + std::to_string(++made));
          return std::make_shared<Item>(Item{made, false});
        },
        [this](std::shared_ptr<Item>& item) {
          item->active = true;
          log.push_back("get " + std::to_string(item->id));
        },
        [this](std::shared_ptr<Item>& item) {
          item->active = false;
          log.push_back("release " + std::to_string(item->id));
        },
        [this](std::shared_ptr<Item>& item) { log.push_back("destroy " + std::to_string(item->id)); }, collectionCheck,
        2, maxSize);
  }

  // Shared by every pool made in one test, so ids run on from one pool to the next.
  int made = 0;
  std::vector<std::string> log;
};

TEST_F(ObjectPoolTest, ReleasedInstancesAreHandedOutAgainLastInFirstOut) {
  auto pool = MakePool();
  auto a = pool->Get();
  auto b = pool->Get();
  EXPECT_TRUE(a->active);
  // The total counts active and idle instances together, so it stays at 2 through the releases and
  // later Gets.
  EXPECT_EQ(pool->countAll(), 2);
  EXPECT_EQ(pool->countActive(), 2);
  pool->Release(a);
  pool->Release(b);
  EXPECT_FALSE(a->active);
  EXPECT_EQ(pool->countInactive(), 2);
  // The idle instances act as a stack: a then b went in, so b comes out first and nothing new is
  // created.
  EXPECT_EQ(pool->Get(), b);
  EXPECT_EQ(pool->Get(), a);
  EXPECT_EQ(pool->countAll(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"create 1", "get 1", "create 2", "get 2", "release 1", "release 2", "get 2",
                                           "get 1"}));
}

TEST_F(ObjectPoolTest, AnInstanceReleasedIntoAFullPoolIsDestroyed) {
  // The maximum limits idle instances and not active ones, so both Gets succeed with a maximum of
  // 1; the limit takes effect on the second Release.
  auto pool = MakePool(true, 1);
  auto a = pool->Get();
  auto b = pool->Get();
  pool->Release(a);
  pool->Release(b);
  EXPECT_EQ(pool->countInactive(), 1);
  // The destroyed instance leaves the total as well, which drops from 2 to 1. The test's own
  // shared pointer keeps the item readable, as the callback merely logs.
  EXPECT_EQ(pool->countAll(), 1);
  EXPECT_EQ(log.back(), "destroy 2");
  EXPECT_EQ(log[log.size() - 2], "release 2") << "released first, then destroyed";
}

// A caller's mistake at run time: logged, and the pool stays as it was (no release callback, one idle copy).
TEST_F(ObjectPoolTest, ReleasingTwiceIsLoggedAndIgnoredWhenChecked) {
  auto pool = MakePool(true);
  auto a = pool->Get();
  pool->Release(a);
  // Copied so that a callback run by the second release would show as a difference.
  const std::vector<std::string> before = log;
  LogCapture capture;
  pool->Release(a);
  EXPECT_EQ(capture.Messages(LogLevel::Error),
            std::vector<std::string>{"Trying to release an object that has already been released to the pool."});
  EXPECT_EQ(log, before);
  EXPECT_EQ(pool->countInactive(), 1);
  EXPECT_EQ(pool->countAll(), 1);

  auto unchecked = MakePool(false);
  auto b = unchecked->Get();
  unchecked->Release(b);
  EXPECT_NO_THROW(unchecked->Release(b));
  // Without the check the one item is stored twice and counted as two idle instances; guarding
  // against that is then up to the caller.
  EXPECT_EQ(unchecked->countInactive(), 2);
}

TEST_F(ObjectPoolTest, ClearDestroysTheIdleInstancesOnly) {
  auto pool = MakePool();
  auto a = pool->Get();
  auto b = pool->Get();
  auto c = pool->Get();
  pool->Release(a);
  pool->Release(b);
  // Drops the creation and release entries, leaving just what Clear writes.
  log.clear();
  pool->Clear();
  // Clearing goes from the oldest idle instance to the newest, the reverse of the order in which
  // Get would hand them out.
  EXPECT_EQ(log, (std::vector<std::string>{"destroy 1", "destroy 2"}));
  EXPECT_EQ(pool->countInactive(), 0);
  EXPECT_EQ(pool->countAll(), 1);
  EXPECT_EQ(pool->countActive(), 1);
  // Items 1 and 2 are gone and 3 is still in use, so the pool has nothing idle and makes number 4.
  EXPECT_EQ(pool->Get()->id, 4) << "a cleared pool creates anew";
}

TEST_F(ObjectPoolTest, DestroyingThePoolDestroysItsIdleInstances) {
  auto pool = MakePool();
  auto a = pool->Get();
  pool->Release(a);
  log.clear();
  pool.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"destroy 1"}));
}

TEST(ObjectPool, BadSettingsAreABrokenSetUp) {
  // Turns a failed assertion into an exception for this scope, so the constructor's checks can be
  // observed without ending the process. It must exist before the first pool is built.
  ScopedAssertionHandler throwing(&AssertionFired::Throw);
  auto create = [] { return 1; };
  // The refused settings are a maximum size of 0, a negative value for the argument before it, and
  // a missing create function.
  EXPECT_THROW(ObjectPool<int>(create, {}, {}, {}, true, 10, 0), AssertionFired);
  EXPECT_THROW(ObjectPool<int>(create, {}, {}, {}, true, -1, 10), AssertionFired);
  EXPECT_THROW(ObjectPool<int>(nullptr), AssertionFired);
}

// The usual use: scene objects, shown when handed out and hidden when returned.
TEST(ObjectPool, PoolsSceneObjects) {
  // Declared before the pool so that it is destroyed after it; the pool's destroy callback uses
  // the world by reference.
  engine::EngineWorld world;
  ObjectPool<GameObject*> pool(
      [&] { return world.CreateGameObject("Bullet"); }, [](GameObject*& go) { go->SetActive(true); },
      [](GameObject*& go) { go->SetActive(false); }, [&](GameObject*& go) { world.DestroyImmediate(go); });
  GameObject* bullet = pool.Get();
  pool.Release(bullet);
  EXPECT_FALSE(bullet->activeSelf());
  EXPECT_EQ(pool.Get(), bullet);
  EXPECT_TRUE(bullet->activeSelf());
  // The bullet has to be idle again, because Clear leaves active instances alone.
  pool.Release(bullet);
  pool.Clear();
  // The count is right without a step because the callback destroys immediately.
  EXPECT_EQ(world.activeScene()->rootCount(), 0);
}

}  // namespace
}  // namespace engine
