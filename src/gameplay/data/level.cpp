/*
 * Loads, checks, parses and writes levels, and keeps the one shared list of them. Levels() fills
 * that list on the first read, from the summary when it can be used and otherwise by reading each
 * file with ReadListed. A level taken from the summary holds little more than its name and path
 * until ReadRecord fetches the rest through the same ReadListed. A level that fails is not
 * dropped: it stays in the list with Problem set, which is what Playable() tests.
 */
#include "gameplay/data/level.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "gameplay/data/level_checker.h"
#include "gameplay/data/level_fast_reader.h"
#include "gameplay/data/level_limits.h"
#include "gameplay/data/level_summary.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/number_text.h"

namespace Gameplay::Data {
namespace {
using json = Platform::Json;

// A static inside a function is built on first use, so code that runs during static initialisation
// can reach the list, the flag and the rules below in any order.
std::vector<std::shared_ptr<Level>>& LoadedLevels() {
  static std::vector<std::shared_ptr<Level>> levels;
  return levels;
}
bool& LevelsLoaded() {
  static bool loaded = false;
  return loaded;
}
std::shared_ptr<const LevelRules>& Rules() {
  static std::shared_ptr<const LevelRules> rules;
  return rules;
}

// Floats written as the shortest decimal that reads back as the same float (0.7, not
// 0.699999988), so a level written and read again is the same level.
double Tidy(float v) {
  std::string text;
  // Nine significant digits are enough to tell any two floats apart, so the loop need not go
  // further. For 0.7f the first try, "0.7", already reads back as the same float.
  for (int digits = 1; digits <= 9; ++digits) {
    text = Platform::NumberText::General(static_cast<double>(v), digits);
    if (std::strtof(text.c_str(), nullptr) == v) break;
  }
  return std::strtod(text.c_str(), nullptr);
}

// A number within the limits both readers keep to, so no conversion can overflow.
bool ReadCoordinate(const json& value, double& out) {
  if (!value.IsNumber()) return false;
  out = value.Get<double>();
  return WithinLimits(out);
}

bool ReadVector3(const json& value, Platform::Vector3& out) {
  if (!value.IsArray() || value.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    double v = 0;
    if (!ReadCoordinate(value[static_cast<std::size_t>(i)], v)) return false;
    out[i] = static_cast<float>(v);
  }
  return true;
}

bool ReadVector3Int(const json& value, Platform::Vector3Int& out) {
  if (!value.IsArray() || value.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    const json& item = value[static_cast<std::size_t>(i)];
    double v = 0;
    // The limits are checked before the cast below, so the value always fits an int.
    if (!item.IsInteger() || !ReadCoordinate(item, v)) return false;
    out[i] = static_cast<int>(v);
  }
  return true;
}

bool ReadObjects(const json& root, const char* key, std::vector<LevelObject>& out, std::string& problem) {
  if (!root.contains(key) || !root[key].IsArray()) {
    problem = std::string("\"") + key + "\" is missing or not a list";
    return false;
  }
  int i = 0;
  // Entries read before a bad one stay in out; ParseCarefully drops the whole level on false, so
  // they are not seen.
  for (const auto& item : root[key]) {
    LevelObject object;
    if (!item.IsObject() || !item.contains("name") || !item["name"].IsString() || !item.contains("position") ||
        !ReadVector3(item["position"], object.position)) {
      problem = std::string("\"") + key + "\" entry " + std::to_string(i) +
                " needs a \"name\" and a \"position\" of 3 numbers within 2^20";
      return false;
    }
    object.name = item["name"].Get<std::string>();
    out.push_back(std::move(object));
    ++i;
  }
  return true;
}
// ProblemDetail strips exactly this text again, and ParseCarefully builds the same words for its
// errors. Change them together.
std::string Told(const std::filesystem::path& file) { return "Level file " + file.string() + ": "; }

void MarkUnplayable(Level& level, std::string problem) {
  level.Problem = std::move(problem);
  Platform::Log::Error(level.Problem + "; the level cannot be played");
}

// A listed file read and checked against the rules; a level that cannot be played says why.
std::shared_ptr<Level> ReadListed(const Platform::Resources& resources, const std::filesystem::path& file) {
  const std::string name = file.stem().string();
  std::string problem;
  std::shared_ptr<Level> level;
  // Parse puts the file in front of its own errors, while a failed ReadText gets that prefix here,
  // so either way the message names the file once.
  if (auto text = resources.ReadText(file, &problem))
    level = Level::Parse(name, *text, file.string(), &problem);
  else
    problem.insert(0, Told(file));
  if (level && Rules()) {
    // The broken rules are joined into one message: the first gets the file prefix and later ones
    // follow after "; ". A level that breaks a rule keeps its parsed data but is marked unplayable
    // below.
    for (const LevelCheckProblem& broken : CheckLevel(*level, *Rules()))
      problem.append(problem.empty() ? Told(file) : "; ")
          .append("rule \"")
          .append(broken.rule)
          .append("\": ")
          .append(broken.detail);
  }
  if (!problem.empty()) {
    // A file that gave no level still gets an empty one, so the result is never null and callers
    // need not test for it.
    if (!level) level = std::make_shared<Level>();
    level->Name = name;
    level->SourcePath = file.string();
    MarkUnplayable(*level, problem);
  }
  return level;
}

// One slot per level file: a level that cannot be played keeps its place, marked with why.
std::vector<std::shared_ptr<Level>> LoadFolder(const Platform::Resources& resources) {
  std::vector<std::shared_ptr<Level>> levels;
  for (const auto& file : resources.ListFiles("Levels", ".json")) levels.push_back(ReadListed(resources, file));
  return levels;
}
}  // namespace

// The list as the summary beside the levels gives it, when there is one made from the files at
// hand; every level's record is read when it is opened.
class LevelList {
 public:
  static std::optional<std::vector<std::shared_ptr<Level>>> FromSummary(const Platform::Resources& resources) {
    auto file = resources.FindFile(Level::SummaryFile);
    if (!file) return std::nullopt;
    std::string error;
    auto text = resources.ReadText(*file, &error);
    std::optional<LevelSummary> summary;
    // Whichever step fails leaves its reason in error, and that alone decides below whether the
    // summary is used. ReadText and Parse must fill it whenever they return nothing, as summary is
    // dereferenced after that test.
    if (text) summary = LevelSummary::Parse(*text, file->string(), error);
    // Sealed files cannot have changed since the build made the summary from them.
    if (summary && !resources.Sealed() && !summary->Matches(resources, error))
      error = "Level summary " + file->string() + " left aside: " + error;
    else if (summary)
      error.clear();
    if (!error.empty()) {
      Platform::Log::Warning(error + "; every level is read now");
      return std::nullopt;
    }
    std::vector<std::shared_ptr<Level>> levels;
    // The paths a listing of the folder gives, joined as text: a path object per level is slow.
    const std::string folder = (resources.Root() / "Levels").string() + "/";
    for (const LevelSummary::Entry& entry : summary->entries) {
      auto level = std::make_shared<Level>();
      level->Name = entry.name;
      level->SourcePath = folder + entry.name + ".json";
      // A sound entry counts as playable until its record is read; ReadRecord may still find a
      // problem and mark it then.
      if (entry.problem.empty())
        level->recordPending = true;
      else
        MarkUnplayable(*level, Told(level->SourcePath) + entry.problem);
      levels.push_back(std::move(level));
    }
    return levels;
  }

  static bool ReadRecord(Level& level) {
    if (!level.recordPending) return level.Playable();
    // Cleared before reading, so the file is tried only once. After a failure, later calls return
    // false from the line above because Problem is set.
    level.recordPending = false;
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) {
      MarkUnplayable(level, Told(level.SourcePath) + "no engine to read it with");
      return false;
    }
    auto read = ReadListed(engine->GetResources(), level.SourcePath);
    if (!read->Playable()) {
      level.Problem = read->Problem;  // logged as it was found
      return false;
    }
    // The fields are copied into the existing object rather than replacing it, so every pointer to
    // this level sees the record. Name and SourcePath are already right, and the lists can be
    // moved because read is dropped here.
    level.ScaleFactor = read->ScaleFactor;
    level.MapBounds = read->MapBounds;
    level.GhostData = std::move(read->GhostData);
    level.ShapeData = std::move(read->ShapeData);
    level.TilemapData = std::move(read->TilemapData);
    return true;
  }
};

std::shared_ptr<Level> Level::SelectedLevel;

const std::vector<std::shared_ptr<Level>>& Level::Levels() {
  if (!LevelsLoaded()) {
    // Set before loading and whatever comes of it: without an engine the list stays empty, and
    // later calls do not try again until UnloadLevels clears the flag.
    LevelsLoaded() = true;
    if (Platform::Engine* engine = Platform::Engine::Current()) {
      const Platform::Resources& resources = engine->GetResources();
      auto summed = LevelList::FromSummary(resources);
      LoadedLevels() = summed ? std::move(*summed) : LoadFolder(resources);
    }
  }
  return LoadedLevels();
}

bool Level::ReadRecord() { return LevelList::ReadRecord(*this); }

std::string Level::ProblemDetail() const {
  // Searching back from position 0 can match only at the start, so this is a "starts with" test. A
  // Problem without the prefix is returned whole.
  const std::string told = Told(SourcePath);
  return Problem.rfind(told, 0) == 0 ? Problem.substr(told.size()) : Problem;
}

// Set the rules before the first read of Levels(). Levels already read are not checked again,
// though a record still pending is checked with the rules in force when it is opened.
void Level::SetRules(std::shared_ptr<const LevelRules> rules) { Rules() = std::move(rules); }

int Level::NextPlayable(int after) {
  const auto& levels = Levels();
  // An index below -1 starts at the first level too: -5 gives max(0, -4) = 0.
  for (long i = std::max(0L, static_cast<long>(after) + 1); i < static_cast<long>(levels.size()); ++i)
    if (levels[static_cast<std::size_t>(i)]->Playable()) return static_cast<int>(i);
  return -1;
}

int Level::LastPlayable() {
  const auto& levels = Levels();
  // The test comes before the decrement, so the body sees size - 1 down to 0 and an empty list is
  // never entered, although i is unsigned.
  for (std::size_t i = levels.size(); i-- > 0;)
    if (levels[i]->Playable()) return static_cast<int>(i);
  return -1;
}

// Levels that others share, SelectedLevel among them, live on, but Index() then gives -1 for them,
// since the list is loaded anew with other objects.
void Level::UnloadLevels() {
  LoadedLevels().clear();
  LevelsLoaded() = false;
}

void Level::SetLevelsForTests(std::vector<std::shared_ptr<Level>> levels) {
  LoadedLevels() = std::move(levels);
  LevelsLoaded() = true;
}

// Compares addresses, not names, so a level parsed on its own has no index even when the list
// holds one of the same name. The call may load the list.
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
  // A box past the limits is refused by the readers; one made in code must not overflow here.
  if (s.x <= 0 || s.y <= 0 || static_cast<std::int64_t>(s.x) * s.y > MaxCells || !WithinLimits(p.x) ||
      !WithinLimits(p.y) || !WithinLimits(p.z) || i < 0 || i > MaxCells)
    return p;
  // With position (-2, -1, 0) and size 4 by 3 by 1, entry 7 gives x = -2 + 3 = 1, y = -1 + 1 = 0
  // and z = 0.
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
  // The fast reader fills a fresh level, so whatever it left behind on a refusal is thrown away
  // and the careful parser starts again from the text. Only that second pass writes error.
  if (auto quick = std::make_shared<Level>(); ReadLevelFast(text, *quick)) {
    quick->Name = name;
    quick->SourcePath = source;
    return quick;
  }
  return ParseCarefully(name, text, source, error);
}

std::shared_ptr<Level> Level::ParseCarefully(const std::string& name, const std::string& text,
                                             const std::string& source, std::string* error) {
  // Returns null so that each check below can end with "return fail(...)"; error may be null when
  // the caller does not want the reason.
  auto fail = [&](const std::string& problem) -> std::shared_ptr<Level> {
    if (error) *error = "Level file " + source + ": " + problem;
    return nullptr;
  };
  std::string problem;
  auto parsed = Platform::JsonText::Parse(text, problem);
  if (!parsed) return fail(problem);
  const json& root = *parsed;
  if (!root.IsObject()) return fail("not a JSON object");

  auto level = std::make_shared<Level>();
  level->Name = name;
  level->SourcePath = source;
  double scale = 0;
  if (!root.contains("ScaleFactor") || !ReadCoordinate(root["ScaleFactor"], scale))
    return fail("\"ScaleFactor\" must be a number within 2^20");
  level->ScaleFactor = static_cast<float>(scale);

  // A missing key becomes a null value, which the object test below refuses with the same message
  // as a malformed one.
  const json& bounds = root.contains("MapBounds") ? root["MapBounds"] : json();
  if (!bounds.IsObject() || !ReadVector3Int(bounds["position"], level->MapBounds.position) ||
      !ReadVector3Int(bounds["size"], level->MapBounds.size))
    return fail("\"MapBounds\" needs a \"position\" and a \"size\" of 3 integers within 2^20 each");

  if (!ReadObjects(root, "GhostData", level->GhostData, problem) ||
      !ReadObjects(root, "ShapeData", level->ShapeData, problem))
    return fail(problem);

  if (!root.contains("TilemapData") || !root["TilemapData"].IsArray())
    return fail("\"TilemapData\" is missing or not a list");
  for (const auto& tile : root["TilemapData"]) {
    // Null becomes an empty name so that each entry keeps its index, from which CellOfEntry works
    // out its cell. ToJson turns empty names back into null.
    if (tile.IsNull())
      level->TilemapData.emplace_back();
    else if (tile.IsString())
      level->TilemapData.push_back(tile.Get<std::string>());
    else
      return fail("\"TilemapData\" entries must be tile names or null");
  }
  // Checked last, since it needs the number of tiles as well as the box.
  if (std::string wrong = BoundsProblem(level->MapBounds, level->TilemapData.size()); !wrong.empty())
    return fail(wrong);
  return level;
}

// Writes only the fields the parsers read. Name, SourcePath and Problem are left out, as they come
// from the file's place and its checking.
std::string Level::ToJson() const {
  auto objects = [](const std::vector<LevelObject>& list) {
    Platform::Json out = Platform::Json::Array();
    for (const auto& o : list)
      out.push_back(Platform::Json::Object(
          {{"name", o.name},
           {"position", Platform::Json::Array({Tidy(o.position.x), Tidy(o.position.y), Tidy(o.position.z)})}}));
    return out;
  };
  Platform::Json tiles = Platform::Json::Array();
  for (const auto& t : TilemapData) tiles.push_back(t.empty() ? Platform::Json() : Platform::Json(t));
  Platform::Json root = Platform::Json::Object();
  root["ScaleFactor"] = Tidy(ScaleFactor);
  root["MapBounds"] = Platform::Json::Object(
      {{"position", Platform::Json::Array({MapBounds.position.x, MapBounds.position.y, MapBounds.position.z})},
       {"size", Platform::Json::Array({MapBounds.size.x, MapBounds.size.y, MapBounds.size.z})}});
  root["GhostData"] = objects(GhostData);
  root["ShapeData"] = objects(ShapeData);
  root["TilemapData"] = tiles;
  return root.Dump(2) + "\n";
}

}  // namespace Gameplay::Data
