#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/WorldSubsystem.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace engine {

class World;

// A line recorded for drawing.
struct DebugLine {
  Vector3 start{0.0f};
  Vector3 end{0.0f};
  Color color = Color::white();
  double expiresAt = 0.0;  // unscaled time
  std::int64_t frame = 0;  // frame it was drawn in
};

// Debug lines and rays, recorded now and drawn after the frame by whoever shows the world. A line lasts its
// duration in unscaled seconds, and always outlives the end of the frame it was drawn in, so a renderer that
// draws between frames sees every line at least once.
class DebugDraw final : public WorldSubsystem {
 public:
  explicit DebugDraw(World& world);

  void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::white(), float duration = 0.0f);
  // From start to start + direction (the direction's length is the ray's length).
  void DrawRay(const Vector3& start, const Vector3& direction, const Color& color = Color::white(),
               float duration = 0.0f);

  const std::vector<DebugLine>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

  void FrameEnd() override;

 private:
  World& world_;
  std::vector<DebugLine> lines_;
};

}  // namespace engine
