/*
 * Supplies the world, the UIManager and the counting windows and overlays that the UI manager
 * tests work with. Scope, AddWindow and AddOverlay create their objects inactive and configure
 * them first; a scope is then activated to build it, while windows and overlays wait for the
 * manager to open them. A window or overlay that needs a level resolves LevelService, which ties
 * its opening to the scopes a test has set up.
 */
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/Resolver.h"
#include "game/UI/UIManager.h"

namespace game::test {

// A service only some scopes have.
struct LevelService {
  int id = 0;
};

// A window that counts its openings and closings; with `needsLevel` it can be injected only by a scope that
// has a LevelService.
class CountingWindow : public Window {
 public:
  bool needsLevel = false;
  LevelService* level = nullptr;
  int opened = 0;
  int closed = 0;
  // The service is resolved before isChecking is tested, so a checking pass also meets a missing
  // service. The pass returns before the field is written, so trying a scope leaves the window
  // unchanged.
  void Inject(engine::Resolver& resolver) override {
    LevelService* found = needsLevel ? &resolver.Resolve<LevelService>() : nullptr;
    if (resolver.isChecking()) return;
    if (needsLevel) level = found;
  }
  void OnOpened() override { ++opened; }
  void OnClosed() override { ++closed; }
};

// Being derived, it also fits a search for CountingWindow, so the order in which windows are added
// matters.
class OtherWindow : public CountingWindow {};

class CountingOverlay : public Overlay {
 public:
  bool needsLevel = false;
  int injections = 0;
  void Inject(engine::Resolver& resolver) override {
    if (needsLevel) resolver.Resolve<LevelService>();
    if (resolver.isChecking()) return;
    // Counts real injections and leaves out checking passes.
    ++injections;
  }
};

class UiManagerTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  UIManager* ui = nullptr;

  void SetUp() override { ui = world.CreateGameObject("UI")->AddComponent<UIManager>(); }

  // A scope built at once; `configure` fills it.
  engine::LifetimeScope& Scope(const std::string& name, std::function<void(engine::ContainerBuilder&)> configure = {}) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetActive(false);
    auto* scope = go->AddComponent<engine::LifetimeScope>();
    // An empty function is skipped, which gives a scope that registers nothing of its own.
    if (configure) scope->SetConfigure(std::move(configure));
    go->SetActive(true);
    return *scope;
  }
  template <class T>
  T& AddWindow(const std::string& name, bool needsLevel = false) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetActive(false);
    T* window = go->AddComponent<T>();
    window->needsLevel = needsLevel;
    // Appended in call order, which is the order the manager searches in.
    ui->windows.emplace_back(window);
    return *window;
  }
  CountingOverlay& AddOverlay(const std::string& name, bool needsLevel = false) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetActive(false);
    auto* overlay = go->AddComponent<CountingOverlay>();
    overlay->needsLevel = needsLevel;
    // Listed but not open: an overlay reaches openedOverlays when a test opens it.
    ui->overlays.emplace_back(overlay);
    return *overlay;
  }
};

}  // namespace game::test
