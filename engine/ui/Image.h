/*
 * Holds what an image widget shows, on top of the colour and hit flag it gets from Graphic.
 * Reflect offers the same state to visitors by name and routes the fill amount through its setter,
 * so loaded values keep the same range as values set from code. The setters only store; nothing
 * here draws or looks up the sprite.
 */
#pragma once

#include <span>
#include <string>
#include <utility>

#include "engine/reflect/EnumName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ReflectedProperty.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
// Chosen by the enum's type; the argument's value is ignored. The table is static, so the returned
// span stays valid. A new enumerator needs an entry here as well.
inline std::span<const EnumName<ImageType>> EnumNames(ImageType) {
  static constexpr EnumName<ImageType> names[] = {{ImageType::Simple, "Simple"},
                                                  {ImageType::Sliced, "Sliced"},
                                                  {ImageType::Tiled, "Tiled"},
                                                  {ImageType::Filled, "Filled"}};
  return names;
}

// A sprite drawn over the widget's rectangle; a filled image shows fillAmount of it.
class Image final : public Graphic {
 public:
  // Content id of the sprite; empty draws the plain colour.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string id) { sprite_ = std::move(id); }
  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float value);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }

  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v("sprite", sprite_);
    v("type", type_);
    // Visiting the field directly would bypass the clamp; through the property a value of 1.5 is
    // stored as 1.
    ReflectedProperty<float> fill([this] { return fillAmount_; }, [this](const float& f) { SetFillAmount(f); });
    v("fillAmount", fill);
    v("preserveAspect", preserveAspect_);
    // Reflected methods are found by name, so renaming one breaks content that names it.
    v.Method("SetSprite", &Image::SetSprite);
    v.Method("SetFillAmount", &Image::SetFillAmount);
  }

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
};

}  // namespace engine
