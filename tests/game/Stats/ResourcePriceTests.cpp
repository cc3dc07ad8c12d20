/*
 * Covers how a price is compared with a wallet and then paid from it. A price is an ordered list
 * of lines in which a resource may occur more than once, and affordability is judged by the sum
 * per resource. A purchase first checks the whole price and then takes it line by line, raising
 * callbacks as it goes. Recorder gathers those callbacks into a single log, so tests can check
 * their order as well as their absence.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/Stats/ResourcePrice.h"
#include "game/Stats/ResourceWallet.h"
#include "tests/game/Stats/StatsTestAssets.h"

namespace game {
namespace {

using Lines = std::vector<std::pair<std::string, int>>;

// The name serves twice: as the suffix of the generated test and, through PrintTo, as the text
// GoogleTest shows for the parameter.
struct AffordCase {
  const char* name;
  Lines price;
  Lines held;
  bool affordable;
  friend void PrintTo(const AffordCase& c, std::ostream* os) { *os << c.name; }
};

class ResourcePriceAffordTest : public testing::TestWithParam<AffordCase> {};

TEST_P(ResourcePriceAffordTest, ComparesTheSumOfEachResourceWithTheAmountHeld) {
  const AffordCase& c = GetParam();
  test::TestAssets assets;
  const ResourcePrice price = assets.Price(c.price);
  ResourceWallet wallet;
  for (const auto& [id, amount] : c.held) wallet.AddItem(id, amount);
  // The question is asked from both sides, so the price and the wallet have to agree.
  EXPECT_EQ(price.CanAfford(wallet), c.affordable);
  EXPECT_EQ(wallet.CanAfford(price), c.affordable);
}

// A resource that was never held counts as zero, so needing 0 of it is affordable and needing 1 is
// not. The names must be unique and free of spaces or punctuation, because GoogleTest builds test
// names from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourcePriceAffordTest,
    testing::Values(AffordCase{"Empty", {}, {}, true},
                    AffordCase{"Covered", {{"a", 5}, {"b", 3}}, {{"a", 5}, {"b", 3}}, true},
                    AffordCase{"OneLineShort", {{"a", 5}, {"b", 3}}, {{"a", 5}, {"b", 2}}, false},
                    AffordCase{"NeverHeld", {{"a", 1}}, {}, false}, AffordCase{"ZeroOfNeverHeld", {{"a", 0}}, {}, true},
                    // Two lines of one resource draw on one holding: 5 + 3 wood needs 8 wood.
                    AffordCase{"SameResourceLinesAreSummed", {{"wood", 5}, {"wood", 3}}, {{"wood", 5}}, false},
                    AffordCase{"SameResourceLinesCovered", {{"wood", 5}, {"wood", 3}}, {{"wood", 8}}, true}),
    [](const testing::TestParamInfo<AffordCase>& info) { return std::string(info.param.name); });

TEST(ResourcePriceTest, AddAppendsLinesWithoutMerging) {
  test::TestAssets assets;
  ResourcePrice price = assets.Price({{"a", 5}});
  price.Add(assets.Price({{"a", 3}, {"b", 1}}));
  ASSERT_EQ(price.GetCost().size(), 3u);
  EXPECT_EQ(price.GetCost()[0].amount, 5);
  EXPECT_EQ(price.GetCost()[1].amount, 3);
  // The two Price calls share one asset per resource id, so the lines can be compared by address.
  EXPECT_EQ(price.GetCost()[1].id.Get(), &assets.Resource("a"));
  EXPECT_EQ(price.GetCost()[2].Key(), "b");

  price.Add(price);  // adding a price to itself doubles its lines
  EXPECT_EQ(price.GetCost().size(), 6u);
  EXPECT_EQ(price.GetCost()[5].Key(), "b");
}

TEST(ResourcePriceTest, ALineWithoutResourceIsNeverCovered) {
  ResourcePrice price;
  // A line without a resource cannot be matched to any holding, so it makes the whole price
  // unaffordable, even for a wallet that has other items.
  price.costs.push_back(Resource{nullptr, 1});
  ResourceWallet wallet;
  wallet.AddItem("a", 5);
  EXPECT_FALSE(price.CanAfford(wallet));
  EXPECT_FALSE(wallet.TryPurchase(price));
  EXPECT_EQ(wallet.GetItemAmount("a"), 5);
}

// The handlers capture this and are not removed on destruction. A recorder must therefore stay in
// place, uncopied, for as long as its wallet may still change.
struct Recorder {
  explicit Recorder(ResourceWallet& wallet) {
    wallet.onItemAdded.Add(this,
                           [this](const std::string& id, int n) { log.push_back(fmt::format("added({},{})", id, n)); });
    wallet.onItemRemoved.Add(
        this, [this](const std::string& id, int n) { log.push_back(fmt::format("removed({},{})", id, n)); });
    wallet.onItemChanged.Add(
        this, [this](const std::string& id, int n) { log.push_back(fmt::format("changed({},{})", id, n)); });
  }
  std::vector<std::string> log;
};

TEST(ResourceWalletTest, TryPurchasePaysTheWholePriceInLineOrder) {
  test::TestAssets assets;
  ResourceWallet wallet;
  wallet.AddItem("a", 5);
  wallet.AddItem("b", 3);
  // Attached after the wallet is stocked, so the log holds only what the purchase does.
  Recorder recorder(wallet);
  EXPECT_TRUE(wallet.TryPurchase(assets.Price({{"a", 5}, {"b", 3}})));
  // For each line the removed callback reports the amount taken and the changed callback then
  // reports what is left. Line "a" is finished before "b" is touched.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"removed(a,5)", "changed(a,0)", "removed(b,3)", "changed(b,0)"}));
  EXPECT_TRUE(wallet.GetItems().IsEmpty());
}

TEST(ResourceWalletTest, UnaffordablePurchaseChangesNothing) {
  test::TestAssets assets;
  ResourceWallet wallet;
  wallet.AddItem("a", 5);
  wallet.AddItem("b", 2);
  Recorder recorder(wallet);
  // Line "a" could be paid in full, but "b" is one short. Since the check covers the whole price
  // before anything is taken, "a" stays at 5.
  EXPECT_FALSE(wallet.TryPurchase(assets.Price({{"a", 5}, {"b", 3}})));
  EXPECT_TRUE(recorder.log.empty());
  EXPECT_EQ(wallet.GetItemAmount("a"), 5);
  EXPECT_EQ(wallet.GetItemAmount("b"), 2);
}

// Each line alone is covered by 5 wood, but together they need 8: the purchase must not go through unpaid.
TEST(ResourceWalletTest, RepeatedResourceLinesCannotBeBoughtWithTooLittle) {
  test::TestAssets assets;
  ResourceWallet wallet;
  wallet.AddItem("wood", 5);
  Recorder recorder(wallet);
  EXPECT_FALSE(wallet.TryPurchase(assets.Price({{"wood", 5}, {"wood", 3}})));
  EXPECT_EQ(wallet.GetItemAmount("wood"), 5);
  EXPECT_TRUE(recorder.log.empty());
}

TEST(ResourceWalletTest, EmptyPriceIsPaidWithoutCallbacks) {
  ResourceWallet wallet;
  wallet.AddItem("a", 1);
  Recorder recorder(wallet);
  // With nothing to pay, the purchase succeeds; a caller cannot conclude from true that the wallet
  // has changed.
  EXPECT_TRUE(wallet.TryPurchase(ResourcePrice{}));
  EXPECT_TRUE(recorder.log.empty());
}

TEST(ResourceWalletTest, GetResourceAnswersTheNameAndAmount) {
  ResourceWallet wallet;
  wallet.AddItem("gold", 4);
  EXPECT_EQ(wallet.GetResource("gold"), (std::pair<std::string, int>{"gold", 4}));
  EXPECT_EQ(wallet.GetResource("stone"), (std::pair<std::string, int>{"stone", 0}));
  // The second constructor argument is the limit on the total number of items; a default wallet
  // has no such limit.
  const ResourceWallet load(-1, 10);
  EXPECT_EQ(load.TotalItemLimit(), 10);
  EXPECT_FALSE(ResourceWallet().HasTotalItemLimit());
}

}  // namespace
}  // namespace game
