/*
 * Checks how a level button takes its look from its type and star count, and how it hands its
 * level to the selection shared by the game. The fixture builds a button with named sprites and
 * three star images; a test sets the type and stars first and then calls Initialize, which applies
 * them. SetLevelToLoad writes a static pointer that outlives the scene.
 */
#include "ui/map/map_button.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using UI::Map::MapButton;
using Type = MapButton::MapButtonType;

SpritePtr Named(const std::string& name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  return sprite;
}

class MapButtonTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    LoadScene([this](Scene& scene) {
      GameObject& object = scene.CreateObject("Button");
      object.AddComponent<RectTransform>();
      face = &object.AddComponent<Image>(Named("normal"), Color{});
      button = &object.AddComponent<Button>();
      button->targetGraphic = face;
      button->normalSprite = face->GetSprite();
      button->pressedSprite = Named("pressed");
      mapButton = &object.AddComponent<MapButton>();
      mapButton->lastLevelSprite = Named("next");
      mapButton->lastLevelSpritePressed = Named("next pressed");
      GameObject& stars = scene.CreateObject("Stars", &object.GetTransform());
      mapButton->starsContainer = &stars;
      for (Image*& fill : mapButton->starFill) {
        GameObject& star = scene.CreateObject("Star", &stars.GetTransform());
        star.AddComponent<RectTransform>();
        fill = &star.AddComponent<Image>();
        // The stars start switched off, so any that show after Initialize were switched on by it.
        fill->SetBehaviourEnabled(false);
      }
    });
  }

  // Reads only each star's own switch, not whether the container is active, so the container needs
  // a check of its own.
  std::string StarsShown() const {
    std::string shown;
    for (const Image* star : mapButton->starFill) shown += star->BehaviourEnabled() ? '*' : '.';
    return shown;
  }

  Image* face = nullptr;
  Button* button = nullptr;
  MapButton* mapButton = nullptr;
};

TEST_F(MapButtonTest, EachTypeShowsItsLook) {
  struct Case {
    Type type;
    int stars;
    bool clickable;
    const char* starsShown;
    bool starsContainerShown;
  };
  // Seven stars are capped at the three images. A locked button ignores its stars and hides the
  // container, while the current one ignores them but keeps the container shown.
  const Case cases[] = {
      {Type::Unlocked, 0, true, "...", true}, {Type::Unlocked, 2, true, "**.", true},
      {Type::Unlocked, 3, true, "***", true}, {Type::Unlocked, 7, true, "***", true},
      {Type::Locked, 3, false, "...", false}, {Type::Current, 2, true, "...", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(MapButton::ButtonTypeName(c.type)) + " " + std::to_string(c.stars));
    SetUp();
    mapButton->ButtonType = c.type;
    mapButton->Stars = c.stars;
    mapButton->Initialize();
    EXPECT_EQ(button->Interactable(), c.clickable);
    EXPECT_EQ(StarsShown(), c.starsShown);
    EXPECT_EQ(mapButton->starsContainer->ActiveSelf(), c.starsContainerShown);
    EXPECT_EQ(face->GetSprite()->name, c.type == Type::Current ? "next" : "normal");
  }
}

TEST_F(MapButtonTest, TheNextLevelsFaceOutlastsAPress) {
  // Initialize has to change the Button's resting and pressed sprites as well as the image, or the
  // release would bring "normal" back.
  mapButton->ButtonType = Type::Current;
  mapButton->Initialize();
  PointerEventData data;
  button->OnPointerDown(data);
  EXPECT_EQ(face->GetSprite()->name, "next pressed");
  button->OnPointerUp(data);
  EXPECT_EQ(face->GetSprite()->name, "next");
}

TEST_F(MapButtonTest, ATypeOutsideTheEnumerationIsRefused) {
  mapButton->ButtonType = static_cast<Type>(4);
  EXPECT_THROW(mapButton->Initialize(), std::out_of_range);
}

TEST_F(MapButtonTest, AClickSelectsTheButtonsLevel) {
  auto level = std::make_shared<Gameplay::Data::Level>();
  mapButton->LevelToLoad = level.get();
  mapButton->SetLevelToLoad();
  EXPECT_EQ(Gameplay::Data::Level::SelectedLevel, level);
  // The two owners are the local pointer and the selection. A separate shared_ptr made from the
  // raw LevelToLoad would count 1 and free the level a second time.
  EXPECT_EQ(Gameplay::Data::Level::SelectedLevel.use_count(), 2) << "the selection shares the level with its owner";
  Gameplay::Data::Level::SelectedLevel = nullptr;
}

TEST_F(MapButtonTest, ALevelNothingSharesIsNotSelectedAndSaidSo) {
  LogCapture log;
  Gameplay::Data::Level level;
  level.Name = "loose";
  // Another level is selected beforehand, so the null below shows that a refused level clears the
  // old selection rather than leaving it.
  Gameplay::Data::Level::SelectedLevel = std::make_shared<Gameplay::Data::Level>();
  mapButton->LevelToLoad = &level;
  mapButton->SetLevelToLoad();
  EXPECT_EQ(Gameplay::Data::Level::SelectedLevel, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "loose")) << "the level is named";
}
}  // namespace
