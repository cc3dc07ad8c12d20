#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Finds the keys around t in one pass, whatever their order, and blends or picks between them.
// Among keys with equal times the later one in the list wins on the left, as after a stable sort.
template <class Key, class Value, class GetValue>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, GetValue getValue,
             Value (*lerp)(const Value&, const Value&, float)) {
  if (keys.empty()) return fallback;
  const Key* first = &keys.front();
  const Key* last = &keys.front();
  const Key* before = nullptr;  // latest key at or before t
  const Key* after = nullptr;   // earliest key after t
  const Key* atOrAfter = nullptr;
  for (const Key& key : keys) {
    if (key.time < first->time) first = &key;
    if (key.time >= last->time) last = &key;
    if (key.time <= t && (before == nullptr || key.time >= before->time)) before = &key;
    if (key.time > t && (after == nullptr || key.time < after->time)) after = &key;
    if (key.time >= t && (atOrAfter == nullptr || key.time < atOrAfter->time)) atOrAfter = &key;
  }
  if (mode == GradientMode::Fixed) return getValue(atOrAfter != nullptr ? *atOrAfter : *last);
  if (before == nullptr) return getValue(*first);
  if (after == nullptr) return getValue(*last);
  const float s = (t - before->time) / (after->time - before->time);  // after->time > before->time
  return lerp(getValue(*before), getValue(*after), s);
}

float LerpFloat(const float& a, const float& b, float t) { return a + (b - a) * t; }
Color LerpColor(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }

}  // namespace

Color Gradient::Evaluate(float t) const {
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  Color rgb = Sample(
      colorKeys, t, mode, Color::white(), [](const GradientColorKey& k) { return k.color; }, &LerpColor);
  rgb.a = Sample(
      alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; }, &LerpFloat);
  return rgb;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  std::stable_sort(colors.begin(), colors.end(), byTime);
  std::stable_sort(alphas.begin(), alphas.end(), byTime);
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

}  // namespace engine
