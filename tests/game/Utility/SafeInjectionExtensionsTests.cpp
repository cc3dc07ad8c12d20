/*
 * Checks helpers that inject a target and answer true or false, turning a failed resolve into a
 * warning instead of an exception. The fixture builds a container with or without one service, and
 * the tests try both on a component, on a plain struct and on an object with a child. The log
 * capture is opened just before the calls under test, so the set-up adds no entries to it.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/ResolveException.h"
#include "game/Utility/SafeInjectionExtensions.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

struct Service {};

class NeedsService : public engine::Component {
 public:
  void Inject(engine::Resolver& resolver) override {
    Service& found = resolver.Resolve<Service>();
    // The resolve comes first, so a checking pass still fails on a missing service but leaves the
    // field alone.
    if (resolver.isChecking()) return;
    service = &found;
  }
  Service* service = nullptr;
};

// Stands outside the component hierarchy, to show that TryInject also accepts a type that merely
// has an Inject method.
struct PlainNeedsService {
  void Inject(engine::Resolver& resolver) { service = &resolver.Resolve<Service>(); }
  Service* service = nullptr;
};

// Provokes the same failure directly and returns its text, so the expected warnings follow the
// engine's wording instead of repeating it.
std::string ResolveError(engine::Resolver& resolver) {
  try {
    resolver.Resolve<Service>();
  } catch (const engine::ResolveException& e) {
    return e.what();
  }
  return "";
}

class SafeInjectionTest : public testing::Test {
 protected:
  std::shared_ptr<engine::Resolver> Container(bool withService) {
    engine::ContainerBuilder builder(world);
    // The fixture's own object is registered, which lets the tests compare addresses.
    if (withService) builder.RegisterInstance(service);
    return builder.Build();
  }

  engine::EngineWorld world;
  Service service;
};

TEST_F(SafeInjectionTest, TryInjectReportsSuccess) {
  auto resolver = Container(true);
  engine::GameObject* object = world.CreateGameObject("Window");
  object->HoldLifecycle();
  auto* needy = object->AddComponent<NeedsService>();
  PlainNeedsService plain;
  LogCapture capture;
  EXPECT_TRUE(SafeInjectionExtensions::TryInject(*resolver, *needy));
  EXPECT_TRUE(SafeInjectionExtensions::TryInject(*resolver, plain));
  EXPECT_EQ(needy->service, &service);
  EXPECT_EQ(plain.service, &service);
  EXPECT_TRUE(SafeInjectionExtensions::TryInjectGameObject(*resolver, *object, true));
  EXPECT_TRUE(capture.entries().empty());
}

TEST_F(SafeInjectionTest, TryInjectWarnsWithTheTypeAndTheMessage) {
  auto resolver = Container(false);
  engine::GameObject* object = world.CreateGameObject("Window");
  object->HoldLifecycle();
  auto* needy = object->AddComponent<NeedsService>();
  PlainNeedsService plain;
  LogCapture capture;
  EXPECT_FALSE(SafeInjectionExtensions::TryInject(*resolver, *needy));
  EXPECT_FALSE(SafeInjectionExtensions::TryInject(*resolver, plain));
  const std::string error = ResolveError(*resolver);
  EXPECT_TRUE(
      capture.Contains(LogLevel::Warning, "Failed to inject into game::(anonymous namespace)::NeedsService: " + error));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                               "Failed to inject into game::(anonymous namespace)::PlainNeedsService: " + error));
}

TEST_F(SafeInjectionTest, TryInjectGameObjectIsQuietWithoutShowLog) {
  auto resolver = Container(false);
  engine::GameObject* object = world.CreateGameObject("Window");
  object->HoldLifecycle();
  engine::GameObject* child = world.CreateGameObject("Body");
  child->transform().SetParent(&object->transform());
  // The needy component sits on the child, so the call has to go below the object it is given. The
  // warning still names the root, Window.
  child->AddComponent<NeedsService>();
  LogCapture capture;
  EXPECT_FALSE(SafeInjectionExtensions::TryInjectGameObject(*resolver, *object, false));
  EXPECT_TRUE(capture.entries().empty());
  // The same failure again with logging on: the answer stays false, and the flag decides only
  // whether it is reported.
  EXPECT_FALSE(SafeInjectionExtensions::TryInjectGameObject(*resolver, *object, true));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Failed to inject GameObject 'Window': " + ResolveError(*resolver) +
                                                      " using resolver " +
                                                      SafeInjectionExtensions::DescribeResolver(*resolver) + "."));
  EXPECT_EQ(SafeInjectionExtensions::DescribeResolver(*resolver), "engine::Resolver");
}

}  // namespace
}  // namespace game
