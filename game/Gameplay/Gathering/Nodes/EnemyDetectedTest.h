#pragma once

#include "engine/behaviour/GraphEventChannel.h"
#include "engine/core/GameObject.h"

namespace game {

// A graph message that an agent has spotted an enemy: the agent, then the enemy.
class EnemyDetectedTest final : public engine::GraphEventChannel<2> {
 public:
  static constexpr const char* kDisplayName = "EnemyDetectedTest";
  static constexpr const char* kMessage = "[Agent] has spotted [enemy]";
  static constexpr const char* kCategory = "Events";

  using engine::GraphEventChannel<2>::SendEventMessage;
  void SendEventMessage(engine::GameObject* Agent, engine::GameObject* enemy) {
    SendEventMessage(Message{engine::Ref<engine::GameObject>(Agent), engine::Ref<engine::GameObject>(enemy)});
  }
};

}  // namespace game
