/*
 * Exercises how a signal emission orders its listeners, survives changes made from inside them and
 * converts Variant arguments. The tests connect lambdas that record into a local vector, emit, and
 * compare the record with the expected sequence. A connection may name an owner object, whose
 * destruction ends it, or pass nullptr and depend on no owner.
 */
#include "gloam/scene/signal.h"

#include <gtest/gtest.h>

#include "support/tree_fixture.h"

namespace gloam {
namespace {

TEST(Signal, ListenersRunInSubscriptionOrderAndNestedEmissionsFinishFirst) {
  Signal<std::string> outer;
  Signal<int> inner;
  std::vector<std::string> log;
  Object a, b, c;
  outer.connect(&a, [&](const std::string& key) {
    log.push_back("a:" + key);
    inner.emit(1);
  });
  outer.connect(&b, [&](const std::string& key) { log.push_back("b:" + key); });
  inner.connect(&c, [&](int n) { log.push_back("inner:" + std::to_string(n)); });
  outer.emit("Next");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Next", "inner:1", "b:Next"}));
}

TEST(Signal, AListenerMayFreeItselfOrAnotherDuringTheEmission) {
  testing::TreeFixture f;
  Signal<> event;
  std::vector<std::string> log;
  Node* self = f.add<Node>("Self");
  Node* victim = f.add<Node>("Victim");
  // removeChild hands over ownership, so resetting these pointers inside a listener destroys the
  // nodes during the emission.
  auto ownedSelf = f.tree.root().removeChild(self);
  auto ownedVictim = f.tree.root().removeChild(victim);
  event.connect(self, [&] {
    log.push_back("self");
    ownedVictim.reset();  // frees a later listener's owner at once
    ownedSelf.reset();    // and its own owner, while its listener runs
  });
  event.connect(victim, [&] { log.push_back("victim"); });
  event.connect(nullptr, [&] { log.push_back("last"); });
  event.emit();
  EXPECT_EQ(log, (std::vector<std::string>{"self", "last"}));
  // Both owned connections went with their nodes; only the one with a null owner is left.
  EXPECT_EQ(event.connectionCount(), 1u);
  event.emit();
  EXPECT_EQ(log.back(), "last");
}

TEST(Signal, ConnectingAndDisconnectingDuringAnEmissionIsSafe) {
  Signal<> event;
  std::vector<int> log;
  // Declared before the first listener, which captures it by reference and reads the id assigned
  // further down.
  ConnectionId second = 0;
  event.connect(nullptr, [&] {
    log.push_back(1);
    event.connect(nullptr, [&] { log.push_back(3); });  // hears the next emission
    event.disconnect(second);
  });
  second = event.connect(nullptr, [&] { log.push_back(2); });
  event.emit();
  EXPECT_EQ(log, (std::vector<int>{1}));
  log.clear();
  // Listener 1 connects yet another 3 here, which again stays silent until a later emission.
  event.emit();
  EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

TEST(Signal, VariantConnectionsAndEmissionsConvertArguments) {
  Signal<std::string, int> event;
  std::vector<Variant> seen;
  event.connectVariant(nullptr, [&](std::span<const Variant> args) { seen.assign(args.begin(), args.end()); });
  const Variant good[] = {Variant("Killer"), Variant(3)};
  EXPECT_TRUE(event.emitVariant(good));
  EXPECT_EQ(seen, (std::vector<Variant>{Variant("Killer"), Variant(3)}));
  const Variant wrong[] = {Variant(3), Variant("Killer")};
  EXPECT_FALSE(event.emitVariant(wrong));
  // One argument for a two-parameter signal is refused, as swapped types are.
  EXPECT_FALSE(event.emitVariant(std::span<const Variant>(good, 1)));
}

}  // namespace
}  // namespace gloam
