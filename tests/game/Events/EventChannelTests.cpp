/*
 * Pins down the delivery rules of the event channels: order, duplicates, changes to the subscriber
 * list during a raise, and exceptions. Most tests subscribe handlers that write to a local log,
 * raise the channel and compare the log, which works without stepping frames because delivery
 * happens inside RaiseEvent. The last tests cover event payloads and the lifetime of channels,
 * both when made directly and when resolved from a container scope.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "game/Events/FloatEventChannel.h"
#include "game/Events/HighlightGatherableResourcesChannel.h"
#include "game/Events/TowerChoiceRequestedChannel.h"
#include "game/Events/VoidEventChannel.h"
#include "game/Events/WaveStartedEventChannel.h"
#include "game/Gameplay/Zones/PurchaseChoiceBuildingZone.h"

namespace game {
namespace {

// Packs listener and wave into one number, tag * 100 + waveIndex, so a single log shows who was
// called, with what and in which order: 203 is listener 2 hearing wave 3. This stays readable for
// wave indexes below 100.
struct WaveListener {
  std::vector<int>* log;
  int tag;
  void OnWaveStarted(const WaveStartedEvent& e) { log->push_back(tag * 100 + e.waveIndex); }
};

TEST(EventChannelTest, RaiseWithoutSubscribersDoesNothing) {
  WaveStartedEventChannel channel;
  EXPECT_TRUE(channel.onEventRaised.Empty());
  channel.RaiseEvent(WaveStartedEvent{});
  EXPECT_TRUE(channel.onEventRaised.Empty());
}

TEST(EventChannelTest, DeliversInSubscriptionOrderAndTwiceForDoubleSubscription) {
  WaveStartedEventChannel channel;
  std::vector<int> log;
  WaveListener a{&log, 1};
  WaveListener b{&log, 2};
  channel.Subscribe(&a, &WaveListener::OnWaveStarted);
  channel.Subscribe(&b, &WaveListener::OnWaveStarted);
  channel.Subscribe(&a, &WaveListener::OnWaveStarted);
  channel.RaiseEvent(WaveStartedEvent{3, false, false});
  EXPECT_EQ(log, (std::vector<int>{103, 203, 103}));

  // One unsubscription takes out one occurrence, the last one added.
  log.clear();
  // The list was a, b, a. Dropping the last a leaves a, b and the log 104, 204; dropping the first
  // one would give 204, 104.
  channel.UnSubscribe(&a, &WaveListener::OnWaveStarted);
  channel.RaiseEvent(WaveStartedEvent{4, false, false});
  EXPECT_EQ(log, (std::vector<int>{104, 204}));

  // Removing a handler that is not subscribed changes nothing.
  WaveListener stranger{&log, 9};
  channel.UnSubscribe(&stranger, &WaveListener::OnWaveStarted);
  EXPECT_EQ(channel.onEventRaised.Count(), 2);
}

// The first handler removes itself while the raise is still going through the list. The second
// must neither be skipped in that raise nor lost for the next, hence "on" and then "off", with
// "self" logged once.
TEST(EventChannelTest, HandlerUnsubscribingItselfLetsTheRestOfTheRaiseRun) {
  HighlightGatherableResourcesChannel channel;
  std::vector<std::string> log;
  int key = 0;
  // The address of key is just an identity that UnSubscribe can match later; the value of the int
  // plays no part.
  channel.Subscribe(&key, [&](const HighlightGatherableResourcesEvent&) {
    log.push_back("self");
    channel.UnSubscribe(&key);
  });
  channel.Subscribe([&](const HighlightGatherableResourcesEvent& e) { log.push_back(e.highlight ? "on" : "off"); });
  channel.RaiseEvent(HighlightGatherableResourcesEvent{true});
  channel.RaiseEvent(HighlightGatherableResourcesEvent{false});
  EXPECT_EQ(log, (std::vector<std::string>{"self", "on", "off"}));
}

TEST(EventChannelTest, SubscriberAddedDuringRaiseWaitsForTheNextRaise) {
  FloatEventChannel channel;
  std::vector<float> late;
  int key = 0;
  // The outer handler adds a new one while 1.5 is being delivered. The new handler must not see
  // 1.5, which also keeps a handler that subscribes during a raise from extending that same raise.
  channel.Subscribe(&key, [&](const float&) { channel.Subscribe([&](const float& v) { late.push_back(v); }); });
  channel.RaiseEvent(1.5f);
  EXPECT_TRUE(late.empty());
  // With the adding handler gone, the second raise reaches just the one added by the first, so 2.5
  // is logged once.
  channel.UnSubscribe(&key);
  channel.RaiseEvent(2.5f);
  EXPECT_EQ(late, (std::vector<float>{2.5f}));
}

TEST(EventChannelTest, HandlerExceptionStopsDeliveryAndReachesTheRaiser) {
  VoidEventChannel channel;
  int after = 0;
  // Subscribed first, so it throws before the counting handler gets its turn. The exception passes
  // through RaiseEvent and the rest of that raise is dropped.
  channel.Subscribe([](const Void&) { throw std::runtime_error("listener failed"); });
  channel.Subscribe([&](const Void&) { ++after; });
  EXPECT_THROW(channel.RaiseEvent(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST(EventChannelTest, VoidChannelRaisesWithoutArgument) {
  VoidEventChannel channel;
  int calls = 0;
  channel.Subscribe([&](const Void&) { ++calls; });
  channel.RaiseEvent();
  channel.RaiseEvent(Void{});
  EXPECT_EQ(calls, 2);
}

TEST(EventChannelTest, WaveStartedEventDefaultsToSpawnedManually) {
  const WaveStartedEvent e;
  EXPECT_TRUE(e.spawnedManually);
  EXPECT_FALSE(e.isFinalWave);
  EXPECT_EQ(e.waveIndex, 0);
}

TEST(EventChannelTest, TowerChoiceCarriesTheRequestingZone) {
  engine::EngineWorld world;
  engine::GameObject* zoneObject = world.CreateGameObject("Zone");
  auto* zone = zoneObject->AddComponent<PurchaseChoiceBuildingZone>();
  TowerChoiceRequestedChannel channel;
  PurchaseChoiceBuildingZone* received = nullptr;
  channel.Subscribe([&](const TowerChoiceRequestedEvent& e) { received = e.PurchaseChoiceBuildingZone.Get(); });
  channel.RaiseEvent(TowerChoiceRequestedEvent{zone});
  EXPECT_EQ(received, zone);
}

// A level scope registers one instance of each channel; the next level's scope has its own.
TEST(EventChannelTest, EachScopeMakesItsOwnEmptyChannel) {
  engine::EngineWorld world;
  // Each call uses a fresh builder on the same world, so any state common to two scopes would have
  // to come from outside the builder.
  auto makeLevelScope = [&] {
    engine::ContainerBuilder builder(world);
    builder.Register<WaveStartedEventChannel>();
    builder.Register<HighlightGatherableResourcesChannel>();
    builder.Register<TowerChoiceRequestedChannel>();
    return builder.Build();
  };
  auto first = makeLevelScope();
  WaveStartedEventChannel& firstChannel = first->Resolve<WaveStartedEventChannel>();
  // Equal addresses show that a scope resolves one instance and does not make a new one per
  // Resolve.
  EXPECT_EQ(&firstChannel, &first->Resolve<WaveStartedEventChannel>());
  // Leaves a subscriber behind on purpose: a channel carried over into the second scope would not
  // be empty.
  firstChannel.Subscribe([](const WaveStartedEvent&) {});
  first->Dispose();
  auto second = makeLevelScope();
  EXPECT_TRUE(second->Resolve<WaveStartedEventChannel>().onEventRaised.Empty());
  EXPECT_TRUE(second->Resolve<HighlightGatherableResourcesChannel>().onEventRaised.Empty());
}

// The handler list belongs to the instance, not to the channel type, so raising the second channel
// must not reach the first one's handler.
TEST(EventChannelTest, EachChannelInstanceStartsWithoutSubscribers) {
  WaveStartedEventChannel first;
  int calls = 0;
  first.Subscribe([&](const WaveStartedEvent&) { ++calls; });
  WaveStartedEventChannel second;
  EXPECT_TRUE(second.onEventRaised.Empty());
  second.RaiseEvent(WaveStartedEvent{});
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace game
