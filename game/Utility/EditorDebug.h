#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

// Debug logging and drawing helpers. The context object is accepted for call-site symmetry with the
// engine's log; a headless log has nowhere to point at it, so it is not printed.
class EditorDebug {
 public:
  static void Log(std::string_view message, const engine::Object* context = nullptr);
  static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
  static void LogError(std::string_view message, const engine::Object* context = nullptr);
  static void LogException(const std::exception& exception, const engine::Object* context = nullptr);

  static void DrawLine(engine::World& world, const engine::Vector3& start, const engine::Vector3& end,
                       const engine::Color& color, float duration = 0.0f);
  static void DrawRay(engine::World& world, const engine::Vector3& start, const engine::Vector3& direction,
                      const engine::Color& color, float duration = 0.0f);

  // "<color=cyan>[Frame:<frame>][Time:<game time, 3 decimals>]</color> <message>", plus the current stack
  // trace after "\n<color=yellow>Stack Trace:</color>\n" when asked.
  static void LogTimed(const engine::World& world, std::string_view message, bool withStackTrace = false);
  static void LogTimed(const engine::World& world, std::string_view message, const engine::Object* context,
                       bool withStackTrace);
  // "<message>\nStack Trace:\n<stack trace>".
  static void LogWithStack(std::string_view message);

  // The formatted text of LogTimed, without the stack trace.
  static std::string FormatTimed(const engine::World& world, std::string_view message);
  static std::string CurrentStackTrace();
};

}  // namespace game
