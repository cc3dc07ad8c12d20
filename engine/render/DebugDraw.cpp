/*
 * Keeps each line with an expiry in unscaled time and the frame it was drawn in, and drops it at a
 * frame end once it is past both.
 */
#include "engine/render/DebugDraw.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

DebugDraw::DebugDraw(World& world) : world_(world) {}

void DebugDraw::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration) {
  const Time& time = world_.time();
  lines_.push_back(DebugLine{start, end, color, time.unscaledTime + std::max(0.0f, duration), time.frameCount});
}

void DebugDraw::DrawRay(const Vector3& start, const Vector3& direction, const Color& color, float duration) {
  DrawLine(start, start + direction, color, duration);
}

void DebugDraw::FrameEnd() {
  const Time& time = world_.time();
  std::erase_if(lines_, [&](const DebugLine& line) {
    // With duration 0, a line drawn in frame 7 survives the end of frame 7 and goes at the end of
    // frame 8.
    return line.frame < time.frameCount && line.expiresAt <= time.unscaledTime;
  });
}

}  // namespace engine
