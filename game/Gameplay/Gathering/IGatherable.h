#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/math/MathTypes.h"

namespace game {

class GatheringSpot;
class IGatherer;

// Something that can be gathered: a resource node with its spots, charges and the gatherers in its reach.
class IGatherable {
 public:
  virtual ~IGatherable() = default;
  // The spots around the node, where one worker at a time stands to gather.
  virtual std::vector<GatheringSpot*> GatheringSpots() const = 0;
  // One gather by `gatherer` has finished: pay it.
  virtual void OnGatheringComplete(IGatherer& gatherer) = 0;
  // A progress report; a node may ignore it.
  virtual void UpdateGatheringProgress(float amount) = 0;
  virtual bool CanGather() const = 0;
  // A gatherer came into or left the node's reach.
  virtual void AddGatherer(IGatherer& gatherer) = 0;
  virtual void RemoveGatherer(IGatherer& gatherer) = 0;
  // Raised when the node gains a charge; listeners add and remove their handlers.
  virtual engine::Event<>& OnChargeGained() = 0;
  virtual engine::Vector3 GetPosition() const = 0;
};

}  // namespace game
