#pragma once

namespace game {

struct HighlightGatherableResourcesEvent {
  // Whether gatherable-resource groups show their highlight.
  bool highlight = false;
};

}  // namespace game
