/*
 * Ties each UI component class to the name a TypeRegistry knows it by. One call fills the registry
 * passed in, and nothing is kept here.
 */
#include "engine/ui/UiContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragEventRelay.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiContentTypes(TypeRegistry& types) {
  types.RegisterComponent<RectTransform>("RectTransform");
  types.RegisterComponent<Canvas>("Canvas");
  types.RegisterComponent<CanvasGroup>("CanvasGroup");
  types.RegisterComponent<Graphic>("Graphic");
  // Where a second type is given it is the base, as Text derives from Graphic. Graphic and
  // Selectable are registered ahead of the types that name them, so a new derived type belongs
  // below its base.
  types.RegisterComponent<Image, Graphic>("Image");
  types.RegisterComponent<Text, Graphic>("Text");
  types.RegisterComponent<Selectable>("Selectable");
  types.RegisterComponent<Button, Selectable>("Button");
  types.RegisterComponent<Slider, Selectable>("Slider");
  types.RegisterComponent<ScrollRect>("ScrollRect");
  types.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  types.RegisterComponent<DragEventRelay>("DragEventRelay");
}

}  // namespace engine
