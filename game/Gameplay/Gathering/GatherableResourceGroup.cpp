/*
 * Switches the group's highlight object as events arrive on the highlight channel. The
 * subscription lasts from OnEnable to OnDisable, and both skip the channel when none has been
 * injected, so injection has to come before enabling for the group to hear events.
 */
#include "game/Gameplay/Gathering/GatherableResourceGroup.h"

#include "engine/di/Resolver.h"
#include "game/Events/HighlightGatherableResourcesChannel.h"

namespace game {

void GatherableResourceGroup::Inject(engine::Resolver& resolver) {
  HighlightGatherableResourcesChannel& channel = resolver.Resolve<HighlightGatherableResourcesChannel>();
  // A checking pass ends here: the channel has been resolved, but the field is left unchanged.
  if (resolver.isChecking()) return;
  highlightGatherableResourcesChannel = &channel;
}

void GatherableResourceGroup::OnEnable() {
  if (highlightGatherableResourcesChannel != nullptr)
    highlightGatherableResourcesChannel->Subscribe<GatherableResourceGroup>(
        this, &GatherableResourceGroup::HighlightGatherableResources);
}

void GatherableResourceGroup::OnDisable() {
  if (highlightGatherableResourcesChannel != nullptr)
    highlightGatherableResourcesChannel->UnSubscribe<GatherableResourceGroup>(
        this, &GatherableResourceGroup::HighlightGatherableResources);
}

void GatherableResourceGroup::HighlightGatherableResources(const HighlightGatherableResourcesEvent& data) {
  if (highlight) highlight->SetActive(data.highlight);
}

}  // namespace game
