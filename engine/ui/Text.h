/*
 * Holds a label's string, size, alignment and rich-text flag on top of what Graphic holds. The
 * setters just store their value: no range check, layout or redraw request happens here. Reflect
 * passes the same four fields to a visitor.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label. The string is kept as given, rich-text tags included: formatting is the renderer's business.
class Text final : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor value) { alignment_ = value; }
  bool richText() const { return richText_; }
  void SetRichText(bool value) { richText_ = value; }

  template <class V>
  void Reflect(V& v) {
    // Base fields are visited ahead of this class's own.
    Graphic::Reflect(v);
    v("text", text_);
    v("fontSize", fontSize_);
    v("alignment", alignment_);
    v("richText", richText_);
    // Exposes the setter by name as well as the field.
    v.Method("SetText", &Text::SetText);
  }

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool richText_ = true;
};

}  // namespace engine
