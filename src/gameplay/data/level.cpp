#include "gameplay/data/level.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "gameplay/data/level_fast_reader.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace Gameplay::Data {
namespace {
using nlohmann::json;

std::vector<std::shared_ptr<Level>>& LoadedLevels() {
  static std::vector<std::shared_ptr<Level>> levels;
  return levels;
}
bool& LevelsLoaded() {
  static bool loaded = false;
  return loaded;
}

// Floats written as the short decimals an author would type (0.7, not 0.699999988).
double Tidy(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }

bool ReadVector3(const json& value, Platform::Vector3& out) {
  if (!value.is_array() || value.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

bool ReadVector3Int(const json& value, Platform::Vector3Int& out) {
  if (!value.is_array() || value.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!value[i].is_number_integer()) return false;
    out[i] = value[i].get<int>();
  }
  return true;
}

bool ReadObjects(const json& root, const char* key, std::vector<LevelObject>& out, std::string& problem) {
  if (!root.contains(key) || !root[key].is_array()) {
    problem = std::string("\"") + key + "\" is missing or not a list";
    return false;
  }
  int i = 0;
  for (const auto& item : root[key]) {
    LevelObject object;
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("position") ||
        !ReadVector3(item["position"], object.position)) {
      problem =
          std::string("\"") + key + "\" entry " + std::to_string(i) + " needs a \"name\" and a 3-number \"position\"";
      return false;
    }
    object.name = item["name"].get<std::string>();
    out.push_back(std::move(object));
    ++i;
  }
  return true;
}
}  // namespace

std::shared_ptr<Level> Level::SelectedLevel;

const std::vector<std::shared_ptr<Level>>& Level::Levels() {
  if (!LevelsLoaded()) {
    LevelsLoaded() = true;
    if (Platform::Engine* engine = Platform::Engine::Current())
      LoadedLevels() = engine->GetResources().LoadAll<Level>("Levels");
  }
  return LoadedLevels();
}

void Level::UnloadLevels() {
  LoadedLevels().clear();
  LevelsLoaded() = false;
}

void Level::SetLevelsForTests(std::vector<std::shared_ptr<Level>> levels) {
  LoadedLevels() = std::move(levels);
  LevelsLoaded() = true;
}

int Level::Index() const {
  const auto& levels = Levels();
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i].get() == this) return static_cast<int>(i);
  return -1;
}

int Level::CellCount() const {
  int count = 0;
  for (const auto& tile : TilemapData) count += tile.empty() ? 0 : 1;
  return count;
}

Platform::Vector3Int Level::CellOfEntry(int i) const {
  const auto& p = MapBounds.position;
  const auto& s = MapBounds.size;
  if (s.x <= 0 || s.y <= 0) return p;
  return {p.x + i % s.x, p.y + (i / s.x) % s.y, p.z + i / (s.x * s.y)};
}

std::shared_ptr<Level> Level::FromAsset(const Platform::TextAsset& asset) {
  std::string error;
  auto level = Parse(asset.name, asset.text, asset.path.string(), &error);
  if (!level) Platform::Log::Error(error);
  return level;
}

std::shared_ptr<Level> Level::Parse(const std::string& name, const std::string& text, const std::string& source,
                                    std::string* error) {
  if (auto quick = std::make_shared<Level>(); ReadLevelFast(text, *quick)) {
    quick->Name = name;
    quick->SourcePath = source;
    return quick;
  }
  return ParseCarefully(name, text, source, error);
}

std::shared_ptr<Level> Level::ParseCarefully(const std::string& name, const std::string& text,
                                             const std::string& source, std::string* error) {
  auto fail = [&](const std::string& problem) -> std::shared_ptr<Level> {
    if (error) *error = "Level file " + source + ": " + problem;
    return nullptr;
  };
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) return fail("not valid JSON");
  if (!root.is_object()) return fail("not a JSON object");

  auto level = std::make_shared<Level>();
  level->Name = name;
  level->SourcePath = source;
  if (!root.contains("ScaleFactor") || !root["ScaleFactor"].is_number())
    return fail("\"ScaleFactor\" must be a number");
  level->ScaleFactor = root["ScaleFactor"].get<float>();

  const json& bounds = root.contains("MapBounds") ? root["MapBounds"] : json();
  if (!bounds.is_object() || !ReadVector3Int(bounds.value("position", json()), level->MapBounds.position) ||
      !ReadVector3Int(bounds.value("size", json()), level->MapBounds.size))
    return fail("\"MapBounds\" needs a \"position\" and a \"size\" of 3 integers each");
  const auto& size = level->MapBounds.size;
  if (size.x < 0 || size.y < 0 || size.z < 0) return fail("\"MapBounds\" size must not be negative");

  std::string problem;
  if (!ReadObjects(root, "GhostData", level->GhostData, problem) ||
      !ReadObjects(root, "ShapeData", level->ShapeData, problem))
    return fail(problem);

  if (!root.contains("TilemapData") || !root["TilemapData"].is_array())
    return fail("\"TilemapData\" is missing or not a list");
  for (const auto& tile : root["TilemapData"]) {
    if (tile.is_null())
      level->TilemapData.emplace_back();
    else if (tile.is_string())
      level->TilemapData.push_back(tile.get<std::string>());
    else
      return fail("\"TilemapData\" entries must be tile names or null");
  }
  long expected = static_cast<long>(size.x) * size.y * size.z;
  if (static_cast<long>(level->TilemapData.size()) != expected)
    return fail("\"TilemapData\" has " + std::to_string(level->TilemapData.size()) +
                " entries but \"MapBounds\" covers " + std::to_string(expected) + " cells");
  return level;
}

std::string Level::ToJson() const {
  auto objects = [](const std::vector<LevelObject>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& o : list)
      out.push_back({{"name", o.name}, {"position", {Tidy(o.position.x), Tidy(o.position.y), Tidy(o.position.z)}}});
    return out;
  };
  nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
  for (const auto& t : TilemapData) tiles.push_back(t.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(t));
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  root["ScaleFactor"] = Tidy(ScaleFactor);
  root["MapBounds"] = {{"position", {MapBounds.position.x, MapBounds.position.y, MapBounds.position.z}},
                       {"size", {MapBounds.size.x, MapBounds.size.y, MapBounds.size.z}}};
  root["GhostData"] = objects(GhostData);
  root["ShapeData"] = objects(ShapeData);
  root["TilemapData"] = tiles;
  return root.dump(2) + "\n";
}

}  // namespace Gameplay::Data
