/*
 * Adds handlers to an event in each of its forms (member function, keyed function, plain
 * function), raises it and compares the recorded calls with the expected order. Handlers write to
 * one shared list of strings, so a single comparison shows who ran, how often and with what value.
 * Further tests cover changes made during a raise, exceptions, null handlers, argument passing,
 * virtual methods and copies of an event.
 */
#include "engine/core/Event.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/AssertionFired.h"

namespace {

using engine::Event;
using engine::EventHandlerId;
using test::AssertionFired;

// Records which listener ran, in order.
struct Listener {
  // Points at the fixture's list, which is not owned here and has to outlive the listener.
  std::vector<std::string>* calls;
  std::string name;

  void OnValue(int v) { calls->push_back(name + ":" + std::to_string(v)); }
  // The three methods leave different marks, so a trace also tells which method of an object ran.
  void OnOther(int v) { calls->push_back(name + " other:" + std::to_string(v)); }
  void OnConst(int v) const { calls->push_back(name + " const:" + std::to_string(v)); }
};

class EventTest : public ::testing::Test {
 protected:
  // Declared before the listeners, which take its address.
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  Listener b{&calls, "b"};
  Event<int> ev;

  // A lambda handler that records `name`.
  std::function<void(int)> Record(std::string name) {
    return [this, name = std::move(name)](int v) { calls.push_back(name + ":" + std::to_string(v)); };
  }
};

TEST_F(EventTest, RaisingWithoutHandlersDoesNothing) {
  ev.Invoke(1);
  EXPECT_TRUE(ev.Empty());
  EXPECT_EQ(ev.Count(), 0);
}

TEST_F(EventTest, DuplicatesAreAllCalledInOrderOfAdding) {
  ev.Add(&a, &Listener::OnValue);
  ev.Add(&b, &Listener::OnValue);
  ev.Add(&a, &Listener::OnValue);
  // The call operator raises the event just as Invoke does.
  ev(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7", "a:7"}));
  EXPECT_EQ(ev.Count(), 3);
}

TEST_F(EventTest, RemoveMemberTakesOutTheLastOccurrence) {
  ev.Add(&a, &Listener::OnValue);
  ev.Add(&b, &Listener::OnValue);
  ev.Add(&a, &Listener::OnValue);
  ev.Add(&b, &Listener::OnOther);
  // The list a, b, a, b-other becomes a, b, b-other: the third entry goes and the first stays.
  ev.Remove(&a, &Listener::OnValue);
  ev.Invoke(1);
  // Had the first occurrence gone, "b:1" would come first.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "b other:1"}));
}

TEST_F(EventTest, RemoveKeyTakesOutTheLastHandlerWithThatKey) {
  // Both keys hold the value 0, so handlers can be told apart by the key's address alone.
  int key = 0;
  int otherKey = 0;
  ev.Add(&key, Record("first"));
  ev.Add(&otherKey, Record("other"));
  ev.Add(&key, Record("second"));
  ev.Remove(&key);
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:2", "other:2"}));
  // The key still had its "first" handler; this second removal takes that one and leaves the other
  // key's handler in place.
  ev.Remove(&key);
  EXPECT_FALSE(ev.Contains(&key));
  EXPECT_TRUE(ev.Contains(&otherKey));
}

TEST_F(EventTest, RemovingAnAbsentHandlerIsIgnored) {
  int key = 0;
  ev.Add(&a, &Listener::OnValue);
  ev.Remove(&b, &Listener::OnValue);  // same method, other object
  ev.Remove(&a, &Listener::OnOther);  // same object, other method
  ev.Remove(&a, &Listener::OnConst);  // same object, const method
  ev.Remove(&key);
  ev.Remove(static_cast<const void*>(&a));  // the object's address as a key is not its member handler
  // A default id belongs to no handler, so removing it does nothing.
  ev.Remove(EventHandlerId{});
  // Adds a handler and removes it at once through its id, which leaves the count at the one member
  // handler.
  ev.Remove(ev.Add(Record("x")));
  EXPECT_EQ(ev.Count(), 1);
  EXPECT_TRUE(ev.Contains(&a, &Listener::OnValue));
}

TEST_F(EventTest, HandlerIdsIdentifyTheirOwnHandler) {
  const EventHandlerId first = ev.Add(Record("first"));
  const EventHandlerId second = ev.Add(Record("second"));
  EXPECT_TRUE(first.IsValid());
  EXPECT_NE(first, second);
  ev.Remove(first);
  EXPECT_FALSE(ev.Contains(first));
  EXPECT_TRUE(ev.Contains(second));
  ev.Invoke(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"second:3"}));
}

TEST_F(EventTest, ConstMemberFunctionsOnConstObjects) {
  const Listener& constA = a;
  // The same object is added through a const and a non-const pointer, which makes two entries and
  // two calls; the two removals below take out one each.
  ev.Add(&constA, &Listener::OnConst);
  ev.Add(&a, &Listener::OnConst);
  EXPECT_TRUE(ev.Contains(&constA, &Listener::OnConst));
  ev.Invoke(4);
  ev.Remove(&constA, &Listener::OnConst);
  ev.Remove(&a, &Listener::OnConst);
  EXPECT_EQ(calls, (std::vector<std::string>{"a const:4", "a const:4"}));
  EXPECT_TRUE(ev.Empty());
}

TEST_F(EventTest, HandlersChangedDuringARaiseTakeEffectFromTheNextRaise) {
  ev.Add(&a, [&](int v) {
    calls.push_back("a:" + std::to_string(v));
    // The raise of 1 began with a and b, so b still hears it although it is removed here, and
    // "added" has to wait. The raise of 2 then goes to a and "added".
    ev.Remove(&b);
    // Without the check on v, each further raise would append one more handler.
    if (v == 1) ev.Add(Record("added"));
  });
  ev.Add(&b, Record("b"));
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
  calls.clear();
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "added:2"}));
}

TEST_F(EventTest, ClearDuringARaiseFinishesTheRaise) {
  // The list is emptied while its first handler is running, yet b, which was on it when the raise
  // began, is still called.
  ev.Add(&a, [&](int) { ev.Clear(); });
  ev.Add(&b, Record("b"));
  ev.Invoke(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:5"}));
  EXPECT_TRUE(ev.Empty());
}

TEST_F(EventTest, AHandlersExceptionStopsDeliveryAndReachesTheRaiser) {
  ev.Add(Record("before"));
  ev.Add([](int) { throw std::runtime_error("boom"); });
  ev.Add(Record("after"));
  // The exception passes through Invoke to the caller, "after" is not reached, and the three
  // handlers stay registered.
  EXPECT_THROW(ev.Invoke(6), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"before:6"}));
  EXPECT_EQ(ev.Count(), 3);
}

TEST_F(EventTest, NullHandlersAreABrokenSetUp) {
  // Assertions throw while this is in scope, so each bad Add below ends there and can be checked
  // for leaving no handler behind.
  engine::ScopedAssertionHandler throwing(&AssertionFired::Throw);
  Listener* none = nullptr;
  void (Listener::*noMethod)(int) = nullptr;
  EXPECT_THROW(ev.Add(none, &Listener::OnValue), AssertionFired);
  EXPECT_THROW(ev.Add(&a, noMethod), AssertionFired);
  EXPECT_THROW(ev.Add(nullptr, Record("x")), AssertionFired);
  EXPECT_THROW(ev.Add(std::function<void(int)>{}), AssertionFired);
  EXPECT_TRUE(ev.Empty());
}

TEST(EventArgs, ReferenceArgumentsReachHandlersUncopied) {
  Event<int&> counter;
  // The order shows in the result: (1 + 1) * 10 = 20, while the other order would give 1 * 10 + 1
  // = 11.
  counter.Add([](int& n) { ++n; });
  counter.Add([](int& n) { n *= 10; });
  int n = 1;
  counter.Invoke(n);
  EXPECT_EQ(n, 20);

  Event<const std::string&> named;
  const std::string* seen = nullptr;
  named.Add([&](const std::string& s) { seen = &s; });
  const std::string name = "gate";
  named.Invoke(name);
  // Comparing addresses, not texts, shows that the handler saw the caller's own string.
  EXPECT_EQ(seen, &name);
}

TEST(EventArgs, ByValueArgumentsAreCopiedForEachHandler) {
  Event<std::string> ev;
  std::vector<std::string> got;
  // Each handler moves its argument away, so if the two shared one string the second could not
  // count on finding "wave" in it.
  ev.Add([&](std::string s) { got.push_back(std::move(s)); });
  ev.Add([&](std::string s) { got.push_back(std::move(s)); });
  ev.Invoke("wave");
  EXPECT_EQ(got, (std::vector<std::string>{"wave", "wave"}));
}

TEST(EventArgs, NoArgumentsAndSeveralArguments) {
  Event<> ping;
  int pings = 0;
  ping.Add([&] { ++pings; });
  ping();
  EXPECT_EQ(pings, 1);

  Event<int, const std::string&, float> many;
  std::string seen;
  many.Add([&](int i, const std::string& s, float f) { seen = std::to_string(i) + s + std::to_string(f); });
  many.Invoke(1, "x", 0.5f);
  // std::to_string prints a float with six decimals, hence "0.500000".
  EXPECT_EQ(seen, "1x0.500000");
}

struct Base {
  virtual ~Base() = default;
  virtual void Hit(int v) { last = v; }
  int last = 0;
};
struct Derived : Base {
  // Stores the negated value, so a result of -3 proves that the override ran and not Base::Hit.
  void Hit(int v) override { last = -v; }
};

TEST(EventMembers, BaseClassMethodsDispatchVirtuallyAndMatchThroughEitherPointer) {
  Event<int> ev;
  Derived d;
  ev.Add(&d, &Base::Hit);
  ev.Invoke(3);
  EXPECT_EQ(d.last, -3);
  // Added through a Derived pointer and removed through a Base pointer; the two must count as the
  // same object and method.
  ev.Remove(static_cast<Base*>(&d), &Base::Hit);
  EXPECT_TRUE(ev.Empty());
}

TEST(EventCopies, ACopyKeepsItsOwnHandlerList) {
  Event<int> original;
  int calls = 0;
  original.Add([&](int) { ++calls; });
  Event<int> copy = original;
  // Adds 100, so a handler that leaked into the original would make the count 101 instead of 1.
  copy.Add([&](int) { calls += 100; });
  original.Invoke(0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(copy.Count(), 2);
}

}  // namespace
