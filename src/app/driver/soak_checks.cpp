/*
 * Judges the running game after a frame and words the first broken rule as a sentence; an empty
 * string means that nothing was found. AfterFrame reads the log first, then the save file when the
 * scene has changed, then the board if there is one, then the progress in memory. Many rules
 * compare with earlier frames, so one object has to follow the whole run: what it remembers of a
 * board lasts for one scene, while the best stars and the furthest level outlive scene changes.
 */
#include "app/driver/soak_checks.h"

#include <fstream>
#include <sstream>

#include "gameplay/level_map.h"
#include "gameplay/pentomino_shape.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "progress/save_data.h"

namespace App {
using namespace Platform;
using Gameplay::LevelMap;
using Gameplay::PentominoShape;

namespace {
// Bounds both the distance from home and the difference in scale, so float rounding at the end of
// a flight passes: 0.0005 off is at rest, 0.002 off is a violation.
constexpr float RestTolerance = 1e-3f;

std::string CellText(Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

std::string PieceText(const PentominoShape& piece, int index) {
  return "piece " + std::to_string(index) + " \"" + piece.GetGameObject().Name() + "\"";
}

// A piece's name, scale and the cells under its markers right now, for a violation's account.
std::string Describe(const PentominoShape& piece, int index) {
  std::ostringstream text;
  text << PieceText(piece, index) << " at scale " << piece.GetTransform().LocalScale().x << " over";
  for (const Transform* marker : piece.Cells()) text << " " << CellText(piece.BoardCellOf(*marker));
  return text.str();
}
}  // namespace

SoakChecks::SoakChecks(Engine& engine, LogCapture& log) : engine(engine), log(log) {}

std::string SoakChecks::AfterFrame() {
  if (std::string problem = CheckLog(); !problem.empty()) return problem;
  // The scene is null before the first call, so that call also lands here. Reading the file only
  // on a change of scene keeps disk access out of the ordinary frame.
  if (&engine.ActiveScene() != scene) {
    StartScene();
    if (std::string problem = CheckSaveFile(); !problem.empty()) return problem;
  }
  if (const LevelMap* board = engine.FindObjectOfType<LevelMap>())
    if (std::string problem = CheckBoard(*board); !problem.empty()) return problem;
  return CheckProgress();
}

void SoakChecks::StartScene() {
  scene = &engine.ActiveScene();
  // An empty set is what tells CheckBoard to take a new snapshot, and the piece addresses in
  // settledIn mean nothing once their scene is gone.
  boardCells.clear();
  settledIn.clear();
}

std::string SoakChecks::CheckLog() {
  std::string problem;
  for (const LogEntry& entry : log.Entries()) {
    if (entry.level != LogLevel::Error) continue;
    problem = "an error was logged: \"" + entry.message + "\"";
    if (!entry.contextName.empty()) problem += " (object \"" + entry.contextName + "\")";
    break;
  }
  // Emptied whether or not an error was found, so an entry is judged once and the log does not
  // grow over a long run.
  log.Clear();
  return problem;
}

std::string SoakChecks::CheckBoard(const LevelMap& board) {
  if (boardCells.empty()) {
    for (const auto& [cell, state] : board.MapCells) boardCells.insert(cell);
  } else {
    // Equal sizes and every current cell found in the snapshot together mean the same set. Only
    // positions are compared, as the states change with every move.
    bool same = board.MapCells.size() == boardCells.size();
    for (auto it = board.MapCells.begin(); same && it != board.MapCells.end(); ++it) same = boardCells.count(it->first);
    if (!same)
      return "the board's cells changed during the level: " + std::to_string(boardCells.size()) + " cells became " +
             std::to_string(board.MapCells.size());
  }

  // Filled by CheckPiece with the cells under pieces at rest on the board; settling counts the
  // cells of pieces still flying to their place there.
  std::set<Vector2Int, Vector2IntLess> placed;
  std::size_t settling = 0;
  int held = 0;
  const auto& pieces = board.Shapes();
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    const PentominoShape& piece = *pieces[i];
    if (std::string problem = CheckPiece(board, piece, i, placed); !problem.empty()) return problem;
    if (piece.IsDragged()) ++held;
    if (piece.IsOnBoard() && piece.InTransition() && !piece.IsDragged()) settling += piece.Cells().size();
  }
  if (held > 1) return std::to_string(held) + " pieces are held at once by one finger";

  std::size_t occupied = 0;
  std::string stray;
  for (const auto& [cell, state] : board.MapCells) {
    if (state != LevelMap::CellState::Occupied) continue;
    ++occupied;
    if (stray.empty() && !placed.count(cell)) stray = CellText(cell);
  }
  // CheckPiece adds nothing to placed once the level is won, so the count below could not match; a
  // won board is held only to having no vacant cell.
  if (board.IsWon()) {
    if (occupied != board.MapCells.size())
      return "the level counts as won with " + std::to_string(board.MapCells.size() - occupied) + " cells vacant";
    return {};
  }
  // A settling piece already has its cells marked in the map, though its markers are not over them
  // yet. With one five-cell piece at rest and another landing, 10 occupied must equal 5 placed
  // plus 5 settling.
  if (occupied != placed.size() + settling) {
    std::string detail = stray.empty() ? "" : ", the first with no piece resting on it at " + stray;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
      if (pieces[i]->IsOnBoard() && pieces[i]->InTransition()) detail += "; settling: " + Describe(*pieces[i], i);
    return "the cell map has " + std::to_string(occupied) + " occupied cells but the pieces on the board cover " +
           std::to_string(placed.size()) + " (and " + std::to_string(settling) + " settling)" + detail;
  }
  // The win is expected only after the last piece has landed and none is held. An empty map is
  // left out because its 0 occupied cells would equal its size.
  if (occupied == board.MapCells.size() && !board.MapCells.empty() && settling == 0 && held == 0)
    return "every cell of the board is filled but the level is not won";
  return {};
}

// Works from the broadest situation to the narrowest: hidden, held, flying, on the board, in the
// tray. Each returns before the next, so the tray test at the end sees only visible pieces at
// rest.
std::string SoakChecks::CheckPiece(const LevelMap& board, const PentominoShape& piece, int index,
                                   std::set<Vector2Int, Vector2IntLess>& placed) {
  const GameObject& object = piece.GetGameObject();
  if (!object.ActiveInHierarchy()) {
    // Forgotten while hidden, so a piece shown again is inserted anew and its home is compared
    // only from the following frame on.
    settledIn.erase(&piece);
    if (piece.IsOnBoard() || piece.IsDragged())
      return PieceText(piece, index) + " is hidden but " + (piece.IsDragged() ? "held" : "on the board");
    return {};
  }
  if (piece.IsDragged() && piece.InTransition()) return PieceText(piece, index) + " is held and flying at once";
  if (piece.IsDragged() && !engine.Pointer().AnyPointerDown())
    return PieceText(piece, index) + " is still held after the finger was lifted";
  // Its Start, which takes its home, runs on the frame after it was shown.
  bool homeKnown = !settledIn.insert(&piece).second;
  // The won board leaves with its pieces on it: their positions are the exit's.
  if (board.IsWon() || piece.IsDragged() || piece.InTransition()) return {};

  if (piece.IsOnBoard()) {
    for (const Transform* marker : piece.Cells()) {
      Vector2Int cell = piece.BoardCellOf(*marker);
      auto it = board.MapCells.find(cell);
      if (it == board.MapCells.end())
        return PieceText(piece, index) + " lies on the board with a cell off it at " + CellText(cell);
      if (it->second != LevelMap::CellState::Occupied)
        return PieceText(piece, index) + " lies on the board over the vacant cell " + CellText(cell);
      // The map says that a cell is occupied but not by which piece, so an overlap shows up here,
      // when the insert finds the cell taken.
      if (!placed.insert(cell).second)
        return PieceText(piece, index) + " lies on cell " + CellText(cell) + " with another piece";
    }
    return {};
  }
  if (!homeKnown) return {};
  Vector3 at = object.GetTransform().Position();
  Vector2 home = piece.BasePosition();
  // Measured in x and y only; depth does not count as being away from home.
  float away = glm::distance(Vector2(at), home);
  float grown = glm::distance(object.GetTransform().LocalScale(), piece.BaseScale());
  if (away > RestTolerance || grown > RestTolerance) {
    std::ostringstream text;
    text << PieceText(piece, index) << " rests in the tray away from its place: at (" << at.x << ", " << at.y
         << ") scale " << object.GetTransform().LocalScale().x << ", home (" << home.x << ", " << home.y << ") scale "
         << piece.BaseScale().x;
    return text.str();
  }
  return {};
}

std::string SoakChecks::CheckProgress() {
  const Misc::SaveData& save = Misc::SaveData::Instance();
  for (const auto& [name, stars] : save.LevelStars()) {
    // An existing entry is left as it is by emplace, so best still holds the earlier stars. After
    // 2, a saved 3 raises it to 3, and a later 2 is reported.
    auto [best, added] = bestStars.emplace(name, stars);
    if (added) continue;
    if (stars < best->second)
      return "the saved stars of " + name + " went down from " + std::to_string(best->second) + " to " +
             std::to_string(stars);
    best->second = stars;
  }
  // Every saved name is in bestStars, so fewer saved rows means one was dropped.
  if (save.LevelStars().size() < bestStars.size()) return "a level's saved stars were dropped from the progress";
  if (save.CurrentLevelIndex() < furthestLevel)
    return "the furthest level won went back from index " + std::to_string(furthestLevel) + " to " +
           std::to_string(save.CurrentLevelIndex());
  furthestLevel = save.CurrentLevelIndex();
  return {};
}

// Read on its own, not through the game's reader, so the file itself is judged.
std::string SoakChecks::CheckSaveFile() {
  std::filesystem::path path = engine.DataDir() / "saves.json";
  std::error_code ec;
  // With the error code overload a failed query does not throw; it counts as a missing file.
  if (!std::filesystem::exists(path, ec)) {
    // A missing file is fine until one has been read with an index of at least 0 or with any
    // stars.
    if (furthestOnDisk >= 0 || !bestStarsOnDisk.empty()) return path.string() + " is gone";
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  const auto parsed = Platform::JsonText::Parse(text.str(), problem);
  if (!parsed || !parsed->IsObject()) return path.string() + " is not a JSON object";
  const Platform::Json& json = *parsed;
  const auto index = json.Find("currentLevelIndex");
  const auto rows = json.Find("levelStarsData");
  if (!index || !index->IsInteger()) return path.string() + " has no whole currentLevelIndex";
  if (!rows || !rows->IsArray()) return path.string() + " has no levelStarsData list";
  long long furthest = index->Get<long long>();
  if (furthest < furthestOnDisk)
    return path.string() + ": currentLevelIndex went back from " + std::to_string(furthestOnDisk) + " to " +
           std::to_string(furthest);
  furthestOnDisk = furthest;
  std::map<std::string, int> seen;
  for (const auto& row : *rows) {
    if (!row.IsObject() || !row.contains("levelName") || !row["levelName"].IsString() || !row.contains("stars") ||
        !row["stars"].IsInteger())
      return path.string() + " has a levelStarsData row without a name and whole stars: " + row.Dump();
    // If a name has several rows, the last one counts.
    seen[row["levelName"].Get<std::string>()] = row["stars"].Get<int>();
  }
  // Walks the remembered names rather than the file's, so levels new to the file pass.
  for (const auto& [name, best] : bestStarsOnDisk) {
    auto it = seen.find(name);
    if (it == seen.end()) return path.string() + " lost the stars of " + name;
    if (it->second < best)
      return path.string() + ": the stars of " + name + " went down from " + std::to_string(best) + " to " +
             std::to_string(it->second);
  }
  // Replacing the whole map loses nothing, since each remembered name was just found with at least
  // as many stars.
  bestStarsOnDisk = std::move(seen);
  return {};
}

}  // namespace App
