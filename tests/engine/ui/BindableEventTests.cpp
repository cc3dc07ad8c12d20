/*
 * Checks the order, removal and re-entrancy rules of BindableEvent, which keeps persistent
 * (content) listeners apart from those added in code. The listeners append to one shared list of
 * strings, so comparing that list after Invoke() checks both who ran and in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "engine/ui/BindableEvent.h"

namespace engine::test {
namespace {

class Listener final : public Component {
 public:
  // Has to be set before an event reaches the component, since the methods use it unchecked;
  // MakeListener does so.
  std::vector<std::string>* calls = nullptr;
  void Ping() { calls->push_back("ping"); }
  // The cast drops the fraction, so 3.0f is recorded as "value 3".
  void Value(float v) { calls->push_back("value " + std::to_string(static_cast<int>(v))); }
};

class BindableEventTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  std::vector<std::string> calls;

  Listener& MakeListener() {
    auto* listener = world.CreateGameObject("Listener")->AddComponent<Listener>();
    listener->calls = &calls;
    return *listener;
  }
};

// The code listener is added first and still runs last: the kind of listener decides before the
// order of adding does.
TEST_F(BindableEventTest, ContentListenersFirstThenCodeListeners) {
  BindableEvent<float> event;
  Listener& listener = MakeListener();
  event.AddListener([&](float v) { calls.push_back("code " + std::to_string(static_cast<int>(v))); });
  event.AddPersistentListener(listener, "Value", &Listener::Value);
  event.AddPersistentListener(listener, "Ping", &Listener::Ping);  // a one-argument event may call a method without

  event.Invoke(3.0f);

  EXPECT_EQ(calls, (std::vector<std::string>{"value 3", "ping", "code 3"}));
}

// Code listeners can be removed by the returned id or by a key, here the address of a local that
// serves purely as an identity. With those two gone, the persistent Ping and the one added in code
// give two pings; RemoveAllListeners() then leaves the persistent one.
TEST_F(BindableEventTest, RemovingCodeListenersLeavesContentListeners) {
  BindableEvent<> event;
  Listener& listener = MakeListener();
  event.AddPersistentListener(listener, "Ping", &Listener::Ping);
  const EventHandlerId id = event.AddListener([&] { calls.push_back("by id"); });
  int key = 0;
  event.AddListener(&key, [&] { calls.push_back("by key"); });
  event.AddListener(&listener, &Listener::Ping);

  event.RemoveListener(id);
  event.RemoveListener(&key);
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"ping", "ping"}));

  calls.clear();
  event.RemoveAllListeners();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"ping"}));
  EXPECT_EQ(event.listenerCount(), 0);
  EXPECT_EQ(event.GetPersistentEventCount(), 1);
}

// The exception reaches the caller of Invoke(), and listeners further down the order are not run.
TEST_F(BindableEventTest, AListenerThatThrowsStopsTheRaise) {
  BindableEvent<> event;
  event.AddListener([] { throw std::runtime_error("boom"); });
  event.AddListener([&] { calls.push_back("after"); });
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

// Changes made during a raise count from the next one. The first Invoke() records "ping" and not
// "added"; the second no longer has the persistent listener but runs the one added before.
TEST_F(BindableEventTest, AListenerMayChangeTheEventWhileItIsRaised) {
  BindableEvent<> event;
  Listener& listener = MakeListener();
  event.AddPersistentListener(listener, "Ping", &Listener::Ping);
  event.AddListener([&] {
    event.ClearPersistentListeners();
    event.AddListener([&] { calls.push_back("added"); });
  });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"ping"}));
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"ping", "added"}));
}

}  // namespace
}  // namespace engine::test
