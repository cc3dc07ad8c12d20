#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
void SortByTime(std::vector<Keyframe>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keyframes) : keys(keyframes) { SortByTime(keys); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) { SortByTime(keys); }

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  // One pass finds the ends and the segment around time, whatever the order of keys. Among keys with equal
  // times the later one in the list wins on the left, as after a stable sort.
  const Keyframe* first = &keys.front();
  const Keyframe* last = &keys.front();
  const Keyframe* before = nullptr;  // latest key at or before time
  const Keyframe* after = nullptr;   // earliest key after time
  for (const Keyframe& key : keys) {
    if (key.time < first->time) first = &key;
    if (key.time >= last->time) last = &key;
    if (key.time <= time && (before == nullptr || key.time >= before->time)) before = &key;
    if (key.time > time && (after == nullptr || key.time < after->time)) after = &key;
  }
  if (before == nullptr) return first->value;  // before the first key, or a NaN time
  if (after == nullptr) return last->value;

  if (std::isinf(before->outTangent) || std::isinf(after->inTangent)) return before->value;
  const float span = after->time - before->time;  // > 0: before->time <= time < after->time
  const float s = (time - before->time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * before->value + h10 * before->outTangent * span + h01 * after->value + h11 * after->inTangent * span;
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }

int AnimationCurve::AddKey(const Keyframe& key) {
  const bool taken = std::any_of(keys.begin(), keys.end(), [&](const Keyframe& k) { return k.time == key.time; });
  if (taken) return -1;
  const auto at =
      std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  const auto index = at - keys.begin();  // before insert, which may reallocate
  keys.insert(at, key);
  return static_cast<int>(index);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart}};
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve{Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart}};
  return AnimationCurve{Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, value}};
  return AnimationCurve{Keyframe{timeStart, value}, Keyframe{timeEnd, value}};
}

}  // namespace engine
