/*
 * Checks that a host loads the first scene of its build list and that a component in that scene
 * can reach the services of the root scope. The first test starts a small fixture project and
 * compares the pointers RootServiceReader kept from its injection; the second starts the shipped
 * content.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/di/RootScope.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/DataDirectory.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

// Reads two platform services that only the root scope holds.
class RootServiceReader : public engine::Component {
 public:
  engine::DataDirectory* directory = nullptr;
  engine::Screen* screen = nullptr;
  // Both services are resolved before the check for a checking pass, so such a pass makes the same
  // lookups but leaves the fields null.
  void Inject(engine::Resolver& resolver) override {
    engine::DataDirectory& foundDirectory = resolver.Resolve<engine::DataDirectory>();
    engine::Screen& foundScreen = resolver.Resolve<engine::Screen>();
    if (resolver.isChecking()) return;
    directory = &foundDirectory;
    screen = &foundScreen;
  }
  template <class V>
  void Reflect(V&) {}
};

TEST(StartupTest, TheFirstSceneOfTheBuildListLoadsAndReadsTheRootScope) {
  engine::testing::TempDirectory data;
  app::StartupOptions options;
  options.contentRoot = REDOUBT_FIXTURES_DIR "/startup";
  options.dataDirectory = data.path();
  // Handed over with the options, so the type is known by name when the scene that uses it loads.
  options.registerMoreTypes = [](engine::TypeRegistry& types) {
    types.RegisterComponent<RootServiceReader>("RootServiceReader");
  };
  app::GameHost host(options);
  host.Start();
  host.world().StepFrames(2, 0.02f);

  ASSERT_EQ(host.world().sceneCount(), 1);
  auto* reader = host.world().FindAnyObjectByType<RootServiceReader>();
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(host.world().Subsystem<engine::SceneManager>().GetSceneByBuildIndex(0), &reader->gameObject().scene());
  ASSERT_NE(reader->directory, nullptr);
  EXPECT_EQ(reader->directory->root(), data.path());
  EXPECT_EQ(reader->screen, &host.world().Subsystem<engine::Screen>());
}

TEST(StartupTest, TheShippedContentStartsWithItsBuildList) {
  engine::testing::TempDirectory data;
  auto host = app::testing::MakeShippedHost(data.path());
  host->Start();
  // The first scene goes on to load the rest; two frames see only it.
  host->world().StepFrames(2, 1.0f / 60.0f);
  // The comparison binds before the conditional: one scene when the build list has entries, none
  // when it is empty.
  EXPECT_EQ(host->world().sceneCount(), host->content().settings().buildSceneCount() > 0 ? 1 : 0);
  EXPECT_NE(host->world().Subsystem<engine::SceneManager>().GetSceneByBuildIndex(0), nullptr);
}

}  // namespace
