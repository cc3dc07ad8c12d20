#pragma once

#include <memory>
#include <vector>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "game/Characters/Debuff.h"
#include "game/Characters/IActionStatus.h"
#include "game/Characters/IDebuffable.h"

namespace game {

// The timed debuffs of one character, counted down in ticks of 0.1 s of game time. A stunned character
// cannot act.
class DebuffManager : public engine::Component, public IDebuffable, public IActionStatus {
 public:
  static constexpr int kTickMilliseconds = 100;
  static constexpr float kTickSeconds = 0.1f;

  // A debuff of a type already active only extends that one to the longer remaining time, silently.
  void ApplyDebuff(std::shared_ptr<Debuff> debuff) override;
  bool HasDebuff(DebuffType type) const override;
  engine::Event<DebuffType, bool>& OnDebuffChanged() override { return onDebuffChanged; }
  bool CanAct() const override { return !HasDebuff(DebuffType::Stun); }
  engine::Event<bool>& OnCanActStatusChanged() override { return onCanActStatusChanged; }

  // The first active debuff of the type, or null.
  std::shared_ptr<Debuff> GetDebuff(DebuffType type) const;
  // A stun of 1 s with no source (a debugging aid).
  void StunTest();

  const std::vector<std::shared_ptr<Debuff>>& ActiveDebuffs() const { return activeDebuffs; }
  bool IsTickingDebuffs() const { return isTickingDebuffs; }

  template <class V>
  void Reflect(V&) {}

 protected:
  // A character that leaves play (released to its pool, deactivated) ends its debuffs, so a reused one
  // comes back unhindered.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> TickDebuffs(engine::CancellationToken token, unsigned generation);
  void ClearDebuffs();

  std::vector<std::shared_ptr<Debuff>> activeDebuffs;
  std::unique_ptr<engine::CancellationTokenSource> cancellationToken;
  bool isTickingDebuffs = false;
  // Tells a count-down that was cancelled from a newer one.
  unsigned tickGeneration = 0;
  engine::Event<DebuffType, bool> onDebuffChanged;
  engine::Event<bool> onCanActStatusChanged;
};

}  // namespace game
