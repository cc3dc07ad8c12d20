#pragma once

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Padding inside a layout group, in the group's local units.
struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
};

// Stacks the active child rectangles from the top down, each anchored at the group's upper-left corner, so
// a child's anchored y is minus its distance below the top. Children keep their heights; widths are
// stretched to the inner width when childControlWidth is set. With fitContentHeight the group takes the
// height of what it holds (growing away from its pivot), as a scrolling list's content needs.
// Runs with the canvas update each frame, or at once through Rebuild().
class VerticalLayoutGroup final : public Component {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& padding) { padding_ = padding; }
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }
  bool childControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool value) { childControlWidth_ = value; }
  bool fitContentHeight() const { return fitContentHeight_; }
  void SetFitContentHeight(bool value) { fitContentHeight_ = value; }
  bool reverseArrangement() const { return reverseArrangement_; }
  void SetReverseArrangement(bool value) { reverseArrangement_ = value; }

  // Lays the children out now.
  void Rebuild();

  template <class V>
  void Reflect(V& v) {
    v("padding", padding_);
    v("spacing", spacing_);
    v("childAlignment", childAlignment_);
    v("childControlWidth", childControlWidth_);
    v("fitContentHeight", fitContentHeight_);
    v("reverseArrangement", reverseArrangement_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectOffset padding_;
  float spacing_ = 0.0f;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool childControlWidth_ = true;
  bool fitContentHeight_ = false;
  bool reverseArrangement_ = false;
};

}  // namespace engine
