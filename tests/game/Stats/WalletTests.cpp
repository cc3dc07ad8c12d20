/*
 * Checks a wallet's amounts, limits, events, copying and JSON form. A Recorder subscribes to the
 * three item events and logs each one with the amount held at that moment, so one comparison of
 * strings covers which events ran, in what order, with what arguments and on which side of the
 * write. Tests that need a filled wallet fill it first and create the Recorder afterwards, which
 * keeps the setup out of the log. The rules for limits and for removal run as tables of cases, the
 * rest as single tests.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/SaveSystem/RecordReadException.h"
#include "game/SaveSystem/RecordSerialization.h"
#include "game/Stats/ResourceWallet.h"
#include "game/Stats/Wallet.h"

namespace game {
namespace {

using StringWallet = Wallet<std::string>;

// Records every callback with what the wallet held when it ran.
struct Recorder {
  // The handlers capture this, so a Recorder must stay at one address, and the wallet must raise
  // nothing once it is gone. The tests declare it after its wallet for that reason: it is
  // destroyed first, with no event raised in between.
  explicit Recorder(StringWallet& wallet) : wallet(wallet) {
    wallet.onItemAdded.Add(this, [this](const std::string& id, int amount) { Note("added", id, amount); });
    wallet.onItemRemoved.Add(this, [this](const std::string& id, int amount) { Note("removed", id, amount); });
    wallet.onItemChanged.Add(this, [this](const std::string& id, int amount) { Note("changed", id, amount); });
  }
  void Note(const char* what, const std::string& id, int amount) {
    // The amount after "held" is read from the wallet inside the callback, not taken from the
    // event, which is what shows whether the write has happened yet.
    log.push_back(fmt::format("{}({},{}) held {}", what, id, amount, wallet.GetItemAmount(id)));
  }
  StringWallet& wallet;
  std::vector<std::string> log;
};

TEST(WalletTest, AddingWithoutLimitsRaisesAddedBeforeAndChangedAfterTheWrite) {
  StringWallet wallet;
  Recorder recorder(wallet);
  wallet.AddItem("a", 2);
  wallet.AddItem("a", 3);
  // The added event carries the increment and the changed event the new total: adding 3 to 2 logs
  // added(a,3) while 2 are still held, then changed(a,5) once 5 are.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"added(a,2) held 0", "changed(a,2) held 2", "added(a,3) held 2",
                                                    "changed(a,5) held 5"}));
}

TEST(WalletTest, AddingZeroWithoutLimitsStillWritesAnEntry) {
  StringWallet wallet;
  Recorder recorder(wallet);
  wallet.AddItem("x", 0);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"added(x,0) held 0", "changed(x,0) held 0"}));
  // An entry of 0 is still an entry, so the count is 1, while IsEmpty goes by what is held and
  // stays true. The two are not interchangeable.
  EXPECT_EQ(wallet.GetItems().Count(), 1u);
  EXPECT_TRUE(wallet.IsEmpty());
}

struct LimitCase {
  const char* name;
  // For both limits -1 means none; 0 is a real limit.
  int singleLimit;
  int totalLimit;
  // Put in through AddItem under the same limits, so a case must not list more than they allow or
  // its start would be clipped.
  std::vector<std::pair<std::string, int>> held;
  int add;            // of "x"
  // Also 0 for a negative add, with or without limits: adding -2 to 3 leaves 3 and raises nothing.
  int expectedAdded;  // 0: nothing raised
  friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class WalletLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(WalletLimitTest, AddsOnlyTheRoomLeft) {
  const LimitCase& c = GetParam();
  StringWallet wallet(c.singleLimit, c.totalLimit);
  for (const auto& [id, amount] : c.held) wallet.AddItem(id, amount);
  const int before = wallet.GetItemAmount("x");
  // Subscribed only now, so the log holds the one addition under test and not the starting
  // amounts.
  Recorder recorder(wallet);
  wallet.AddItem("x", c.add);
  if (c.expectedAdded == 0) {
    // The streamed message is evaluated only when the expectation fails, and then the log has an
    // entry, so front() is never called on an empty log.
    EXPECT_TRUE(recorder.log.empty()) << recorder.log.front();
  } else {
    EXPECT_EQ(recorder.log, (std::vector<std::string>{fmt::format("added(x,{}) held {}", c.expectedAdded, before),
                                                      fmt::format("changed(x,{}) held {}", before + c.expectedAdded,
                                                                  before + c.expectedAdded)}));
  }
  EXPECT_EQ(wallet.GetItemAmount("x"), before + c.expectedAdded);
}

// The room is the smaller of what each limit leaves. In BothLimitsSmallerRoomWins the total leaves
// 10 - (5 + 3) = 2 and the single limit 5 - 0 = 5, so 2 of the 4 go in. In BothLimitsSingleSmaller
// the total leaves 9 but the single limit only 2, so again 2 go in.
INSTANTIATE_TEST_SUITE_P(Cases, WalletLimitTest,
                         testing::Values(LimitCase{"TotalLimitClampsToRoom", -1, 10, {{"y", 7}}, 5, 3},
                                         LimitCase{"TotalLimitFull", -1, 10, {{"y", 10}}, 1, 0},
                                         LimitCase{"SingleLimitClampsToRoom", 5, -1, {{"x", 4}}, 3, 1},
                                         LimitCase{"SingleLimitIgnoresOtherItems", 5, -1, {{"y", 5}}, 3, 3},
                                         LimitCase{"BothLimitsSmallerRoomWins", 5, 10, {{"y", 5}, {"z", 3}}, 4, 2},
                                         LimitCase{"BothLimitsSingleSmaller", 2, 10, {{"y", 1}}, 4, 2},
                                         LimitCase{"ZeroIsALimit", -1, 0, {}, 3, 0},
                                         LimitCase{"NegativeWithLimit", 5, 10, {{"x", 1}}, -2, 0},
                                         LimitCase{"NegativeWithoutLimit", -1, -1, {{"x", 3}}, -2, 0}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// A wallet can hold more than a limit allows (a limit lowered later, or one copied in with CopyStateFrom);
// its room is then 0, not negative, so an addition must never take items away.
TEST(WalletTest, WalletAboveItsLimitAddsNothingAndRaisesNothing) {
  StringWallet wallet;
  wallet.AddItem("x", 12);
  // Lowering the limit does not trim the 12 already held. Taken as it stands, the room of 10 - 12
  // = -2 would turn the next addition into a removal of two.
  wallet.SetTotalItemLimit(10);
  Recorder recorder(wallet);
  wallet.AddItem("x", 5);
  EXPECT_EQ(wallet.GetItemAmount("x"), 12);
  EXPECT_TRUE(recorder.log.empty());

  // Lifting the total limit leaves the single-item limit as the only one that can stop the next
  // addition.
  wallet.SetTotalItemLimit(-1);
  wallet.SetSingleItemLimit(4);
  wallet.AddItem("x", 1);
  EXPECT_EQ(wallet.GetItemAmount("x"), 12);
  EXPECT_TRUE(recorder.log.empty());
}

TEST(WalletTest, HasItemSlotsAvailableUntilTheTotalLimit) {
  StringWallet wallet(-1, 10);
  wallet.AddItem("a", 9);
  EXPECT_TRUE(wallet.HasItemSlotsAvailable());
  wallet.AddItem("b", 1);
  EXPECT_FALSE(wallet.HasItemSlotsAvailable());
  // Without a total limit there is room from the start, while a limit of 0 is full even with
  // nothing held.
  EXPECT_TRUE(StringWallet().HasItemSlotsAvailable());
  EXPECT_FALSE(StringWallet(-1, 0).HasItemSlotsAvailable());
}

TEST(WalletTest, OnlyMinusOneMeansNoLimit) {
  EXPECT_FALSE(StringWallet(-1, -1).HasTotalItemLimit());
  EXPECT_TRUE(StringWallet(-1, 0).HasTotalItemLimit());
  // The check is against -1 exactly and not for values below zero, so the constructor's -2 counts
  // as a limit. Reading JSON is stricter and rejects such a value.
  EXPECT_TRUE(StringWallet(-2, -1).HasSingleItemLimit());
  // The single-item limit is the first constructor argument.
  const StringWallet wallet(3, 8);
  EXPECT_EQ(wallet.SingleItemLimit(), 3);
  EXPECT_EQ(wallet.TotalItemLimit(), 8);
  EXPECT_TRUE(wallet.Id().IsEmpty());
}

struct RemoveCase {
  const char* name;
  int held;  // < 0: absent
  int remove;
  std::vector<std::string> expectedLog;
  int expectedAmount;
  bool entryRemains;
  friend void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }
};

class WalletRemoveTest : public testing::TestWithParam<RemoveCase> {};

TEST_P(WalletRemoveTest, RaisesRemovedThenChanged) {
  const RemoveCase& c = GetParam();
  StringWallet wallet;
  // A held amount of 0 would create an entry, so a negative number is what marks the item as
  // absent.
  if (c.held >= 0) wallet.AddItem("x", c.held);
  Recorder recorder(wallet);
  wallet.RemoveItem("x", c.remove);
  EXPECT_EQ(recorder.log, c.expectedLog);
  EXPECT_EQ(wallet.GetItemAmount("x"), c.expectedAmount);
  // Amount and entry are checked apart, since an amount of 0 alone does not tell a dropped entry
  // from one left at zero.
  EXPECT_EQ(wallet.GetItems().Contains("x"), c.entryRemains);
}

// In MoreThanHeld the removed event reports the 5 asked for, not the 3 held, and the changed event
// carries 3 - 5 = -2, although the wallet then answers 0 because the entry is gone. Handlers must
// therefore expect a negative amount in a changed event. An absent item raises nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalletRemoveTest,
    testing::Values(RemoveCase{"Absent", -1, 3, {}, 0, false},
                    RemoveCase{"Part", 5, 2, {"removed(x,2) held 5", "changed(x,3) held 3"}, 3, true},
                    RemoveCase{"Exact", 4, 4, {"removed(x,4) held 4", "changed(x,0) held 0"}, 0, false},
                    RemoveCase{"MoreThanHeld", 3, 5, {"removed(x,5) held 3", "changed(x,-2) held 0"}, 0, false}),
    [](const testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

TEST(WalletTest, EmptyRaisesRemovedForEachEntryInOrderAndNoChange) {
  StringWallet wallet;
  wallet.AddItem("a", 2);
  wallet.AddItem("b", 1);
  Recorder recorder(wallet);
  // Each entry is reported while it is still held. No changed event follows, so a listener to
  // onItemChanged alone does not learn that the wallet was emptied.
  wallet.Empty();
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"removed(a,2) held 2", "removed(b,1) held 1"}));
  EXPECT_TRUE(wallet.GetItems().IsEmpty());
}

TEST(WalletTest, EntriesKeepInsertionOrder) {
  StringWallet wallet;
  for (const char* id : {"wood", "stone", "gold", "apple"}) wallet.AddItem(id, 1);
  // Removing the last stone drops its entry, so adding stone again puts it at the end. Adding wood
  // to an existing entry keeps its place at the front.
  wallet.RemoveItem("stone", 1);
  wallet.AddItem("stone", 2);
  wallet.AddItem("wood", 1);
  std::vector<std::string> order;
  for (const auto& [id, amount] : wallet.GetItems()) order.push_back(fmt::format("{}={}", id, amount));
  EXPECT_EQ(order, (std::vector<std::string>{"wood=2", "gold=1", "apple=1", "stone=2"}));
}

TEST(WalletTest, GetItemsIsACopy) {
  StringWallet wallet;
  wallet.AddItem("a", 1);
  const StringWallet::ItemMap snapshot = wallet.GetItems();
  wallet.AddItem("a", 4);
  wallet.AddItem("b", 1);
  EXPECT_EQ(snapshot.GetOr("a", 0), 1);
  EXPECT_FALSE(snapshot.Contains("b"));
}

TEST(WalletTest, TotalsCountNonPositiveEntriesAndNeverOverflow) {
  StringWallet wallet;
  wallet.AddItem("a", 0);
  EXPECT_EQ(wallet.GetTotalItemAmount(), 0);
  // The sum stops at INT_MAX: the 5 added next would overflow a plain int addition, and so would
  // the total once "b" holds INT_MAX too.
  wallet.AddItem("a", INT_MAX);
  wallet.AddItem("a", 5);
  EXPECT_EQ(wallet.GetItemAmount("a"), INT_MAX);
  wallet.AddItem("b", INT_MAX);
  EXPECT_EQ(wallet.GetTotalItemAmount(), INT_MAX);
  wallet.RemoveItem("b", INT_MIN);  // asks to remove a negative amount: the remainder saturates
  EXPECT_EQ(wallet.GetItemAmount("b"), INT_MAX);

  // With a limit of INT_MAX the first item uses up all the room, INT_MAX - INT_MAX = 0, so nothing
  // of "b" goes in.
  StringWallet limited(-1, INT_MAX);
  limited.AddItem("a", INT_MAX);
  limited.AddItem("b", 1);
  EXPECT_EQ(limited.GetTotalItemAmount(), INT_MAX);
  EXPECT_EQ(limited.GetItemAmount("b"), 0);
}

TEST(WalletTest, AddItemsRespectsLimitsAndEmptiesTheSource) {
  StringWallet target(-1, 4);
  StringWallet source;
  source.AddItem("a", 3);
  source.AddItem("b", 3);
  Recorder sourceLog(source);
  // The flag asks for the source to be emptied. The target takes 3 of "a", has room for 4 - 3 = 1
  // of "b", and the other 2 of "b" end up in neither wallet.
  target.AddItems(source, true);
  EXPECT_EQ(target.GetItemAmount("a"), 3);
  EXPECT_EQ(target.GetItemAmount("b"), 1);
  // The source reports everything it held, the dropped part included.
  EXPECT_EQ(sourceLog.log, (std::vector<std::string>{"removed(a,3) held 3", "removed(b,3) held 3"}));
  EXPECT_TRUE(source.GetItems().IsEmpty());

  StringWallet kept;
  kept.AddItem("c", 1);
  // The target is full at 4, so its limit has to go before "c" can fit. Without the flag the
  // source keeps what it held.
  target.SetTotalItemLimit(-1);
  target.AddItems(kept);
  EXPECT_EQ(kept.GetItemAmount("c"), 1);
  EXPECT_EQ(target.GetItemAmount("c"), 1);
}

TEST(WalletTest, CopyStateFromTakesLimitsAndIdThenMovesTheEntries) {
  StringWallet receiver;
  receiver.AddItem("a", 3);
  StringWallet source(-1, 4);
  source.SetId(SerializableGuid(1, 2, 3, 4));
  source.AddItem("a", 2);
  // The source's limit is in force before its entries arrive: 3 + 2 would be 5, and the new limit
  // of 4 clips it. The receiver's own entries are kept and added to, not replaced.
  receiver.CopyStateFrom(source);
  EXPECT_EQ(receiver.TotalItemLimit(), 4);
  EXPECT_EQ(receiver.Id(), SerializableGuid(1, 2, 3, 4));
  EXPECT_EQ(receiver.GetItemAmount("a"), 4);
  EXPECT_TRUE(source.GetItems().IsEmpty());
}

// Loading a wallet into itself (the run loop loads the run wallet twice) must keep its contents.
TEST(WalletTest, CopyingOrAddingAWalletIntoItselfChangesNothing) {
  // A limit of 100 leaves room for doubled amounts, so a wallet that added its own entries to
  // itself would show 6 and 4 here instead of hiding behind the limit.
  StringWallet wallet(-1, 100);
  wallet.AddItem("a", 3);
  wallet.AddItem("b", 2);
  Recorder recorder(wallet);
  wallet.CopyStateFrom(wallet);
  wallet.AddItems(wallet, true);
  EXPECT_EQ(wallet.GetItemAmount("a"), 3);
  EXPECT_EQ(wallet.GetItemAmount("b"), 2);
  EXPECT_TRUE(recorder.log.empty());
}

TEST(WalletTest, HandlersMayChangeTheWalletDuringARaise) {
  StringWallet wallet;
  wallet.AddItem("a", 1);
  wallet.AddItem("b", 1);
  int removals = 0;
  // The handler adds an item while Empty is still going through the entries. Removal is reported
  // for "a" and "b" only, so "c" vanishes without an event of its own, and the wallet still ends
  // up empty.
  wallet.onItemRemoved.Add([&](const std::string&, int) {
    ++removals;
    wallet.AddItem("c", 1);
  });
  wallet.Empty();
  EXPECT_EQ(removals, 2);
  EXPECT_TRUE(wallet.GetItems().IsEmpty());
}

TEST(WalletTest, JsonRoundTripKeepsIdLimitsEntriesAndOrderWithoutCallbacks) {
  ResourceWallet wallet(5, 20);
  wallet.SetId(SerializableGuid(9, 8, 7, 6));
  wallet.AddItem("wood", 3);
  wallet.AddItem("apple", 1);
  const engine::Json json = RecordSerialization::ToJson(wallet);
  // Comparing the whole text pins the member names and their order as well as the values. The
  // total limit is written before the single one, the reverse of the constructor's order.
  EXPECT_EQ(json.dump(), R"({"Id":{"Part1":9,"Part2":8,"Part3":7,"Part4":6},"TotalItemLimit":20,"SingleItemLimit":5,)"
                         R"("items":{"wood":3,"apple":1}})");

  ResourceWallet read;
  // Attached before the read, so an event raised while the entries are filled in would show up in
  // the log.
  Recorder recorder(read);
  RecordSerialization::FromJson(engine::Json::parse(json.dump()), read);
  EXPECT_TRUE(recorder.log.empty());
  EXPECT_EQ(read.Id(), wallet.Id());
  EXPECT_EQ(read.SingleItemLimit(), 5);
  EXPECT_EQ(read.TotalItemLimit(), 20);
  EXPECT_EQ(read.GetItems(), wallet.GetItems());
}

TEST(WalletTest, JsonReadingTakesEntriesAsTheyStandButRejectsInvalidValues) {
  ResourceWallet read;
  RecordSerialization::FromJson(engine::Json::parse(R"({"TotalItemLimit": 2, "items": {"a": 7}})"), read);
  EXPECT_EQ(read.GetItemAmount("a"), 7);  // no clamping to the saved limit
  // A member absent from the JSON leaves the wallet's value as it was, here the -1 of a new
  // wallet.
  EXPECT_EQ(read.SingleItemLimit(), -1);

  struct Case {
    const char* text;
    // A value out of range is reported at the wallet itself, even for an entry of items; a member
    // of the wrong shape is reported at that member.
    const char* path;
  };
  const Case cases[] = {
      {R"({"items": {"a": -1}})", "ResourceWallet"},
      {R"({"TotalItemLimit": -2})", "ResourceWallet"},
      {R"({"SingleItemLimit": -5})", "ResourceWallet"},
      {R"({"items": [1, 2]})", "ResourceWallet.items"},
      {R"([1])", "ResourceWallet"},
      // Valid members next to an invalid one are not taken either.
      {R"({"Id": {"Part1": 4}, "TotalItemLimit": 3, "items": {"b": 2, "a": -1}})", "ResourceWallet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResourceWallet target;
    // This entry and the default id and limits make a partial read visible: a failed read must
    // leave all of them untouched, so the values have to be checked before the first one is
    // stored.
    target.AddItem("keep", 1);
    const ResourceWallet::ItemMap before = target.GetItems();
    try {
      RecordSerialization::FromJson(engine::Json::parse(c.text), target);
      // Reached only if the read did not throw.
      ADD_FAILURE() << "no error";
    } catch (const RecordReadException& e) {
      EXPECT_EQ(e.memberPath(), c.path);
    }
    EXPECT_EQ(target.GetItems(), before);
    EXPECT_EQ(target.Id(), SerializableGuid::Empty);
    EXPECT_EQ(target.TotalItemLimit(), -1);
    EXPECT_EQ(target.SingleItemLimit(), -1);
  }
}

}  // namespace
}  // namespace game
