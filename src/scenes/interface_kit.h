#pragma once
#include <string>

#include "platform/audio_clip.h"
#include "platform/math.h"
#include "platform/sprite.h"
#include "platform/ui/text.h"

namespace Platform {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Toggle;
class Transform;
}  // namespace Platform

namespace Scenes::Kit {

// Small builders for interface scene data, so the scene files read as layout.
Platform::GameObject& Canvas(Platform::Scene& scene, const std::string& name, int sortingOrder,
                             bool behindWorld = false);
// A box anchored at a point of its parent (anchor and pivot alike): (0.5, 1) is the top centre.
Platform::GameObject& Box(Platform::GameObject& parent, const std::string& name, Platform::Vector2 anchor,
                          Platform::Vector2 position, Platform::Vector2 size);
// A box over the whole parent.
Platform::GameObject& Fill(Platform::GameObject& parent, const std::string& name);
Platform::Image& AddImage(Platform::GameObject& object, const std::string& sprite, Platform::Color tint);
Platform::Text& AddText(Platform::GameObject& object, const std::string& text, float fontSize, Platform::Color tint,
                        Platform::TextAlignment alignment = Platform::TextAlignment::Center);
// A round icon button: a tinted disc with an icon on it.
Platform::Button& IconButton(Platform::GameObject& parent, const std::string& name, const std::string& icon,
                             Platform::Vector2 anchor, Platform::Vector2 position, float size = 150);
// A wide labelled button.
Platform::Button& TextButton(Platform::GameObject& parent, const std::string& name, const std::string& label,
                             Platform::Vector2 anchor, Platform::Vector2 position, Platform::Vector2 size);
Platform::Toggle& Switch(Platform::GameObject& parent, const std::string& name, Platform::Vector2 anchor,
                         Platform::Vector2 position);
Platform::SpritePtr UiSprite(const std::string& name);
// The interface click on every press of the button.
void WithClick(Platform::Button& button);
// The same with the click already looked up, for many buttons built at once.
void WithClick(Platform::Button& button, Platform::AudioClipPtr click);
// The scene's main camera over the board's world, cleared to the background colour.
void MainCamera(Platform::Scene& scene);

}  // namespace Scenes::Kit
