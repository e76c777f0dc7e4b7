#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/bounds.h"
#include "platform/math.h"
#include "platform/resources.h"

namespace Gameplay::Data {

struct LevelRules;

// One object of a level: a template's name and its local position in its group.
struct LevelObject {
  std::string name;
  Platform::Vector3 position{0};
};

// A puzzle: the tray's pieces, the ghosts of their solution places and the board's tiles.
// Known to its shared owners, so that one holding a plain pointer to it can share it too.
class Level : public std::enable_shared_from_this<Level> {
 public:
  float ScaleFactor = 0;
  Platform::BoundsInt MapBounds;
  std::vector<LevelObject> GhostData;
  std::vector<LevelObject> ShapeData;
  std::vector<std::string> TilemapData;  // a tile name per cell of MapBounds; "" for none

  // The asset's name (its file's stem): the key of its stars in the save file.
  std::string Name;
  std::string SourcePath;
  // Why the level cannot be played (its file could not be read or breaks a rule); empty when it
  // can. Such a level keeps its place in the list, so no other level's index changes.
  std::string Problem;
  bool Playable() const { return Problem.empty(); }
  // Problem without the file it names ("Level file <path>: " before it).
  std::string ProblemDetail() const;

  // Reads and checks the whole record of a level the list took from the levels' summary (the
  // other fields are empty until then); at once for any other. False, with Problem set and
  // logged as at the list's loading, when the level cannot be played.
  bool ReadRecord();

  // Every level of the "Levels" folder in file-name order, loaded on the first read.
  static const std::vector<std::shared_ptr<Level>>& Levels();
  static std::shared_ptr<Level> SelectedLevel;

  int Index() const;
  // The first playable level after the index `after` (any int, -1 for the first level), or -1.
  static int NextPlayable(int after);
  // The last playable level, or -1 when none is.
  static int LastPlayable();
  int CellCount() const;
  // The cell that entry i of TilemapData belongs to: x fastest, then y, then z.
  Platform::Vector3Int CellOfEntry(int i) const;

  // Parses a level file; null, with an error naming the file and the problem, for bad data.
  static std::shared_ptr<Level> FromAsset(const Platform::TextAsset& asset);
  static std::shared_ptr<Level> Parse(const std::string& name, const std::string& text, const std::string& source,
                                      std::string* error);
  // Parse without the fast reader: the JSON tree, every field checked. Parse gives the same level
  // for any text that both accept.
  static std::shared_ptr<Level> ParseCarefully(const std::string& name, const std::string& text,
                                               const std::string& source, std::string* error);
  std::string ToJson() const;

  // The rules each level of the folder is checked with when the list loads (the game's content
  // sets them); without them only the file's own consistency is checked.
  static void SetRules(std::shared_ptr<const LevelRules> rules);

  // Forgets the loaded list so the next read loads again (tests and the level tools only).
  static void UnloadLevels();
  // Uses this list instead of the folder (tests and benchmarks).
  static void SetLevelsForTests(std::vector<std::shared_ptr<Level>> levels);

  // The file beside the levels' folder that summarises them (Data::LevelSummary), if any.
  static constexpr const char* SummaryFile = "Levels.json.summary";

 private:
  bool recordPending = false;  // only the summary's name and problem are in yet
  friend class LevelList;
};

using LevelPtr = std::shared_ptr<Level>;

}  // namespace Gameplay::Data
