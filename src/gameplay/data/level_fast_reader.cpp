#include "gameplay/data/level_fast_reader.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "gameplay/data/level_limits.h"

namespace Gameplay::Data {

namespace {

// Where in a level file the reader is.
enum class LevelPlace { Top, Root, Bounds, BoundsPosition, BoundsSize, Objects, Entry, EntryPosition, Tiles };

class LevelSaxReader {
 public:
  explicit LevelSaxReader(Level& level) : level(level) {}

  bool Complete() const { return rootSeen == 0x1f && BoundsProblem(level.MapBounds, level.TilemapData.size()).empty(); }

  // nlohmann's SAX interface.
  bool null() {
    if (Here() != LevelPlace::Tiles) return false;
    level.TilemapData.emplace_back();
    return true;
  }
  bool boolean(bool) { return false; }
  // Numbers go as doubles, as the careful reader reads them; past the limits both refuse them.
  bool number_integer(std::int64_t v) { return Number(static_cast<double>(v), true); }
  bool number_unsigned(std::uint64_t v) { return Number(static_cast<double>(v), true); }
  bool number_float(double v, const std::string&) { return Number(v, false); }
  bool string(std::string& v) {
    if (Here() == LevelPlace::Tiles) {
      level.TilemapData.push_back(std::move(v));
      return true;
    }
    if (Here() == LevelPlace::Entry && currentKey == "name" && !(entrySeen & 1)) {
      entrySeen |= 1;
      Objects().back().name = std::move(v);
      return true;
    }
    return false;
  }
  bool binary(nlohmann::ordered_json::binary_t&) { return false; }
  bool start_object(std::size_t) {
    switch (Here()) {
      case LevelPlace::Top:
        return Enter(LevelPlace::Root);
      case LevelPlace::Root:
        if (currentKey != "MapBounds" || !Mark(rootSeen, 2)) return false;
        return Enter(LevelPlace::Bounds);
      case LevelPlace::Objects:
        Objects().emplace_back();
        entrySeen = 0;
        return Enter(LevelPlace::Entry);
      default:
        return false;
    }
  }
  bool key(std::string& k) {
    currentKey = std::move(k);
    return true;
  }
  bool end_object() {
    LevelPlace here = Here();
    if (here == LevelPlace::Bounds && boundsSeen != 3) return false;
    if (here == LevelPlace::Entry && entrySeen != 3) return false;
    places.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    index = 0;
    switch (Here()) {
      case LevelPlace::Root:
        if (currentKey == "GhostData" && Mark(rootSeen, 4)) return EnterObjects(level.GhostData);
        if (currentKey == "ShapeData" && Mark(rootSeen, 8)) return EnterObjects(level.ShapeData);
        if (currentKey == "TilemapData" && Mark(rootSeen, 16)) return Enter(LevelPlace::Tiles);
        return false;
      case LevelPlace::Bounds:
        if (currentKey == "position" && Mark(boundsSeen, 1)) return Enter(LevelPlace::BoundsPosition);
        if (currentKey == "size" && Mark(boundsSeen, 2)) return Enter(LevelPlace::BoundsSize);
        return false;
      case LevelPlace::Entry:
        if (currentKey == "position" && Mark(entrySeen, 2)) return Enter(LevelPlace::EntryPosition);
        return false;
      default:
        return false;
    }
  }
  bool end_array() {
    LevelPlace here = Here();
    bool vector =
        here == LevelPlace::BoundsPosition || here == LevelPlace::BoundsSize || here == LevelPlace::EntryPosition;
    if (vector && index != 3) return false;
    places.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  LevelPlace Here() const { return places.empty() ? LevelPlace::Top : places.back(); }
  bool Enter(LevelPlace place) {
    places.push_back(place);
    return true;
  }
  bool EnterObjects(std::vector<LevelObject>& list) {
    objects = &list;
    return Enter(LevelPlace::Objects);
  }
  std::vector<LevelObject>& Objects() { return *objects; }
  static bool Mark(int& seen, int bit) {
    if (seen & bit) return false;  // a key twice
    seen |= bit;
    return true;
  }
  bool Number(double v, bool integer) {
    if (!WithinLimits(v)) return false;
    switch (Here()) {
      case LevelPlace::Root:
        if (currentKey != "ScaleFactor" || !Mark(rootSeen, 1)) return false;
        level.ScaleFactor = static_cast<float>(v);
        return true;
      case LevelPlace::BoundsPosition:
      case LevelPlace::BoundsSize: {
        if (!integer || index >= 3) return false;
        auto& out = Here() == LevelPlace::BoundsPosition ? level.MapBounds.position : level.MapBounds.size;
        out[index++] = static_cast<int>(v);
        return true;
      }
      case LevelPlace::EntryPosition:
        if (index >= 3) return false;
        Objects().back().position[index++] = static_cast<float>(v);
        return true;
      default:
        return false;
    }
  }

  Level& level;
  std::vector<LevelPlace> places;
  std::vector<LevelObject>* objects = nullptr;
  std::string currentKey;
  int index = 0;
  int rootSeen = 0, boundsSeen = 0, entrySeen = 0;
};

}  // namespace

bool ReadLevelFast(const std::string& text, Level& level) {
  LevelSaxReader reader(level);
  if (!nlohmann::ordered_json::sax_parse(text, &reader)) return false;
  return reader.Complete();
}

}  // namespace Gameplay::Data
