// A component knows its class's name and what it may be seen as without the compiler's type
// information.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/pointer_handlers.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/platform_fixtures.h"

namespace Kinds {
using namespace Platform;

// AskedBases lists the classes under which a component can be looked up, beginning with the class
// that declares it.
struct Base : Component {
  using AskedBases = TypeList<Base>;
};
// Base is named again because this list hides the inherited one instead of adding to it.
struct Middle : Base {
  using AskedBases = TypeList<Middle, Base>;
};
// Declares no list and so inherits Middle's, which does not name Leaf; the lookup by Leaf must
// work all the same.
struct Leaf : Middle, IPointerClickHandler {
  void OnPointerClick(PointerEventData&) override {}
};
// Shares nothing with Base but Component, so looking it up on a Leaf must give null.
struct Other : Component {};

// Serves the naming test, where a template's arguments are part of the expected name.
template <typename T>
struct Box : Component {};

class ComponentKindTest : public TestSupport::EngineTest {};

TEST_F(ComponentKindTest, AComponentIsFoundByEveryClassAndInterfaceItDerivesFrom) {
  GameObject& object = engine.ActiveScene().CreateObject("Object");
  Leaf& leaf = object.AddComponent<Leaf>();
  EXPECT_EQ(object.GetComponent<Base>(), static_cast<Base*>(&leaf));
  EXPECT_EQ(object.GetComponent<Middle>(), static_cast<Middle*>(&leaf));
  EXPECT_EQ(object.GetComponent<Leaf>(), &leaf);
  EXPECT_EQ(object.GetComponent<Component>(), static_cast<Component*>(&leaf));
  // The interface sits apart from the component inside the object: the pointer must be moved.
  EXPECT_EQ(object.GetComponent<IPointerClickHandler>(), static_cast<IPointerClickHandler*>(&leaf));
  EXPECT_EQ(object.GetComponent<IPointerDownHandler>(), nullptr);
  EXPECT_EQ(object.GetComponent<Other>(), nullptr);
  EXPECT_EQ(object.GetComponent<Graphic>(), nullptr);

  // The opposite direction: an object holding just a Base must not answer to the classes derived
  // from it, or the caller would get a pointer to the wrong type.
  GameObject& plain = engine.ActiveScene().CreateObject("Plain");
  Base& base = plain.AddComponent<Base>();
  EXPECT_EQ(plain.GetComponent<Middle>(), nullptr) << "a base is not its derived class";
  EXPECT_EQ(plain.GetComponent<Leaf>(), nullptr);
  EXPECT_EQ(plain.GetComponent<Base>(), &base);
}

TEST_F(ComponentKindTest, GraphicsAreFoundAsGraphicsInTheHierarchy) {
  GameObject& root = engine.ActiveScene().CreateObject("Root");
  GameObject& child = engine.ActiveScene().CreateObject("Child", &root.GetTransform());
  Image& image = child.AddComponent<Image>();
  Text& text = child.AddComponent<Text>();
  // Filled by reference. The image and the text sit on the child, so the search from the root has
  // to descend, and they come back in the order they were added.
  std::vector<Graphic*> graphics;
  root.GetComponentsInChildren<Graphic>(graphics);
  EXPECT_EQ(graphics, (std::vector<Graphic*>{&image, &text}));
  EXPECT_EQ(root.GetComponentInChildren<Text>(), &text);
}

TEST_F(ComponentKindTest, AComponentIsNamedByItsOwnClassWithoutItsNamespaces) {
  // A class local to a function has that function in its full name, yet only its own name is
  // expected.
  struct Local : Component {};
  GameObject& object = engine.ActiveScene().CreateObject("Object");
  struct Case {
    // A reference is enough, since the object owns its components and outlives the table.
    const Component& component;
    std::string expected;
  };
  // Only the namespaces around the class itself are dropped. Those inside a template argument
  // stay, so Box<Kinds::Other> loses its own leading Kinds:: but keeps the inner one, and cutting
  // at the last "::" would leave the wrong text.
  const Case cases[] = {
      {object.AddComponent<Leaf>(), "Leaf"},
      {object.AddComponent<Image>(), "Image"},
      {object.AddComponent<TestSupport::LifecycleProbe>(journal, "P"), "LifecycleProbe"},
      {object.AddComponent<Local>(), "Local"},
      {object.AddComponent<Box<int>>(), "Box<int>"},
      {object.AddComponent<Box<Kinds::Other>>(), "Box<Kinds::Other>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.component.TypeName(), c.expected);
}

}  // namespace Kinds
