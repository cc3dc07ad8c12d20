#pragma once

#include "engine/core/Object.h"

namespace game {

class RepairZone;

// The character side of a manual repair zone: the zone heals its structure while the repairer repairs.
class IRepairer : public engine::ObjectInterface {
 public:
  virtual ~IRepairer() = default;
  virtual bool IsRepairPercentageBased() const = 0;
  // Health per second, or a fraction of the structure's maximum per second when percentage-based.
  virtual float RepairPerSecond() const = 0;
  virtual bool IsRepairing() const = 0;
  virtual void RepairZoneEntered(RepairZone& zone) = 0;
  virtual void RepairZoneExited(RepairZone& zone) = 0;
};

}  // namespace game
