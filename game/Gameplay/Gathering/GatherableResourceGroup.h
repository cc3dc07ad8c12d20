#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Events/HighlightGatherableResourcesEvent.h"
#include "game/Gameplay/Gathering/GatherableResource.h"

namespace game {

class HighlightGatherableResourcesChannel;

// Resource nodes bundled for highlighting between waves; the stronghold and the off-screen indicators read
// the list.
class GatherableResourceGroup : public engine::Component {
 public:
  // Editor fields.
  std::vector<engine::Ref<GatherableResource>> resourceList;
  engine::Ref<engine::GameObject> highlight;

  void Inject(engine::Resolver& resolver) override;
  const std::vector<engine::Ref<GatherableResource>>& ResourceList() const { return resourceList; }
  // Shows the highlight exactly when the event asks for it; without a highlight object, nothing.
  void HighlightGatherableResources(const HighlightGatherableResourcesEvent& data);

  template <class V>
  void Reflect(V& v) {
    v("resourceList", resourceList);
    v("highlight", highlight);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  HighlightGatherableResourcesChannel* highlightGatherableResourcesChannel = nullptr;
};

}  // namespace game
