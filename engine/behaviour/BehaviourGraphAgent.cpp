/*
 * Drives one agent's copy of a behaviour graph: Build makes the blackboard and tree, and Update
 * starts the root or updates it, once per call. While the root runs, ticking_ is set, and
 * SetGraph, Restart and EndRunning then only record the request, because nodes on the call stack
 * would otherwise be ended or destroyed under themselves. ApplyPending carries out those requests
 * at the end of Update.
 */
#include "engine/behaviour/BehaviourGraphAgent.h"

#include <exception>

#include "engine/behaviour/VariableBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void BehaviourGraphAgent::SetGraph(BehaviourGraph* graph) {
  if (ticking_) {
    // Not under the running tree's feet: after this tick.
    pendingGraph_.Reset(graph);
    graphPending_ = true;
    return;
  }
  EndRunning();
  graph_.Reset(graph);
  Build();
}

Blackboard& BehaviourGraphAgent::blackboard() {
  if (!built_) Build();
  return *blackboard_;
}

void BehaviourGraphAgent::Restart() {
  EndRunning();
  if (ticking_) {
    restartPending_ = true;
  } else {
    finished_ = false;
  }
}

void BehaviourGraphAgent::Awake() {
  if (!built_) Build();
}

void BehaviourGraphAgent::Update() {
  if (!built_) Build();
  if (!root_) return;
  if (root_->isRunning()) {
    ticking_ = true;
    Node::UpdateNode(*root_);
    ticking_ = false;
  } else if (!finished_ || repeat_) {
    ticking_ = true;
    Node::StartNode(*root_);
    ticking_ = false;
  }
  // Set before ApplyPending, so that a restart asked for during this tick can clear it again.
  if (!root_->isRunning() && root_->status() != Node::Status::Uninitialized) finished_ = true;
  ApplyPending();
}

void BehaviourGraphAgent::OnDisable() { EndRunning(); }

void BehaviourGraphAgent::OnDestroy() { EndRunning(); }

void BehaviourGraphAgent::Build() {
  // Set even if the graph turns out unreadable, so Update does not rebuild and log the error every
  // frame.
  built_ = true;
  finished_ = false;
  elements_.clear();
  root_.reset();
  blackboard_ = std::make_unique<Blackboard>();
  BehaviourGraph* graph = graph_.Get();
  if (graph != nullptr) {
    repeat_ = graph->repeat();
    try {
      graph->FillBlackboard(*blackboard_);
      root_ = graph->InstantiateRoot();
    } catch (const std::exception& e) {
      Log::Exception(e, name());
      root_.reset();
    }
  }
  BlackboardSlot& self = blackboard_->Add(BehaviourGraph::kSelf, BlackboardType::Object);
  // A "Self" the graph already filled with an asset is kept.
  if (!self.object) self.object.Reset(&gameObject());
  if (!root_) return;
  VariableBinder binder(*blackboard_, this);
  binder.Bind(*root_);
  for (const std::string& problem : binder.problems()) Log::Error(name() + ": " + problem);
  elements_ = binder.elements();
}

void BehaviourGraphAgent::EndRunning() {
  if (ticking_) {
    endPending_ = true;
    return;
  }
  if (root_ && root_->isRunning()) Node::EndNode(*root_);
}

void BehaviourGraphAgent::ApplyPending() {
  // A new graph supersedes a pending end or restart: SetGraph ends the old tree and Build clears
  // finished_.
  if (graphPending_) {
    graphPending_ = false;
    endPending_ = false;
    restartPending_ = false;
    SetGraph(pendingGraph_.Get());
    pendingGraph_.Reset();
    return;
  }
  if (endPending_) {
    endPending_ = false;
    EndRunning();
  }
  if (restartPending_) {
    restartPending_ = false;
    finished_ = false;
  }
}

}  // namespace engine
