/*
 * Stages a step polls to update its action or move on.
 */
#pragma once

namespace game {

enum class TutorialActionState { NotStarted = 0, Running = 1, Completed = 2 };

}  // namespace game
