#pragma once

#include "engine/anim/Animator.h"
#include "engine/math/MathTypes.h"
#include "window/TransformHistory.h"

namespace window {

// How an animator's state shows on the meshes below it, without skeletons: an attack lunges forward and
// back, a death tips the body over forwards about its feet, running bobs and gathering leans in. The result
// is a world-space transform applied after each mesh's own (identity for every other state).
engine::Matrix4x4 PoseOffset(const engine::AnimatorStateInfo& state, const DrawnPose& root);

}  // namespace window
