/*
 * Keeps an undo stack fed by finger drops. Each drop compares the place last recorded for the
 * piece with the place it now rests at, and a difference becomes one step. Undo asks the piece to
 * go back and removes the step only once that has worked. A piece without a record counts as lying
 * in the tray, so steps and records must be cleared together.
 */
#include "gameplay/move_history.h"

#include "gameplay/level_map.h"
#include "gameplay/pentomino_shape.h"
#include "platform/log.h"

namespace Gameplay {
using namespace Platform;

namespace {
constexpr float SamePlaceDistance = 0.01f;
}

// Two tray places are equal whatever their positions. Board places 0.005 apart are equal, while
// 0.02 apart are not.
bool MoveHistory::Place::operator==(const Place& other) const {
  if (onBoard != other.onBoard) return false;
  return !onBoard || glm::distance(position, other.position) < SamePlaceDistance;
}

void MoveHistory::OnEnable() {
  PentominoShape::DroppedEvent.Add(this, &MoveHistory::OnDropped);
  LevelMap::ResetAcceptedEvent.Add(this, &MoveHistory::OnResetAccepted);
}

void MoveHistory::OnDisable() {
  PentominoShape::DroppedEvent.Remove(this, &MoveHistory::OnDropped);
  LevelMap::ResetAcceptedEvent.Remove(this, &MoveHistory::OnResetAccepted);
}

// A piece in flight answers with its landing point, so a drop can be recorded before the piece
// arrives.
MoveHistory::Place MoveHistory::CurrentPlace(const PentominoShape& piece) const {
  return piece.IsOnBoard() ? Place{true, piece.RestingPlace()} : Place{};
}

MoveHistory::Place MoveHistory::Recorded(PentominoShape* piece) const {
  auto it = places.find(piece);
  return it == places.end() ? Place{} : it->second;
}

void MoveHistory::OnDropped(PentominoShape& piece) {
  if (piece.IsDragged()) return;  // an ignored release: the piece is still held
  Place from = Recorded(&piece);
  Place to = CurrentPlace(piece);
  places[&piece] = to;
  if (!(from == to)) moves.push_back({&piece, from, to});
}

void MoveHistory::OnResetAccepted() {
  // Every piece goes home; what came before the reset cannot be taken back.
  moves.clear();
  places.clear();
}

bool MoveHistory::CanUndo() const {
  return !moves.empty() && levelMap && levelMap->CanBeResetted() && !levelMap->IsWon();
}

bool MoveHistory::Undo() {
  if (!CanUndo()) return false;
  Move last = moves.back();
  if (last.piece->IsDragged()) return false;
  if (!last.piece->ReturnTo(last.from.onBoard, last.from.position)) {
    // The cells are not free as the history says: keep the board as it is rather than guess.
    Log::Warning("Undo: the earlier place of a piece is taken; the history is dropped", &GetGameObject());
    moves.clear();
    places.clear();
    // Pieces on the board need fresh records, since an absent one would be taken for a tray piece
    // on its next drop.
    for (PentominoShape* shape : levelMap->Shapes())
      if (shape->IsOnBoard()) places[shape] = CurrentPlace(*shape);
    return false;
  }
  moves.pop_back();
  // ReturnTo raises no DroppedEvent, so the record is set back here by hand.
  places[last.piece] = last.from;
  return true;
}

std::string MoveHistory::Describe() const {
  return "moves=" + std::to_string(moves.size()) + (CanUndo() ? " can-undo" : "");
}

}  // namespace Gameplay
