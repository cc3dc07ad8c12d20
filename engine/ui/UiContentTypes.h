#pragma once

namespace engine {

class TypeRegistry;

// Registers the UI components for content: RectTransform, Canvas, CanvasGroup, Graphic (base), Image, Text,
// Selectable (base), Button, Slider, ScrollRect, VerticalLayoutGroup, DragEventRelay.
void RegisterUiContentTypes(TypeRegistry& types);

}  // namespace engine
