/*
 * Checks how a cancellation source and the tokens it hands out behave together. A token reads
 * state that it shares with its source, so the tests cancel at different moments (before or after
 * a token is taken, after a move, after disposal) and then look at the token. Linked sources go
 * through a table of cases and through a chain of three, which shows that cancellation travels
 * from a parent to what is linked to it and not back.
 */
#include "engine/core/CancellationToken.h"
#include "engine/core/CancellationTokenSource.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::OperationCanceledException;

TEST(CancellationTokenTest, NoneIsNeverCancelled) {
  const CancellationToken none = CancellationToken::None();
  EXPECT_FALSE(none.IsCancellationRequested());
  EXPECT_FALSE(none.CanBeCanceled());
  EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
  EXPECT_FALSE(CancellationToken().IsCancellationRequested());
}

TEST(CancellationTokenTest, CancelReachesTokensMadeBeforeAndAfter) {
  CancellationTokenSource source;
  const CancellationToken before = source.Token();
  EXPECT_FALSE(before.IsCancellationRequested());
  source.Cancel();
  EXPECT_TRUE(source.IsCancellationRequested());
  EXPECT_TRUE(before.IsCancellationRequested());
  EXPECT_TRUE(source.Token().IsCancellationRequested());
  EXPECT_THROW(before.ThrowIfCancellationRequested(), OperationCanceledException);
  EXPECT_STREQ(OperationCanceledException().what(), "The operation was canceled.");
}

TEST(CancellationTokenTest, TokensOutliveTheirSource) {
  CancellationToken token;
  {
    CancellationTokenSource source;
    // The token has to keep the shared state alive by itself, because the source is destroyed at
    // the closing brace and the token is read after it.
    token = source.Token();
    source.Cancel();
  }
  EXPECT_TRUE(token.IsCancellationRequested());
}

TEST(CancellationTokenTest, MovedFromSourceHandsOutNoneAndIgnoresCancel) {
  CancellationTokenSource first;
  const CancellationToken token = first.Token();
  // The state moves along to second, so the token taken from first now follows second: Cancel on
  // first changes nothing, Cancel on second reaches the token.
  CancellationTokenSource second = std::move(first);
  first.Cancel();  // NOLINT(bugprone-use-after-move): the moved-from state is what is tested
  EXPECT_FALSE(first.Token().CanBeCanceled());
  EXPECT_FALSE(token.IsCancellationRequested());
  second.Cancel();
  EXPECT_TRUE(token.IsCancellationRequested());
}

TEST(CancellationTokenTest, DisposeFreezesTheState) {
  CancellationTokenSource cancelled;
  cancelled.Cancel();
  cancelled.Dispose();
  EXPECT_TRUE(cancelled.Token().IsCancellationRequested());

  CancellationTokenSource parent;
  CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
  const CancellationToken token = linked.Token();
  // Dispose cuts the link to the parent and also turns later Cancel calls into no-ops, so neither
  // of the next two lines may change what the token reports.
  linked.Dispose();
  linked.Cancel();
  parent.Cancel();
  EXPECT_FALSE(token.IsCancellationRequested());
  EXPECT_FALSE(linked.IsCancellationRequested());
}

struct LinkCase {
  std::string name;
  int cancelBeforeLinking;  // index of a source cancelled before linking, or -1
  int cancelAfterLinking;   // likewise, after
  bool cancelLinked;
  bool expected;
  // GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
  // instead of the raw bytes.
  friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
};

class LinkedTokenSourceTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkedTokenSourceTest, IsCancelledWhenAnyLinkIs) {
  const LinkCase& c = GetParam();
  std::vector<CancellationTokenSource> parents(2);
  // Runs before the link exists, so the linked source has to pick up a state its parent already
  // holds. The check keeps -1 from being used as an index.
  if (c.cancelBeforeLinking >= 0) parents[c.cancelBeforeLinking].Cancel();
  CancellationTokenSource linked = CancellationTokenSource::CreateLinkedTokenSource(
      {parents[0].Token(), CancellationToken::None(), parents[1].Token()});
  const CancellationToken token = linked.Token();
  if (c.cancelAfterLinking >= 0) parents[c.cancelAfterLinking].Cancel();
  if (c.cancelLinked) linked.Cancel();
  EXPECT_EQ(token.IsCancellationRequested(), c.expected);
  EXPECT_EQ(linked.IsCancellationRequested(), c.expected);
  // Cancelling the linked source never reaches its parents.
  EXPECT_EQ(parents[0].IsCancellationRequested(), c.cancelBeforeLinking == 0 || c.cancelAfterLinking == 0);
}

// Each case lists before, after, cancelLinked and expected behind its name. AlreadyCancelled
// cancels parents[1] before linking. The names become part of the test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LinkedTokenSourceTest,
                         ::testing::Values(LinkCase{"Nothing", -1, -1, false, false},
                                           LinkCase{"FirstAfter", -1, 0, false, true},
                                           LinkCase{"SecondAfter", -1, 1, false, true},
                                           LinkCase{"AlreadyCancelled", 1, -1, false, true},
                                           LinkCase{"ItselfOnly", -1, -1, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST(CancellationTokenTest, LinkedSourcesChain) {
  CancellationTokenSource root;
  CancellationTokenSource middle = CancellationTokenSource::CreateLinkedTokenSource({root.Token()});
  CancellationTokenSource leaf = CancellationTokenSource::CreateLinkedTokenSource(std::vector{middle.Token()});
  EXPECT_FALSE(leaf.Token().IsCancellationRequested());
  // leaf was linked to middle's token alone, so root can reach it only through middle.
  root.Cancel();
  EXPECT_TRUE(leaf.Token().IsCancellationRequested());
}

}  // namespace
