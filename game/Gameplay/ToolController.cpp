/*
 * Keeps one tool visible to match what the character is doing. Awake finds the controllers and
 * subscribes to their start and stop events; each event leads to UpdateCurrentTool, which works
 * out the tool again from the controllers' state and switches only on a change.
 */
#include "game/Gameplay/ToolController.h"

#include "game/Characters/AttackController.h"
#include "game/Gameplay/Gathering/GatheringController.h"
#include "game/Gameplay/RepairController.h"

namespace game {

void ToolController::Awake() {
  // The gathering trigger may sit on a child of the character, with its own volume.
  gatheringController = GetComponentInChildren<GatheringController>(true);
  repairController = GetComponent<RepairController>();
  attackController = GetComponent<AttackController>();
  if (GatheringController* gathering = gatheringController.Get()) {
    gathering->OnGatheringStarted.Add(this, &ToolController::UpdateCurrentTool);
    gathering->OnGatheringStopped.Add(this, &ToolController::UpdateCurrentTool);
  }
  if (RepairController* repair = repairController.Get()) {
    repair->OnRepairingStarted.Add(this, &ToolController::UpdateCurrentTool);
    repair->OnRepairingStopped.Add(this, &ToolController::UpdateCurrentTool);
  }
  // Hides whatever was authored visible and leaves no current tool, so the next update shows the
  // required one.
  SetToolActive(nullptr);
}

// A controller that was not found had no handlers added, so it is skipped here too.
void ToolController::OnDestroy() {
  if (GatheringController* gathering = gatheringController.Get()) {
    gathering->OnGatheringStarted.Remove(this, &ToolController::UpdateCurrentTool);
    gathering->OnGatheringStopped.Remove(this, &ToolController::UpdateCurrentTool);
  }
  if (RepairController* repair = repairController.Get()) {
    repair->OnRepairingStarted.Remove(this, &ToolController::UpdateCurrentTool);
    repair->OnRepairingStopped.Remove(this, &ToolController::UpdateCurrentTool);
  }
}

// Reads the controllers' flags, not the event that fired, so a controller must update its flag
// before raising its event or the tool lags behind.
engine::GameObject* ToolController::GetRequiredTool() const {
  if (repairController && repairController->IsRepairing()) return hammerTool.Get();
  if (gatheringController && gatheringController->IsGathering()) return pickaxeTool.Get();
  return attackTool.Get();
}

void ToolController::UpdateCurrentTool() {
  engine::GameObject* required = GetRequiredTool();
  // When gathering starts during a repair, the hammer is still required and nothing is toggled.
  if (required != currentTool.Get()) SetToolActive(required);
}

void ToolController::DeactivateAllTools() {
  for (const engine::Ref<engine::GameObject>* tool : {&pickaxeTool, &hammerTool, &attackTool}) {
    if (engine::GameObject* object = tool->Get()) object->SetActive(false);
  }
}

void ToolController::SetToolActive(engine::GameObject* tool) {
  // The current tool may be an object passed in from outside the three fields, which
  // DeactivateAllTools would not reach.
  if (engine::GameObject* shown = currentTool.Get()) shown->SetActive(false);
  DeactivateAllTools();
  // Shown after the hiding, since the tool is usually one of those just switched off.
  if (tool != nullptr) tool->SetActive(true);
  currentTool = tool;
}

}  // namespace game
