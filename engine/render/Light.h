#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/reflect/EnumName.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

inline std::span<const EnumName<LightType>> EnumNames(LightType) {
  static constexpr EnumName<LightType> names[] = {
      {LightType::Directional, "Directional"}, {LightType::Point, "Point"}, {LightType::Spot, "Spot"}};
  return names;
}

// A light source; on or off through the component's enabled flag. Directional lights shine along the
// object's forward axis.
class Light final : public Component {
 public:
  LightType type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  Color color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  // Reach of point and spot lights, in world units.
  float range() const { return range_; }
  void SetRange(float range) { range_ = range; }
  // Full cone angle of spot lights, in degrees.
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }

  template <class V>
  void Reflect(V& v) {
    v("type", type_);
    v("color", color_);
    v("intensity", intensity_);
    v("range", range_);
    v("spotAngle", spotAngle_);
  }

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::white();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
};

}  // namespace engine
