/*
 * Moves a piece between tray and board. A press frees its cells, drag events only set a target
 * that Update eases towards, and a release tests the snapped cells before starting a flight to the
 * board or home. Occupancy lives in the level map's MapCells, and the piece keeps no list of the
 * cells it took: they are worked out again from the marker positions. Cells must therefore be
 * freed while the root stands at its resting place and scale. During a flight the enabled flag is
 * false, which pauses dragging and blinking.
 */
#include "gameplay/pentomino_shape.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "audio/audio_manager.h"
#include "gameplay/extensions.h"
#include "gameplay/level_map.h"
#include "platform/camera.h"
#include "platform/composite_collider_2d.h"
#include "platform/engine.h"
#include "platform/grid.h"
#include "platform/legacy_animation.h"
#include "platform/particle_system.h"
#include "platform/random.h"
#include "platform/sprite_renderer.h"

namespace Gameplay {
using namespace Platform;

Event<> PentominoShape::GrabbedEvent;
Event<> PentominoShape::PlacedEvent;
Event<> PentominoShape::PlacementRejectedEvent;
Event<> PentominoShape::OutlineBlinkEvent;
Event<PentominoShape&> PentominoShape::DroppedEvent;
const int PentominoShape::OutlineTriggerHash = Animator::StringToHash("Outline");
const int PentominoShape::GrabHash = Animator::StringToHash("Grab");
const int PentominoShape::ReleaseHash = Animator::StringToHash("Release");
const int PentominoShape::LoopOutlineHash = Animator::StringToHash("Loop Outline");

void PentominoShape::Awake() {
  Engine& engine = GetEngine();
  mainCamera = Camera::Main(engine);
  levelMap = engine.FindObjectOfType<LevelMap>();
  grid = levelMap ? levelMap->GetGameObject().GetComponentInChildren<Grid>(true) : nullptr;
  // The starting orders are remembered because BringToFront adds to the current ones: a layer at 3
  // goes to 13 while held, and SendToBack puts back 3.
  for (SpriteRenderer* layer : {shadow, outline, graphics, flare})
    if (layer) sortingOrders[layer] = layer->SortingOrder();
  engine.Pointer().SetMultiTouchEnabled(false);
}

void PentominoShape::OnEnable() {
  GrabbedEvent.Add(this, &PentominoShape::OnGrabbed);
  SetPivot();
}

void PentominoShape::OnDisable() { GrabbedEvent.Remove(this, &PentominoShape::OnGrabbed); }

void PentominoShape::Start() {
  shapeTransform = &GetTransform();
  Vector3 world = shapeTransform->Position();
  basePosition = Vector2(world);
  baseScale = shapeTransform->LocalScale();
  // An enabling before this frame found no tray scale yet, so the pivot is placed again now.
  SetPivot();
  if (particles) particles->Stop();
  blinkTimer = Random::Range(MinBlinkInterval, MaxBlinkInterval);
}

// The event is static, so a grab of one piece reaches every subscribed piece and ends its looping
// outline too.
void PentominoShape::OnGrabbed() {
  if (shapeAnimator) shapeAnimator->SetBool(LoopOutlineHash, false);
}

void PentominoShape::Show() {
  GetGameObject().SetActive(true);
  Audio::AudioManager::PlayOnce(popSound);
}

void PentominoShape::OutlineBlink() {
  if (shapeAnimator) shapeAnimator->SetTrigger(OutlineTriggerHash);
  if (flareAnimation) flareAnimation->Play();
  OutlineBlinkEvent.Raise();
}

Bounds PentominoShape::ShapeBounds() const {
  return subCollider ? subCollider->WorldBounds() : Bounds{GetTransform().Position(), GetTransform().Position()};
}

// Centres the pivot below the bounds. With the bottom edge at y = 2 and a tray scale of 0.5 it
// lies at 2 - 0.88 * 0.5 = 1.56. Until Start has read baseScale, that scale is 0 and the pivot
// sits on the bottom edge.
void PentominoShape::SetPivot() {
  if (!pivot) return;
  Bounds bounds = ShapeBounds();
  pivot->SetPosition(Vector3(bounds.Center().x, bounds.min.y - PivotDrop * baseScale.x, 0));
}

// Reads the marker where it is now, so during a flight the answer is a cell being crossed, not the
// one the piece will cover.
Vector2Int PentominoShape::BoardCellOf(const Transform& marker) const {
  if (!grid) return Misc::Extensions::ToVector2Int(marker.Position());
  return Misc::Extensions::ToVector2Int(grid->WorldToCell(marker.Position()));
}

float PentominoShape::SmoothingFactor() const {
  return std::min(1.0f, TransitionSpeed * GetEngine().GetTime().DeltaTime());
}

Vector2 PentominoShape::PointerWorld(const PointerEventData& data) const {
  if (!mainCamera) return data.position;
  return Vector2(mainCamera->ScreenToWorldPoint(Vector3(data.position, 0)));
}

bool PentominoShape::InputLocked() const { return levelMap && levelMap->IsWon(); }

void PentominoShape::OnPointerDown(PointerEventData& data) {
  if (InputLocked()) return;
  Grab(PointerWorld(data));
}

void PentominoShape::OnDrag(PointerEventData& data) {
  if (InputLocked()) return;
  targetPosition = PointerWorld(data) + offset;
}

void PentominoShape::OnPointerUp(PointerEventData& data) {
  if (InputLocked()) return;
  // The finger's last word on where the piece is heading, also when no move came before it.
  if (isDragged) targetPosition = PointerWorld(data) + offset;
  PointerUpWrapper(false);
  // Raised after the wrapper has settled isOnBoard, isDragged and the transition, so listeners can
  // read the outcome from the piece.
  DroppedEvent.Raise(*this);
}

// The root aims at the pointer less the pivot's local position: a pointer at (3, 1) and a pivot at
// (0, -2) give the target (3, 3). The old cells are freed before the root moves, as they could not
// be found from the markers afterwards.
void PentominoShape::Grab(Vector2 pointerWorld) {
  offset = -Vector2(pivot ? pivot->LocalPosition() : Vector3(0));
  targetPosition = pointerWorld;
  homeWhenFree = false;
  if (transition.active)
    StopTransitionWhereDrawn();
  else
    ReleaseCells();
  targetPosition += offset;
  BringToFront();
  if (particles) particles->Play();
  if (shadowAnimator) shadowAnimator->SetTrigger(GrabHash);
  isDragged = true;
  GrabbedEvent.Raise();
  Audio::AudioManager::PlayOnce(grabSound);
}

void PentominoShape::Update() {
  if (homeWhenFree && enabled) {
    // Cleared before the call so that the return home starts only once.
    homeWhenFree = false;
    PointerUpWrapper(true);
  }
  Blink();
  Drag();
}

void PentominoShape::Blink() {
  if (!enabled) return;
  blinkTimer -= GetEngine().GetTime().DeltaTime();
  if (blinkTimer <= 0) {
    blinkTimer = Random::Range(MinBlinkInterval, MaxBlinkInterval);
    if (flareAnimation) flareAnimation->Play();
  }
}

void PentominoShape::Drag() {
  if (!isDragged || !enabled) return;
  float f = SmoothingFactor();
  Transform& root = GetTransform();
  Vector2 p = Vector2(root.Position());
  Vector2 n = p + f * (targetPosition - p);
  root.SetPosition(Vector3(n, 0));
  Vector3 s = root.LocalScale();
  root.SetLocalScale(s + f * (Vector3(1) - s));
  if (!graphicsGroup) return;
  Vector2 g = Vector2(graphicsGroup->Position());
  // The sway grows with the distance still to go. If the graphics stand at the new root position
  // and the target is 0.2 away, the angle is 0.2 * 8 = 1.6; from 0.375 on it stays at the limit of
  // 3. A target to the left flips the sign.
  float lag = glm::distance(g, targetPosition) - glm::distance(g, n);
  float angle = Math::Clamp(lag * SwayAmount, -SwayMaxAngle, SwayMaxAngle);
  if (targetPosition.x < g.x) angle = -angle;
  graphicsGroup->SetRotation(graphicsGroup->Rotation() * Math::AngleAxisZ(angle));
  // Easing back towards upright on each frame keeps the added angles from piling up and lets the
  // tilt fade once the piece has caught up.
  graphicsGroup->SetRotation(Math::Lerp(graphicsGroup->Rotation(), Math::Identity(), f));
}

// Ends a hold or sends the piece home. Placing needs a vacant cell for every marker; with
// moveToBase the piece goes home whatever the cell test says. PlacedEvent and
// PlacementRejectedEvent are raised when the flight has begun but before isOnBoard and isDragged
// are updated, so their listeners still see the old values.
void PentominoShape::PointerUpWrapper(bool moveToBase) {
  if (!enabled && IsDraggable) {
    // A finger lifted while the board holds the pieces still must not leave this one held.
    if (isDragged) {
      EndHold();
      homeWhenFree = true;
    }
    return;
  }
  Transform& root = GetTransform();
  Vector3 landing = root.Position();
  std::vector<Vector2Int> tested;
  // The drawn piece lags behind a quick finger, a row or more: where the finger sends it comes
  // first, as the landing preview shows it; then where it is drawn.
  bool fits = !moveToBase && isDragged && FitsAtTarget(&tested);
  if (fits)
    landing = Vector3(targetPosition, 0);
  else
    fits = TestCells(
        cells, [&](const Transform& marker) { return CellAfterSnap(marker, landing); }, tested);

  if (fits && !moveToBase) {
    OccupyCells(tested);
    // The flight ends at the same snapped point the cell test used, so the cells just occupied are
    // those the piece will cover.
    StartTransition(SnapPoint(landing), Vector3(1));
    PlacedEvent.Raise();
    isOnBoard = true;
    Audio::AudioManager::PlayOnce(placeSound);
  } else {
    StartTransition(Vector3(basePosition, 0), baseScale);
    PlacementRejectedEvent.Raise();
    isOnBoard = false;
    Audio::AudioManager::PlayOnce(rejectSound);
  }
  EndHold();
}

// Stops at the first cell that is off the board or not vacant, so after false the list holds only
// the cells that passed before it and must not be occupied. With a level map present, an empty
// marker list counts as fitting.
bool PentominoShape::TestCells(const std::vector<Transform*>& markers,
                               const std::function<Vector2Int(const Transform&)>& cellOf,
                               std::vector<Vector2Int>& tested) const {
  tested.clear();
  if (!levelMap) return false;
  for (Transform* marker : markers) {
    Vector2Int c = cellOf(*marker);
    auto it = levelMap->MapCells.find(c);
    if (it == levelMap->MapCells.end() || it->second != LevelMap::CellState::Vacant) return false;
    tested.push_back(c);
  }
  return true;
}

bool PentominoShape::FitsAtTarget(std::vector<Vector2Int>* cellsThere) const {
  Vector3 at(targetPosition, 0);
  std::vector<Vector2Int> found;
  bool fits = TestCells(
      cells, [&](const Transform& marker) { return CellAfterSnap(marker, at); }, found);
  if (cellsThere) *cellsThere = std::move(found);
  return fits;
}

// Rounds in the grid's local space, with halves going to the even number: local (2.5, 3.4) becomes
// (2, 3), and 3.5 becomes 4. Without a grid the point is kept, apart from z being set to 0.
Vector3 PentominoShape::SnapPoint(Vector3 at) const {
  Vector3 destination = at;
  if (grid) {
    Transform& gridTransform = grid->GetTransform();
    Vector3 local = gridTransform.InverseTransformPoint(at);
    Vector3 snapped(Math::RoundHalfToEven(local.x), Math::RoundHalfToEven(local.y), 0);
    destination = gridTransform.TransformPoint(snapped);
  }
  destination.z = 0;
  return destination;
}

Vector2Int PentominoShape::CellAfterSnap(const Transform& marker, Vector3 at) const {
  // At full size and snapped, as it will lie: a piece still growing, or lagging behind the
  // finger, is not tested on cells its markers only cross (two of them could share one). The
  // root is never turned.
  const Transform& root = GetTransform();
  Vector3 offset = marker.Position() - root.Position();
  Vector3 scale = root.LocalScale();
  // Dividing by the drawn scale gives the full-size offset: a marker drawn 0.5 to the right at
  // scale 0.5 lies 1 to the right, so a root snapped to x = 4 puts it at 5. A zero scale leaves
  // the offset as it is.
  offset.x /= scale.x != 0 ? scale.x : 1;
  offset.y /= scale.y != 0 ? scale.y : 1;
  Vector3 world = SnapPoint(at) + Vector3(offset.x, offset.y, 0);
  return grid ? Misc::Extensions::ToVector2Int(grid->WorldToCell(world)) : Misc::Extensions::ToVector2Int(world);
}

void PentominoShape::EndHold() {
  SendToBack();
  if (particles) particles->Stop();
  if (shadowAnimator) shadowAnimator->SetTrigger(ReleaseHash);
  isDragged = false;
}

// PointerUpWrapper frees no cells itself, so that comes first. ReleaseCells also lands a running
// flight, which enables the piece again and so lets the wrapper get past its guard.
void PentominoShape::MoveToBase() {
  ReleaseCells();
  PointerUpWrapper(true);
}

bool PentominoShape::ReturnTo(bool onBoard, Vector3 place) {
  if (isDragged || (onBoard && !levelMap)) return false;
  FinishTransition();
  std::vector<Vector2Int> target;
  if (onBoard) {
    // The cells under the markers once the piece lies there at full size.
    Transform& root = GetTransform();
    Vector3 position = root.Position(), scale = root.LocalScale();
    // The root is moved only to measure the cells and is put back below, so the flight still
    // starts from where the piece lies.
    root.SetPosition(place);
    root.SetLocalScale(Vector3(1));
    target = CellsUnderMarkers();
    root.SetPosition(position);
    root.SetLocalScale(scale);
  }
  // Its own cells are freed before the test, so a piece going back by one column may reuse cells
  // it covers now. If the test fails they are occupied again.
  ReleaseCells();
  for (const Vector2Int& c : target) {
    auto it = levelMap->MapCells.find(c);
    if (it == levelMap->MapCells.end() || it->second != LevelMap::CellState::Vacant) {
      if (isOnBoard) OccupyCells(CellsUnderMarkers());
      return false;
    }
  }
  if (onBoard) {
    OccupyCells(target);
    StartTransition(place, Vector3(1));
  } else {
    StartTransition(Vector3(basePosition, 0), baseScale);
  }
  isOnBoard = onBoard;
  return true;
}

Vector3 PentominoShape::RestingPlace() const {
  return transition.active ? transition.destination : GetTransform().Position();
}

std::vector<Vector2Int> PentominoShape::CellsUnderMarkers() const {
  std::vector<Vector2Int> under;
  for (Transform* marker : cells) under.push_back(BoardCellOf(*marker));
  return under;
}

void PentominoShape::OccupyCells(const std::vector<Vector2Int>& cellCoords) {
  if (!levelMap) return;
  // The index operator would add a coordinate the board lacks, so cells have to be checked against
  // MapCells beforehand.
  for (const Vector2Int& c : cellCoords) levelMap->MapCells[c] = LevelMap::CellState::Occupied;
}

// Frees whatever board cells lie under the markers once any flight is landed. Markers outside the
// board are skipped, so a call from the tray changes nothing there.
void PentominoShape::ReleaseCells() {
  FinishTransition();
  if (!levelMap) return;
  for (Transform* marker : cells) {
    auto it = levelMap->MapCells.find(BoardCellOf(*marker));
    if (it != levelMap->MapCells.end()) it->second = LevelMap::CellState::Vacant;
  }
}

void PentominoShape::BringToFront() {
  for (SpriteRenderer* layer : {shadow, outline, graphics, flare})
    if (layer) layer->SetSortingOrder(layer->SortingOrder() + GraphicsSortingOffset);
}

void PentominoShape::SendToBack() {
  for (SpriteRenderer* layer : {shadow, outline, graphics, flare})
    if (layer) layer->SetSortingOrder(sortingOrders[layer]);
}

void PentominoShape::StartTransition(Vector3 destination, Vector3 targetScale) {
  // A transition that is still running is landed first so two never pull against each other.
  FinishTransition();
  transition.destination = destination;
  transition.scale = targetScale;
  // Set before the tween starts, because the tween clears it on ending.
  transition.active = true;
  int id = StartSequence(TransitionTween(destination, targetScale));
  // If the tween already ended inside StartSequence, there is no running sequence whose id needs
  // keeping.
  if (transition.active) transition.id = id;
}

// Saves the drawn pose, lands the piece so that the right cells are freed, then restores the pose,
// so the piece does not jump when caught in flight.
void PentominoShape::StopTransitionWhereDrawn() {
  Transform& root = GetTransform();
  Vector3 position = root.Position(), scale = root.LocalScale();
  Quaternion tilt = graphicsGroup ? graphicsGroup->Rotation() : Math::Identity();
  // The cells to free are those of the landing place, not those under the piece in flight.
  FinishTransition();
  ReleaseCells();
  root.SetPosition(position);
  root.SetLocalScale(scale);
  if (graphicsGroup) graphicsGroup->SetRotation(tilt);
}

void PentominoShape::FinishTransition() {
  if (!transition.active) return;
  transition.active = false;
  StopSequence(transition.id);
  Transform& root = GetTransform();
  root.SetPosition(transition.destination);
  root.SetLocalScale(transition.scale);
  if (graphicsGroup) graphicsGroup->SetRotation(Math::Identity());
  // A stopped tween never reaches its own closing lines, so the piece has to be enabled here or it
  // would stay frozen.
  enabled = true;
}

Sequence PentominoShape::TransitionTween(Vector3 destination, Vector3 targetScale) {
  Transform& root = GetTransform();
  enabled = false;
  float d = glm::distance(destination, root.Position());
  while (d > TransitionEndDistance) {
    float f = SmoothingFactor();
    // Measured before the step, so the loop runs one pass after arrival: with a factor of 1 the
    // piece arrives in the first pass and the loop ends after the second. A piece that starts
    // within 0.01 skips the loop and takes its final pose at once.
    d = glm::distance(destination, root.Position());
    root.SetPosition(root.Position() + f * (destination - root.Position()));
    Vector3 s = root.LocalScale();
    root.SetLocalScale(s + f * (targetScale - s));
    if (graphicsGroup) graphicsGroup->SetRotation(Math::Lerp(root.Rotation(), Math::Identity(), f));
    co_await NextFrame();
  }
  root.SetPosition(destination);
  if (graphicsGroup) graphicsGroup->SetRotation(Math::Identity());
  root.SetLocalScale(targetScale);
  enabled = true;
  transition.active = false;
}

std::string PentominoShape::Describe() const {
  std::string s = isDragged ? "held" : transition.active ? "moving" : isOnBoard ? "on-board" : "in-tray";
  // A flight disables the piece by itself, so without one the flag was turned off through
  // SetEnabled.
  if (!enabled && !transition.active) s += " frozen";
  if (isOnBoard && !isDragged && !transition.active) {
    s += " cells=";
    for (std::size_t i = 0; i < cells.size(); ++i) {
      Vector2Int c = BoardCellOf(*cells[i]);
      s += (i ? ";" : "") + std::to_string(c.x) + "," + std::to_string(c.y);
    }
  }
  return s;
}

}  // namespace Gameplay
