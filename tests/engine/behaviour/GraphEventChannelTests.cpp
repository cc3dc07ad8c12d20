/*
 * Sends two-place messages through a channel and checks what each listener gets. A message goes in
 * either as an array of blackboard slots, read by position, or as a ready Message, and comes out
 * either in a handler's own target slots or as the Message itself. The last test changes the
 * listener list while a message is being delivered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineModule.h"
#include "engine/behaviour/Blackboard.h"
#include "engine/behaviour/GraphEventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using Channel = engine::GraphEventChannel<2>;

class GraphEventChannelTest : public ::testing::Test {
 protected:
  // Members are built from top to bottom, so the world stands before the objects made in it and
  // the board before its slots.
  engine::EngineWorld world;
  engine::GameObject& agent = *world.CreateGameObject("Agent");
  engine::GameObject& enemy = *world.CreateGameObject("Enemy");
  engine::Blackboard board;
  engine::BlackboardSlot& first = board.Add("Agent", engine::BlackboardType::Object);
  engine::BlackboardSlot& second = board.Add("enemy", engine::BlackboardType::Object);
  engine::BlackboardSlot& count = board.Add("count", engine::BlackboardType::Number);
  Channel channel;
};

TEST_F(GraphEventChannelTest, AMessageFromVariablesReachesAHandlerThatWritesItsOwnVariables) {
  engine::Blackboard listenerBoard;
  // The targets sit on another board under other names, so values can arrive by position alone:
  // sent[0] lands in "Seen", sent[1] in "Spotted".
  engine::BlackboardSlot* targets[] = {&listenerBoard.Add("Seen", engine::BlackboardType::Object),
                                       &listenerBoard.Add("Spotted", engine::BlackboardType::Object)};
  int calls = 0;
  channel.RegisterListener(channel.CreateEventHandler(targets, [&] { ++calls; }));
  engine::Blackboard::Write(first, engine::Ref<engine::GameObject>(&agent));
  engine::Blackboard::Write(second, engine::Ref<engine::GameObject>(&enemy));
  engine::BlackboardSlot* sent[] = {&first, &second};
  channel.SendEventMessage(sent);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(listenerBoard.Get<engine::Ref<engine::GameObject>>("Seen").Get(), &agent);
  EXPECT_EQ(listenerBoard.Get<engine::Ref<engine::GameObject>>("Spotted").Get(), &enemy);
}

TEST_F(GraphEventChannelTest, AVariableOfAnotherKindOrAMissingOneReadsAsNone) {
  std::vector<Channel::Message> heard;
  channel.RegisterListener([&](const Channel::Message& message) { heard.push_back(message); });
  // The number slot takes place 0, where an object is wanted; it must read as none without
  // shifting the enemy out of place 1.
  engine::BlackboardSlot* numberFirst[] = {&count, &second};
  engine::Blackboard::Write(second, engine::Ref<engine::GameObject>(&enemy));
  channel.SendEventMessage(numberFirst);
  // One slot for a two-place message: place 0 is filled and place 1 stays empty.
  engine::BlackboardSlot* onlyOne[] = {&second};
  channel.SendEventMessage(onlyOne);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_FALSE(heard[0][0]);
  EXPECT_EQ(heard[0][1].Get(), &enemy);
  EXPECT_EQ(heard[1][0].Get(), &enemy);
  EXPECT_FALSE(heard[1][1]);
}

TEST_F(GraphEventChannelTest, AnUnregisteredListenerHearsNothingMoreAndOneRemovedMidMessageIsSkipped) {
  int firstCalls = 0;
  int secondCalls = 0;
  // Declared ahead of the first handler, which captures it by reference; the second registration
  // fills it in before anything is sent.
  Channel::ListenerId second = 0;
  const Channel::ListenerId firstId = channel.RegisterListener([&](const Channel::Message&) {
    ++firstCalls;
    channel.UnregisterListener(second);
  });
  second = channel.RegisterListener([&](const Channel::Message&) { ++secondCalls; });
  channel.SendEventMessage(Channel::Message{});
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
  channel.UnregisterListener(firstId);
  // Removing an id that is already gone must change nothing.
  channel.UnregisterListener(firstId);
  channel.SendEventMessage(Channel::Message{});
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(channel.listenerCount(), 0u);
}

}  // namespace
