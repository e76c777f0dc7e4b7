/*
 * Checks how an event calls its handlers, above all when the set of handlers changes while a raise
 * is under way. The listeners share one list of calls, and the tests compare that whole list, so a
 * missing, extra or misplaced call fails. A listener's action runs inside its handler, which is
 * how a test adds, removes, clears or destroys from within a raise. Lambdas with tags, copies of
 * an event and several argument types are covered at the end.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Platform::Event;
using Calls = std::vector<std::string>;

// A listener whose handlers write "name.Member(value)" and can act on the event mid-raise.
struct Listener {
  Listener(Calls& calls, std::string name) : calls(calls), name(std::move(name)) {}
  void First(int v) { Record("First", v); }
  void Second(int v) { Record("Second", v); }
  // The call is written down before the action runs, so a handler that removes itself or destroys
  // the event still appears in the list.
  void Record(const char* member, int v) {
    calls.push_back(name + "." + member + "(" + std::to_string(v) + ")");
    if (action) action();
  }
  // A reference, so that calls on different listeners land in one list and their order can be
  // compared.
  Calls& calls;
  std::string name;
  std::function<void()> action;
};

class EventTest : public testing::Test {
 protected:
  // Declared before the listeners, which keep a reference to it: members are built in this order
  // and destroyed in reverse.
  Calls calls;
  Event<int> event;
  Listener a{calls, "a"}, b{calls, "b"}, c{calls, "c"};
};

TEST_F(EventTest, RaiseCallsHandlersInTheOrderTheyWereAdded) {
  EXPECT_FALSE(event.HasListeners());
  // The order b, a, a and Second before First rules out sorting by object or by member.
  event.Add(&b, &Listener::First);
  event.Add(&a, &Listener::Second);
  event.Add(&a, &Listener::First);
  EXPECT_TRUE(event.HasListeners());
  event.Raise(7);
  EXPECT_EQ(calls, (Calls{"b.First(7)", "a.Second(7)", "a.First(7)"}));
}

TEST_F(EventTest, RemoveMatchesBothTheObjectAndTheMember) {
  event.Add(&a, &Listener::First);
  event.Add(&a, &Listener::Second);
  event.Add(&b, &Listener::First);
  event.Remove(&a, &Listener::First);
  event.Remove(&c, &Listener::First);  // never added: nothing happens
  event.Raise(1);
  EXPECT_EQ(calls, (Calls{"a.Second(1)", "b.First(1)"}));

  // Taking away the last two handlers one by one must leave the event empty, with no call to
  // Clear.
  event.Remove(&a, &Listener::Second);
  event.Remove(&b, &Listener::First);
  EXPECT_FALSE(event.HasListeners());
}

TEST_F(EventTest, RemoveTakesOneRegistrationOfAPairAddedTwice) {
  event.Add(&a, &Listener::First);
  event.Add(&a, &Listener::First);
  // Two equal registrations less one leaves one, so the raise writes a.First(2) once, not twice
  // and not never.
  event.Remove(&a, &Listener::First);
  event.Raise(2);
  EXPECT_EQ(calls, (Calls{"a.First(2)"}));
}

TEST_F(EventTest, AHandlerAddedDuringARaiseWaitsForTheNextOne) {
  event.Add(&a, &Listener::First);
  a.action = [&] {
    event.Add(&b, &Listener::First);
    a.action = nullptr;
  };
  event.Raise(1);
  // b is registered by now, but joined after this raise had begun, so only a was called.
  EXPECT_EQ(calls, (Calls{"a.First(1)"}));
  event.Raise(2);
  EXPECT_EQ(calls, (Calls{"a.First(1)", "a.First(2)", "b.First(2)"}));
}

TEST_F(EventTest, RemovingDuringARaiseSkipsOnlyTheRemovedHandler) {
  event.Add(&a, &Listener::First);
  event.Add(&b, &Listener::First);
  event.Add(&c, &Listener::First);
  // b's object may be gone once it is removed, so it is not called; the rest still are.
  a.action = [&] { event.Remove(&b, &Listener::First); };
  event.Raise(1);
  EXPECT_EQ(calls, (Calls{"a.First(1)", "c.First(1)"}));
}

TEST_F(EventTest, AHandlerRemovingItselfDoesNotSkipTheRest) {
  event.Add(&a, &Listener::First);
  event.Add(&b, &Listener::First);
  event.Add(&c, &Listener::First);
  // b sits between a and c on purpose. If its entry were erased at once, c would move from index 1
  // + 1 to index 1, and a loop stepping on to index 2 would miss it.
  b.action = [&] { event.Remove(&b, &Listener::First); };
  event.Raise(1);
  // The second raise shows that the removal lasts: a and c hear 2, b does not.
  event.Raise(2);
  EXPECT_EQ(calls, (Calls{"a.First(1)", "b.First(1)", "c.First(1)", "a.First(2)", "c.First(2)"}));
}

TEST_F(EventTest, ClearingDuringARaiseStopsTheRest) {
  event.Add(&a, &Listener::First);
  event.Add(&b, &Listener::First);
  a.action = [&] { event.Clear(); };
  event.Raise(1);
  // b was still waiting for its turn when a cleared the event, so it must not hear the 1.
  EXPECT_EQ(calls, (Calls{"a.First(1)"}));
  EXPECT_FALSE(event.HasListeners());
}

TEST(EventLifetimeTest, AnEventItsHandlerDestroysCallsNoMore) {
  Calls calls;
  Listener a{calls, "a"}, b{calls, "b"};
  // On the heap, because a handler has to end the event's life while its raises are still on the
  // stack.
  auto* event = new Event<int>;
  event->Add(&a, &Listener::First);
  event->Add(&b, &Listener::First);
  // Inside a raise of its own, so both raises under way must stop.
  int depth = 0;
  a.action = [&] {
    // Raise(1) calls a at depth 1, which raises 2; that calls a again at depth 2, which deletes
    // the event. Both raises then return with b still uncalled.
    if (++depth == 1) {
      event->Raise(2);
      return;
    }
    delete event;
    event = nullptr;
  };
  event->Raise(1);
  EXPECT_EQ(calls, (Calls{"a.First(1)", "a.First(2)"})) << "the handlers after the one that destroyed the event ran";
  EXPECT_EQ(event, nullptr);
}

TEST_F(EventTest, ACopyHearsWithoutChangingTheOriginal) {
  event.Add(&a, &Listener::First);
  // The copy starts with a's registration. From here the two lists part: the copy gains b, the
  // original loses a, so Raise(4) reaches two handlers and Raise(5) none.
  Event<int> copy = event;
  copy.Add(&b, &Listener::First);
  event.Remove(&a, &Listener::First);
  copy.Raise(4);
  event.Raise(5);
  EXPECT_EQ(calls, (Calls{"a.First(4)", "b.First(4)"}));
  EXPECT_EQ(copy.ListenerCount(), 2u);
  EXPECT_FALSE(event.HasListeners());
}

TEST_F(EventTest, TaggedHandlersAreRemovedByTheirTag) {
  // Both tags hold 0, so only their addresses can tell them apart. A lambda gives no object and
  // member to match, which is why it needs a tag.
  int tagA = 0, tagB = 0;
  event.Add(&tagA, [&](int v) { calls.push_back("tagA " + std::to_string(v)); });
  event.Add(&tagB, [&](int v) { calls.push_back("tagB " + std::to_string(v)); });
  event.Remove(&tagA);
  event.Raise(3);
  EXPECT_EQ(calls, (Calls{"tagB 3"}));
}

TEST(EventArgumentsTest, PassesEveryArgument) {
  Event<const std::string&, int> event;
  std::string seen;
  int tag = 0;
  event.Add(&tag, [&](const std::string& s, int n) { seen = s + std::to_string(n); });
  // The literal becomes a temporary string that lives until Raise returns, long enough for the
  // handler to copy from it.
  event.Raise("row", 4);
  EXPECT_EQ(seen, "row4");
}

}  // namespace
