#pragma once
#include <functional>
#include <map>
#include <vector>

#include "platform/animator.h"
#include "platform/audio_clip.h"
#include "platform/bounds.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/pointer_handlers.h"

namespace Platform {
class Camera;
class CompositeCollider2D;
class Grid;
class LegacyAnimation;
class ParticleSystem;
class SpriteRenderer;
}  // namespace Platform

namespace Gameplay {

class LevelMap;

// One puzzle piece: follows the finger while held, snaps onto vacant board cells or flies home.
class PentominoShape : public Platform::Component,
                       public Platform::IPointerDownHandler,
                       public Platform::IDragHandler,
                       public Platform::IPointerUpHandler {
 public:
  static constexpr int GraphicsSortingOffset = 10;
  static constexpr float TransitionSpeed = 20.0f;
  static constexpr float SwayAmount = 8.0f;
  static constexpr float SwayMaxAngle = 3.0f;
  static constexpr float MinBlinkInterval = 3.0f;
  static constexpr float MaxBlinkInterval = 10.0f;
  static constexpr float PivotDrop = 0.88f;  // pivot this far (times the tray scale) below the piece
  static constexpr float TransitionEndDistance = 0.01f;

  static Platform::Event<> GrabbedEvent;
  static Platform::Event<> PlacedEvent;
  static Platform::Event<> PlacementRejectedEvent;
  static Platform::Event<> OutlineBlinkEvent;
  // After every release by the player's finger (accepted, rejected or ignored), with the piece.
  static Platform::Event<PentominoShape&> DroppedEvent;
  static const int OutlineTriggerHash;
  static const int GrabHash;
  static const int ReleaseHash;
  static const int LoopOutlineHash;

  // Template references.
  Platform::Transform* cellGroup = nullptr;
  Platform::CompositeCollider2D* subCollider = nullptr;
  std::vector<Platform::Transform*> cells;
  Platform::Animator* shapeAnimator = nullptr;
  Platform::Transform* graphicsGroup = nullptr;
  Platform::SpriteRenderer* shadow = nullptr;
  Platform::SpriteRenderer* outline = nullptr;
  Platform::SpriteRenderer* graphics = nullptr;
  Platform::SpriteRenderer* flare = nullptr;
  Platform::ParticleSystem* particles = nullptr;
  Platform::Transform* pivot = nullptr;
  Platform::Animator* shadowAnimator = nullptr;
  Platform::LegacyAnimation* flareAnimation = nullptr;
  Platform::AudioClipPtr popSound, grabSound, placeSound, rejectSound;

  bool IsDraggable = true;

  void Show();
  void OutlineBlink();
  void ReleaseCells();
  void PointerUpWrapper(bool moveToBase);
  void MoveToBase();
  void OccupyCells(const std::vector<Platform::Vector2Int>& cellCoords);
  void BringToFront();
  void SendToBack();
  void SetPivot();
  Platform::Sequence TransitionTween(Platform::Vector3 destination, Platform::Vector3 targetScale);
  // Flies back to an earlier place: onto the board with the root at that point (its cells taken
  // again), or home. False, and nothing changes, when a board cell there is not vacant.
  bool ReturnTo(bool onBoard, Platform::Vector3 place);
  // Where the root is headed, or is when it is not moving.
  Platform::Vector3 RestingPlace() const;

  bool IsOnBoard() const { return isOnBoard; }
  void SetIsOnBoard(bool value) { isOnBoard = value; }
  bool Enabled() const { return enabled; }
  void SetEnabled(bool value) { enabled = value; }
  bool IsDragged() const { return isDragged; }
  bool InTransition() const { return transition.active; }
  Platform::Vector2 BasePosition() const { return basePosition; }
  // Where a held piece is heading: the pointer, less the grab offset.
  Platform::Vector2 TargetPosition() const { return targetPosition; }
  Platform::Vector3 BaseScale() const { return baseScale; }

  Platform::Transform* CellGroup() const { return cellGroup; }
  Platform::CompositeCollider2D* SubCollider() const { return subCollider; }
  const std::vector<Platform::Transform*>& Cells() const { return cells; }
  Platform::Animator* ShapeAnimator() const { return shapeAnimator; }
  Platform::Transform* GraphicsGroup() const { return graphicsGroup; }
  Platform::SpriteRenderer* Shadow() const { return shadow; }
  Platform::SpriteRenderer* Outline() const { return outline; }
  Platform::SpriteRenderer* Graphics() const { return graphics; }
  Platform::Bounds ShapeBounds() const;

  // The board cell under a cell marker's current world position.
  Platform::Vector2Int BoardCellOf(const Platform::Transform& marker) const;
  // Whether the held piece would fit on vacant board cells at full size at the point it is
  // heading for; those cells, when it does.
  bool FitsAtTarget(std::vector<Platform::Vector2Int>* cellsThere = nullptr) const;
  // Where the root goes when the piece is placed near a point: the nearest grid point.
  Platform::Vector3 SnapPoint(Platform::Vector3 at) const;
  // The board cell a marker lies on once the piece is placed near the point, at full size.
  Platform::Vector2Int CellAfterSnap(const Platform::Transform& marker, Platform::Vector3 at) const;

  void OnPointerDown(Platform::PointerEventData& data) override;
  void OnDrag(Platform::PointerEventData& data) override;
  void OnPointerUp(Platform::PointerEventData& data) override;

  std::string Describe() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  struct RunningTransition {
    bool active = false;
    int id = 0;
    Platform::Vector3 destination{0};
    Platform::Vector3 scale{1};
  };

  void OnGrabbed();
  void Blink();
  void Drag();
  void Grab(Platform::Vector2 pointerWorld);
  // A grab or a return home mid-flight lands the piece first, so it frees the right cells.
  void FinishTransition();
  std::vector<Platform::Vector2Int> CellsUnderMarkers() const;
  // A grab mid-flight: the piece stays where it is drawn, the cells of its landing place free.
  void StopTransitionWhereDrawn();
  void EndHold();
  // Every marker's cell (by cellOf) vacant on the board; the cells tested, in marker order.
  bool TestCells(const std::vector<Platform::Transform*>& markers,
                 const std::function<Platform::Vector2Int(const Platform::Transform&)>& cellOf,
                 std::vector<Platform::Vector2Int>& tested) const;
  void StartTransition(Platform::Vector3 destination, Platform::Vector3 targetScale);
  Platform::Vector2 PointerWorld(const Platform::PointerEventData& data) const;
  float SmoothingFactor() const;
  bool InputLocked() const;

  Platform::Camera* mainCamera = nullptr;
  LevelMap* levelMap = nullptr;
  Platform::Grid* grid = nullptr;
  Platform::Transform* shapeTransform = nullptr;

  bool isOnBoard = false;
  bool enabled = true;
  bool isDragged = false;
  bool homeWhenFree = false;  // released while frozen: goes home once the board lets go
  Platform::Vector2 targetPosition{0};
  Platform::Vector2 offset{0};
  Platform::Vector2 basePosition{0};
  Platform::Vector3 baseScale{0};
  std::map<Platform::SpriteRenderer*, int> sortingOrders;
  float blinkTimer = 0;
  RunningTransition transition;
};

}  // namespace Gameplay
