#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// Tangents are slopes in value per unit of time. An infinite tangent makes the segment it touches stepped: it
// holds the earlier key's value.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  bool operator==(const Keyframe&) const = default;
};

// Float curve over time: cubic Hermite between neighbouring keys. Outside the keys it holds the end values
// (before the first key: the first key's value; after the last: the last key's value). An empty curve is 0.
class AnimationCurve {
 public:
  // Public because content loading fills it directly; Evaluate does not rely on it being sorted.
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  // Keys are sorted by time (stable).
  AnimationCurve(std::initializer_list<Keyframe> keyframes);
  explicit AnimationCurve(std::vector<Keyframe> keyframes);

  float Evaluate(float time) const;

  // Inserts in time order and returns the key's index; -1 (and no change) when a key already has that time.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  std::size_t length() const { return keys.size(); }

  // Straight line: both tangents are the slope. Equal times give a single key.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends (a smooth-step). Equal times give a single key.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  bool operator==(const AnimationCurve&) const = default;
};

}  // namespace engine
