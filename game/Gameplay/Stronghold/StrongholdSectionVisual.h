#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Stronghold/ConditionGroup.h"
#include "game/Gameplay/Stronghold/LogicalRule.h"
#include "game/SaveSystem/PersistentID.h"

namespace game {

class StrongholdSection;

// Shows or hides its own object by the purchased sections of the stronghold: a default, an enable list, a
// disable list and logical rules. One purchased section whose verdict is "disabled" hides the object; until
// the stronghold first hands it the purchased sections, the object keeps the activation authored.
class StrongholdSectionVisual : public engine::Component {
 public:
  // Editor fields. The lists hold sections' PersistentID components, compared by identity.
  bool enableByDefault = true;
  std::vector<engine::Ref<PersistentID>> OnEnableList;
  std::vector<engine::Ref<PersistentID>> OnDisableList;
  std::vector<LogicalRule> LogicalRules;

  // The purchased sections in the stronghold's order; null changes nothing, and so does an empty list.
  void ProcessPersistentIDs(const std::vector<StrongholdSection*>* purchased);
  // The verdict for one purchased section; the rules read the whole purchased set.
  bool ShouldBeDisabled(const PersistentID* id, const PurchasedSectionMap& purchased) const;

  template <class V>
  void Reflect(V& v) {
    v("enableByDefault", enableByDefault);
    v("OnEnableList", OnEnableList);
    v("OnDisableList", OnDisableList);
    v("LogicalRules", LogicalRules);
  }
};

}  // namespace game
