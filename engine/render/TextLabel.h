#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// Text drawn in the world at its object's position, facing the camera. The text is shown as is (rich-text
// tags included).
class TextLabel final : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // Height of a line in world units.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }

  template <class V>
  void Reflect(V& v) {
    v("text", text_);
    v("color", color_);
    v("fontSize", fontSize_);
  }

 private:
  std::string text_;
  Color color_ = Color::white();
  float fontSize_ = 1.0f;
};

}  // namespace engine
