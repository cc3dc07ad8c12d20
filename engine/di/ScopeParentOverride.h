#pragma once

namespace engine {

class LifetimeScope;
class World;

// While alive, scopes of `world` built without an explicit parent take `parent` (nested overrides: the
// innermost wins). A scene loader keeps one open from the load request until the load completes:
//
//   engine::ScopeParentOverride bracket(applicationScope);
//   co_await scenes.LoadSceneAsync(level, engine::LoadSceneMode::Additive);
class ScopeParentOverride {
 public:
  explicit ScopeParentOverride(LifetimeScope& parent);
  ~ScopeParentOverride();
  ScopeParentOverride(ScopeParentOverride&& other) noexcept;
  ScopeParentOverride& operator=(ScopeParentOverride&&) = delete;
  ScopeParentOverride(const ScopeParentOverride&) = delete;
  ScopeParentOverride& operator=(const ScopeParentOverride&) = delete;

  // Ends the bracket early; idempotent.
  void End();

 private:
  World* world_ = nullptr;
  LifetimeScope* parent_ = nullptr;
};

}  // namespace engine
