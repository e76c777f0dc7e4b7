#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/bounds.h"
#include "platform/math.h"
#include "platform/resources.h"

namespace Gameplay::Data {

// One object of a level: a template's name and its local position in its group.
struct LevelObject {
  std::string name;
  Platform::Vector3 position{0};
};

// A puzzle: the tray's pieces, the ghosts of their solution places and the board's tiles.
class Level {
 public:
  float ScaleFactor = 0;
  Platform::BoundsInt MapBounds;
  std::vector<LevelObject> GhostData;
  std::vector<LevelObject> ShapeData;
  std::vector<std::string> TilemapData;  // a tile name per cell of MapBounds; "" for none

  // The asset's name (its file's stem): the key of its stars in the save file.
  std::string Name;
  std::string SourcePath;

  // Every level of the "Levels" folder in file-name order, loaded on the first read.
  static const std::vector<std::shared_ptr<Level>>& Levels();
  static std::shared_ptr<Level> SelectedLevel;

  int Index() const;
  int CellCount() const;
  // The cell that entry i of TilemapData belongs to: x fastest, then y, then z.
  Platform::Vector3Int CellOfEntry(int i) const;

  // Parses a level file; null, with an error naming the file and the problem, for bad data.
  static std::shared_ptr<Level> FromAsset(const Platform::TextAsset& asset);
  static std::shared_ptr<Level> Parse(const std::string& name, const std::string& text, const std::string& source,
                                      std::string* error);
  // The careful reader alone, through the JSON tree (Parse tries ReadLevelFast first); the
  // fuzzer holds the two to the same answer.
  static std::shared_ptr<Level> ParseCarefully(const std::string& name, const std::string& text,
                                               const std::string& source, std::string* error);
  std::string ToJson() const;

  // Forgets the loaded list so the next read loads again (tests and the level tools only).
  static void UnloadLevels();
  // Uses this list instead of the folder (tests and benchmarks).
  static void SetLevelsForTests(std::vector<std::shared_ptr<Level>> levels);
};

using LevelPtr = std::shared_ptr<Level>;

}  // namespace Gameplay::Data
