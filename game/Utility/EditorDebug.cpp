/*
 * Forwards messages to the engine's log and shapes to the debug drawer of the given world. The
 * timed and stack variants build one string first and log it as a single info entry, both taking
 * their trace from CurrentStackTrace.
 */
#include "game/Utility/EditorDebug.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/DebugDraw.h"

namespace game {

void EditorDebug::Log(std::string_view message, const engine::Object*) { engine::Log::Info(message); }
void EditorDebug::LogWarning(std::string_view message, const engine::Object*) { engine::Log::Warning(message); }
void EditorDebug::LogError(std::string_view message, const engine::Object*) { engine::Log::Error(message); }
void EditorDebug::LogException(const std::exception& exception, const engine::Object*) {
  engine::Log::Exception(exception);
}

void EditorDebug::DrawLine(engine::World& world, const engine::Vector3& start, const engine::Vector3& end,
                           const engine::Color& color, float duration) {
  // The drawer is a subsystem of the world, so a line shows up in the world passed in and not in
  // some global one.
  world.Subsystem<engine::DebugDraw>().DrawLine(start, end, color, duration);
}

void EditorDebug::DrawRay(engine::World& world, const engine::Vector3& start, const engine::Vector3& direction,
                          const engine::Color& color, float duration) {
  world.Subsystem<engine::DebugDraw>().DrawRay(start, direction, color, duration);
}

std::string EditorDebug::FormatTimed(const engine::World& world, std::string_view message) {
  // Frame 120 at time 2.5 gives "[Frame:120][Time:2.500]" inside the colour tag, followed by the
  // message.
  return fmt::format("<color=cyan>[Frame:{}][Time:{:.3f}]</color> {}", world.time().frameCount, world.time().time,
                     message);
}

void EditorDebug::LogTimed(const engine::World& world, std::string_view message, bool withStackTrace) {
  std::string text = FormatTimed(world, message);
  if (withStackTrace) text += "\n<color=yellow>Stack Trace:</color>\n" + CurrentStackTrace();
  engine::Log::Info(text);
}

// Drops the context and forwards to the overload above, so both give the same text.
void EditorDebug::LogTimed(const engine::World& world, std::string_view message, const engine::Object*,
                           bool withStackTrace) {
  LogTimed(world, message, withStackTrace);
}

void EditorDebug::LogWithStack(std::string_view message) {
  // Only the frame of CurrentStackTrace is skipped, so unless calls were inlined the trace begins
  // with LogWithStack itself and the caller comes next.
  engine::Log::Info(fmt::format("{}\nStack Trace:\n{}", message, CurrentStackTrace()));
}

std::string EditorDebug::CurrentStackTrace() {
  void* frames[64];
  // At most 64 frames are captured, starting with the innermost; on a deeper stack the outermost
  // callers are missing.
  const int count = backtrace(frames, 64);
  // backtrace_symbols returns one malloc block holding both the pointers and their strings, so a
  // single free of the array releases everything and the strings must not be freed one by one. It
  // returns null on failure, in which case the loop does not run and the trace is empty.
  const std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
  std::string trace;
  // Frame 0 is this function.
  for (int i = 1; symbols && i < count; ++i) {
    trace += symbols.get()[i];
    trace += '\n';
  }
  return trace;
}

}  // namespace game
