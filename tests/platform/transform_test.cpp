/*
 * Exercises Transform hierarchies: how local values combine into world ones, what reparenting
 * keeps, how siblings are ordered and that cycles are refused. Most placement tests hang objects
 * under one turned and doubled parent, so that a mix-up in the order of scale, turn and shift
 * shows in the numbers. The last test runs a chain of changes and compares the remembered matrices
 * with ones worked out afresh after each step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "support/platform_fixtures.h"

namespace {
using namespace Platform;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TransformTest : public TestSupport::EngineTest {
 protected:
  Transform& Make(const std::string& name, Transform* parent = nullptr) {
    return engine.ActiveScene().CreateObject(name, parent).GetTransform();
  }
  // A parent at (2, 3), turned a quarter counter-clockwise, twice as big.
  Transform& Turned() {
    // Under this parent a local point (x, y) lands at (2 - 2y, 3 + 2x) in the world; the expected
    // numbers in the tests below follow from that.
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({2, 3, 0});
    parent.SetLocalRotation(Math::AngleAxisZ(90));
    parent.SetLocalScale({2, 2, 1});
    return parent;
  }
};

TEST_F(TransformTest, WorldValuesComposeTheParents) {
  Transform& parent = Turned();
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalRotation(Math::AngleAxisZ(30));
  child.SetLocalScale({3, 1, 1});

  // Local (1, 0) gives (2 - 0, 3 + 2) = (2, 5). The turns add up, 90 + 30 = 120, and the scales
  // multiply, (3, 1, 1) by (2, 2, 1).
  ExpectNear(child.Position(), {2, 5, 0}, "position");
  EXPECT_NEAR(Math::ZAngleDegrees(child.Rotation()), 120, 1e-3);
  ExpectNear(child.LossyScale(), {6, 2, 1}, "scale");

  // Setting a world value solves for the local one: 2 - 2y = 0 and 3 + 2x = 3 give (0, 1).
  // Likewise a world turn of 45 under 90 leaves -45.
  child.SetPosition({0, 3, 0});
  ExpectNear(child.LocalPosition(), {0, 1, 0}, "local from world");
  child.SetRotation(Math::AngleAxisZ(45));
  EXPECT_NEAR(Math::ZAngleDegrees(child.LocalRotation()), -45, 1e-3);
}

TEST_F(TransformTest, TransformPointAndItsInverseRoundTrip) {
  Transform& parent = Turned();
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({1, 1, 0});
  for (Vector3 local : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(-2.5f, 4, 1)}) {
    Vector3 world = child.TransformPoint(local);
    ExpectNear(child.InverseTransformPoint(world), local, "round trip");
  }
  // The round trip alone would pass if both directions shared a mistake, so one result is fixed by
  // hand: (1, 0) is (2, 1) in the parent, then (2 - 2, 3 + 4) = (0, 7).
  ExpectNear(child.TransformPoint({1, 0, 0}), {0, 7, 0}, "a known point");
}

TEST_F(TransformTest, SetParentKeepsOrDropsTheWorldPlacement) {
  for (bool worldStays : {true, false}) {
    // Each pass builds its own parent and object, so the child count checked at the end is not
    // affected by the pass before.
    Transform& parent = Turned();
    Transform& object = Make("Object");
    object.SetLocalPosition({4, 1, 0});
    object.SetLocalRotation(Math::AngleAxisZ(10));

    object.SetParent(&parent, worldStays);

    EXPECT_EQ(object.Parent(), &parent);
    if (worldStays) {
      ExpectNear(object.Position(), {4, 1, 0}, "world position kept");
      EXPECT_NEAR(Math::ZAngleDegrees(object.Rotation()), 10, 1e-3);
      ExpectNear(object.LossyScale(), {1, 1, 1}, "world scale kept");
      // Half of the parent's 2 cancels out to the world scale of 1; z stays 1 because the parent
      // does not scale it.
      ExpectNear(object.LocalScale(), {0.5f, 0.5f, 1}, "local scale adjusted");
    } else {
      ExpectNear(object.LocalPosition(), {4, 1, 0}, "local position kept");
      // The untouched local (4, 1) now reads through the parent: (2 - 2, 3 + 8) = (0, 11).
      ExpectNear(object.Position(), {0, 11, 0}, "so the world one moves");
      EXPECT_NEAR(Math::ZAngleDegrees(object.LocalRotation()), 10, 1e-3);
    }
    // With the second argument left out, the world placement is kept.
    object.SetParent(nullptr);
    EXPECT_EQ(parent.ChildCount(), 0);
    ExpectNear(object.Position(), worldStays ? Vector3(4, 1, 0) : Vector3(0, 11, 0), "unparented in place");
  }
}

TEST_F(TransformTest, ChildrenKeepTheirSiblingOrder) {
  Transform& parent = Make("Parent");
  Transform& a = Make("A", &parent);
  Transform& b = Make("B", &parent);
  Transform& c = Make("C", &parent);
  // Reads the child list anew at each call, so one string shows the whole order after every move.
  auto names = [&] {
    std::string s;
    for (Transform* t : parent.Children()) s += t->GetGameObject().Name();
    return s;
  };
  EXPECT_EQ(names(), "ABC");
  EXPECT_EQ(c.GetSiblingIndex(), 2);

  c.SetSiblingIndex(0);
  EXPECT_EQ(names(), "CAB");
  c.SetAsLastSibling();
  EXPECT_EQ(names(), "ABC");
  b.SetAsFirstSibling();
  EXPECT_EQ(names(), "BAC");
  // A is taken out of BAC first, leaving BC, and then goes in at the end.
  a.SetSiblingIndex(99);  // clamped to the end
  EXPECT_EQ(names(), "BCA");
  EXPECT_EQ(parent.GetChild(1), &c);
  EXPECT_EQ(parent.Find("A"), &a);
  EXPECT_EQ(parent.Find("Z"), nullptr);

  b.SetParent(&c);  // moving away drops it from the old list
  EXPECT_EQ(names(), "CA");
  // IsChildOf looks past the direct parent: B is now under C, which is under the parent.
  EXPECT_TRUE(b.IsChildOf(parent));
}

TEST_F(TransformTest, AParentCannotBecomeItsOwnDescendant) {
  Transform& root = Make("Root");
  Transform& child = Make("Child", &root);
  Transform& grandchild = Make("Grandchild", &child);
  // Both calls must leave the tree as it was. A loop among parents would keep any walk up to the
  // root, such as FromScratch below, from ever ending.
  root.SetParent(&grandchild);
  root.SetParent(&root);
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_EQ(grandchild.Parent(), &child);
}

// Matrices are remembered between changes; worked out from the local values alone they must agree
// after any change anywhere above.
Matrix4 FromScratch(const Transform& t) {
  // Matrices apply from right to left: scale first, then turn, then shift. The parent's matrix
  // therefore goes on the left in the recursion.
  Matrix4 local = glm::translate(Matrix4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation());
  local = glm::scale(local, t.LocalScale());
  return t.Parent() ? FromScratch(*t.Parent()) * local : local;
}

TEST_F(TransformTest, RememberedMatricesFollowEveryChangeAbove) {
  Transform& root = Make("Root");
  Transform& arm = Make("Arm", &root);
  Transform& hand = Make("Hand", &arm);
  Transform& finger = Make("Finger", &hand);
  Transform& other = Make("Other");
  const std::vector<Transform*> all = {&root, &arm, &hand, &finger, &other};
  // The steps build on each other, so their order matters: each one starts from the tree the last
  // one left.
  const std::vector<std::function<void()>> steps = {
      [&] {
        root.SetLocalPosition({1, 2, 0});
      },
      [&] {
        // A change in the middle of the chain: finger must follow it.
        hand.SetLocalScale({2, 3, 1});
      },
      [&] { arm.RotateZ(30); },
      [&] { root.SetLocalRotation(Math::AngleAxisZ(-45)); },
      [&] {
        finger.SetPosition({5, 5, 0});
      },
      [&] { arm.SetRotation(Math::AngleAxisZ(10)); },
      [&] { hand.SetParent(&other); },
      [&] {
        // By now hand hangs under other and brings finger along, so both must move with it.
        other.SetLocalPosition({-3, 0, 0});
      },
      [&] { hand.SetParent(&root, false); },
      [&] {
        root.SetLocalScale({0.5f, 0.5f, 1});
      },
      [&] { finger.SetParent(nullptr); },
      [&] { finger.SetParent(&other, false); },
      [&] {
        // Finger has left hand by this step, so its own matrix must not change.
        hand.SetLocalPosition({0, 4, 0});
      },
      [&] { finger.SetParent(&arm); },
      [&] {
        // Finger joined arm one step earlier and must follow its new parent.
        arm.SetLocalPosition({2, 0, 0});
      },
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Without this reading, a matrix might be worked out for the first time after the step, and a
    // stale one would go unnoticed.
    for (Transform* t : all) (void)t->LocalToWorldMatrix();  // remember the current answers
    steps[i]();
    for (Transform* t : all) {
      Matrix4 expected = FromScratch(*t);
      Matrix4 actual = t->LocalToWorldMatrix();
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
          ASSERT_NEAR(actual[c][r], expected[c][r], 1e-4f) << t->GetGameObject().Name() << " after step " << i;
      // In glm the first index is the column, and column 3 holds the shift, which is the world
      // position.
      ExpectNear(t->Position(), Vector3(expected[3]), "position");
    }
  }
}

}  // namespace
