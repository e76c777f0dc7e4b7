/*
 * Compares the board's pieces with what was last reported and prints a line when something
 * changed. On release a piece's name moves from held to landing, where it stays until the piece
 * has come to rest or is no longer on the board's list.
 */
#include "app/window/piece_report.h"

#include "gameplay/level_map.h"
#include "gameplay/pentomino_shape.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace App {
using Gameplay::PentominoShape;

namespace {
// World units: far below a cell, so a piece reported still lands where it is drawn.
constexpr float StillDistance = 0.01f;

const PentominoShape* Find(const Gameplay::LevelMap& board, const std::string& name) {
  for (const PentominoShape* shape : board.Shapes())
    if (shape->GetGameObject().Name() == name) return shape;
  return nullptr;
}
}  // namespace

void PieceReport::AfterFrame(const Platform::Engine& engine, Platform::Vector2Int pointer) {
  const auto* board = engine.FindObjectOfType<Gameplay::LevelMap>();
  if (!board) return;
  const PentominoShape* dragged = nullptr;
  for (const PentominoShape* shape : board->Shapes())
    if (shape->IsDragged()) dragged = shape;

  if (dragged) {
    const std::string& name = dragged->GetGameObject().Name();
    if (name != held) {
      held = name;
      // Forgetting the old place lets a newly taken piece be reported still even if the pointer
      // has not moved since.
      stillAt.reset();
      out << "held piece=\"" << name << "\"\n";
    }
    Platform::Vector2 at(dragged->GetTransform().Position());
    // Remembering the pointer gives one line per resting place instead of one every frame.
    if (glm::distance(at, dragged->TargetPosition()) < StillDistance && stillAt != pointer) {
      stillAt = pointer;
      out << "still piece=\"" << name << "\" at=" << pointer.x << "," << pointer.y << "\n";
    }
  } else if (!held.empty()) {
    landing = held;
    held.clear();
  }

  // A piece taken again while landing has its name in both fields, so its drop is reported after
  // the next release.
  if (!landing.empty() && landing != held) {
    const PentominoShape* shape = Find(*board, landing);
    if (!shape) {
      landing.clear();
    } else if (!shape->InTransition()) {
      out << "dropped piece=\"" << landing << "\" " << (shape->IsOnBoard() ? "on-board" : "in-tray") << "\n";
      landing.clear();
    }
  }
  out.Flush();
}

}  // namespace App
