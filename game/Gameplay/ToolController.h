#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class AttackController;
class GatheringController;
class RepairController;

// Shows the player character's tool for what it is doing: the hammer while repairing, the pickaxe while
// gathering, the attack tool otherwise. Repairing wins over gathering.
class ToolController : public engine::Component {
 public:
  // Editor fields.
  engine::Ref<engine::GameObject> pickaxeTool;
  engine::Ref<engine::GameObject> hammerTool;
  engine::Ref<engine::GameObject> attackTool;

  ToolController() = default;
  ToolController(const ToolController&) = delete;
  ToolController& operator=(const ToolController&) = delete;

  void UpdateCurrentTool();
  // Hides every tool and shows `tool` (none shows nothing).
  void SetToolActive(engine::GameObject* tool);
  engine::GameObject* GetRequiredTool() const;
  void DeactivateAllTools();
  engine::GameObject* CurrentTool() const { return currentTool.Get(); }

  template <class V>
  void Reflect(V& v) {
    v("pickaxeTool", pickaxeTool);
    v("hammerTool", hammerTool);
    v("attackTool", attackTool);
  }

 protected:
  void Awake() override;
  void OnEnable() override { UpdateCurrentTool(); }
  void OnDestroy() override;

 private:
  engine::Ref<GatheringController> gatheringController;
  engine::Ref<RepairController> repairController;
  // Found, not used.
  engine::Ref<AttackController> attackController;
  engine::Ref<engine::GameObject> currentTool;
};

}  // namespace game
