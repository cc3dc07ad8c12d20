/*
 * Turns a window class name stored as text into a typed UIManager call. One constant table pairs
 * each name with its own OpenWithHistory function; OpenSelectedWindow searches it and logs the
 * outcome, and WindowTypeNames lists the same table, so the names offered and the names accepted
 * agree. Inject has to supply the manager before a press can open anything.
 */
#include "game/UI/OpenWindowButton.h"

#include <array>
#include <exception>

#include "engine/core/Log.h"
#include "engine/di/Resolver.h"
#include "game/UI/GameResultWindow.h"
#include "game/UI/GameplayWindow.h"
#include "game/UI/LoadingScreen.h"
#include "game/UI/MainMenuWindow.h"
#include "game/UI/PauseWindow.h"
#include "game/UI/SettingsWindow.h"
#include "game/UI/UIManager.h"

namespace game {
namespace {

struct WindowType {
  std::string_view name;
  bool (*open)(UIManager& ui);
};

// Gives each window type a function with the same signature, so that a typed TryOpenWindow call
// can sit in a table. The pointer selects the type; only the success flag is passed on.
template <class T>
bool OpenWithHistory(UIManager& ui) {
  T* window = nullptr;
  return ui.TryOpenWindow(window, true);
}

// Every concrete Window class of the game, by its class name.
constexpr std::array<WindowType, 6> kWindowTypes{{
    {"GameplayWindow", &OpenWithHistory<GameplayWindow>},
    {"GameResultWindow", &OpenWithHistory<GameResultWindow>},
    {"LoadingScreen", &OpenWithHistory<LoadingScreen>},
    {"MainMenuWindow", &OpenWithHistory<MainMenuWindow>},
    {"PauseWindow", &OpenWithHistory<PauseWindow>},
    {"SettingsWindow", &OpenWithHistory<SettingsWindow>},
}};

}  // namespace

std::vector<std::string_view> OpenWindowButton::WindowTypeNames() {
  std::vector<std::string_view> names;
  // The views point at string literals, so they outlive the vector.
  for (const WindowType& type : kWindowTypes) names.push_back(type.name);
  return names;
}

void OpenWindowButton::Inject(engine::Resolver& resolver) {
  UIManager& ui = resolver.Resolve<UIManager>();
  // A checking resolver stops here: the dependency has been resolved, but the field stays
  // untouched.
  if (resolver.isChecking()) return;
  uiManager = &ui;
}

void OpenWindowButton::OpenSelectedWindow() {
  if (selectedWindowTypeName.empty()) {
    engine::Log::Warning("No window type selected!");
    return;
  }
  const WindowType* found = nullptr;
  for (const WindowType& type : kWindowTypes) {
    if (type.name == selectedWindowTypeName) {
      found = &type;
      break;
    }
  }
  if (found == nullptr) {
    engine::Log::Error("Window type '{}' not found!", selectedWindowTypeName);
    return;
  }
  if (uiManager == nullptr) {
    engine::Log::Error("Failed to open window: {}", selectedWindowTypeName);
    return;
  }
  // Exceptions derived from std::exception end here as a log entry; others leave the handler.
  try {
    if (found->open(*uiManager)) {
      engine::Log::Info("Successfully opened window: {}", selectedWindowTypeName);
    } else {
      engine::Log::Error("Failed to open window: {}", selectedWindowTypeName);
    }
  } catch (const std::exception& e) {
    // C++ keeps no stack trace with its exceptions.
    engine::Log::Error("Reflection error: {}\nStackTrace: (not available)", e.what());
  }
}

}  // namespace game
