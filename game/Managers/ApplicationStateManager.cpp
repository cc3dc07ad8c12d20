/*
 * Subscribes to the application's quitting event in Awake and unsubscribes in OnDestroy, so the
 * event never keeps a pointer to a destroyed manager. Without a registered application nothing is
 * subscribed and the flag stays false unless OnApplicationQuit is called directly.
 */
#include "game/Managers/ApplicationStateManager.h"

#include "engine/core/Application.h"
#include "engine/di/Resolver.h"

namespace game {

void ApplicationStateManager::Inject(engine::Resolver& resolver) {
  engine::Application* app = resolver.TryResolve<engine::Application>();
  if (resolver.isChecking()) return;
  application = app;
}

void ApplicationStateManager::Awake() {
  if (application != nullptr) application->quitting.Add(this, &ApplicationStateManager::OnApplicationQuit);
}

void ApplicationStateManager::OnDestroy() {
  if (application != nullptr) application->quitting.Remove(this, &ApplicationStateManager::OnApplicationQuit);
}

}  // namespace game
