#include "game/Loading/LoadingSequenceManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/reflect/TypeName.h"
#include "engine/tasks/Awaitables.h"
#include "game/UI/UIManager.h"

namespace game {
namespace {

// Sets `done` only when the step ends normally: a step's error ends this routine with it.
engine::Routine RunStep(ILoadingStep* step, bool* done) {
  co_await step->Execute();
  *done = true;
}

}  // namespace

LoadingSequenceManager::LoadingSequenceManager(engine::Resolver& resolver)
    : uiManager(&resolver.Resolve<UIManager>()),
      application(&resolver.Resolve<engine::Application>()),
      world(resolver.world()),
      runner(world->tasks()) {}

LoadingSequenceManager::~LoadingSequenceManager() { lifetime.Cancel(); }

void LoadingSequenceManager::Initialize() { RunSequence(lifetime.Token()).Forget(); }

engine::Task<> LoadingSequenceManager::RunSequence(engine::CancellationToken token) {
  co_await engine::EndOfFrame(*world, token);
  uiManager->EnableLoadingScreen(true);
  std::stable_sort(loadingSteps.begin(), loadingSteps.end(),
                   [](const ILoadingStep* a, const ILoadingStep* b) { return a->Priority() < b->Priority(); });
  const int count = static_cast<int>(loadingSteps.size());
  for (int k = 1; k <= count; ++k) {
    ILoadingStep* step = loadingSteps[static_cast<std::size_t>(k - 1)];
    if (auto* screen = uiManager->LoadingScreen()) {
      screen->SetLoadingProgress(static_cast<float>(k) / static_cast<float>(count) * 0.9f, true);
    }
    executed.push_back(step->Priority());
    bool done = false;
    runner.Start(RunStep(step, &done));
    // Only a pointer is captured: the predicate is copied around by the scheduler.
    co_await engine::WaitUntil(
        *world, [this] { return runner.RunningCount() == 0; }, token);
    if (!done) {
      failed = true;
      engine::Log::Error("The loading sequence stopped at {}",
                         engine::ShortTypeName(engine::DemangledName(typeid(*step))));
      // The game cannot go on without its start-up, and a loading screen must not wait forever.
      application->Quit(1);
      co_return;
    }
  }
  if (auto* screen = uiManager->LoadingScreen()) screen->CloseDelayed(0.5f);
  finished = true;
  engine::Log::Info("Loading sequence finished");
}

}  // namespace game
