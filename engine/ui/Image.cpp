/*
 * Keeps an image's fill amount a real number within its range.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// NaN is caught first because comparisons with it are false, so a clamp may let it through.
void Image::SetFillAmount(float value) { fillAmount_ = std::isnan(value) ? 0.0f : Mathf::Clamp01(value); }

}  // namespace engine
