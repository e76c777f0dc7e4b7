/*
 * Turns a stream of JSON events straight into a Level, with no tree in between. A stack of places
 * records which object or array is open, and a value is taken only where that place and the latest
 * key allow it; any other event is refused by returning false. Bit masks note the keys already
 * met, so a repeated key is refused at once and a missing one when its object closes or, for the
 * root, in the final check.
 */
#include "gameplay/data/level_fast_reader.h"

#include <cstdint>
#include <vector>

#include "gameplay/data/level_limits.h"
#include "platform/json_reader.h"
#include "platform/json_text.h"

namespace Gameplay::Data {

namespace {

// Where in a level file the reader is.
enum class LevelPlace { Top, Root, Bounds, BoundsPosition, BoundsSize, Objects, Entry, EntryPosition, Tiles };

class LevelSaxReader : public Platform::JsonEvents {
 public:
  // Keeps a reference and fills the level in place, so the level must outlive the reader.
  explicit LevelSaxReader(Level& level) : level(level) {}

  // The five root keys own the bits 1, 2, 4, 8 and 16, which add up to 0x1f. The tile count is
  // compared with the box only here because the keys may come in any order: a 4 by 3 by 1 box
  // needs 12 entries.
  bool Complete() const { return rootSeen == 0x1f && BoundsProblem(level.MapBounds, level.TilemapData.size()).empty(); }

  // A null tile becomes an empty name rather than being dropped, since an entry's index decides
  // its cell.
  bool Null() override {
    if (Here() != LevelPlace::Tiles) return false;
    level.TilemapData.emplace_back();
    return true;
  }
  bool Boolean(bool) override { return false; }
  // Numbers go as doubles, as the careful reader reads them; past the limits both refuse them.
  bool Integer(std::int64_t v) override { return Number(static_cast<double>(v), true); }
  bool Unsigned(std::uint64_t v) override { return Number(static_cast<double>(v), true); }
  // A number that arrives here is refused inside MapBounds, whose values must be whole, but is
  // fine for the scale or an entry's position.
  bool Float(double v) override { return Number(v, false); }
  bool String(std::string& v) override {
    if (Here() == LevelPlace::Tiles) {
      level.TilemapData.push_back(std::move(v));
      return true;
    }
    // In an entry, bit 1 stands for the name and bit 2 for the position.
    if (Here() == LevelPlace::Entry && currentKey == "name" && !(entrySeen & 1)) {
      entrySeen |= 1;
      Objects().back().name = std::move(v);
      return true;
    }
    return false;
  }
  bool StartObject() override {
    switch (Here()) {
      case LevelPlace::Top:
        return Enter(LevelPlace::Root);
      case LevelPlace::Root:
        if (currentKey != "MapBounds" || !Mark(rootSeen, 2)) return false;
        return Enter(LevelPlace::Bounds);
      case LevelPlace::Objects:
        Objects().emplace_back();
        // One mask serves the entries in turn, so it starts afresh for each. The bounds mask needs
        // no such reset, as the root mask lets MapBounds open only once.
        entrySeen = 0;
        return Enter(LevelPlace::Entry);
      default:
        return false;
    }
  }
  bool Key(std::string& k) override {
    currentKey = std::move(k);
    return true;
  }
  bool EndObject() override {
    LevelPlace here = Here();
    // 3 means both keys were seen: position and size here, name and position for an entry.
    if (here == LevelPlace::Bounds && boundsSeen != 3) return false;
    if (here == LevelPlace::Entry && entrySeen != 3) return false;
    places.pop_back();
    return true;
  }
  bool StartArray() override {
    // One counter is enough because the three-number arrays never nest.
    index = 0;
    switch (Here()) {
      case LevelPlace::Root:
        // Mark runs only once the key has matched, so a wrong key sets no bit, and a repeated one
        // falls through to the refusal.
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
  bool EndArray() override {
    LevelPlace here = Here();
    bool vector =
        here == LevelPlace::BoundsPosition || here == LevelPlace::BoundsSize || here == LevelPlace::EntryPosition;
    // Catches arrays that are too short; Number refuses a fourth value.
    if (vector && index != 3) return false;
    places.pop_back();
    return true;
  }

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
    // Checked before the casts below, so the conversion to int cannot go out of range.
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
  // The level is written to as the text is read, so after false it may be partly filled.
  LevelSaxReader reader(level);
  std::string problem;  // the careful reader, which runs next, says what is wrong
  if (Platform::JsonReader::Read(text, reader, Platform::JsonText::MaxDepth, problem) !=
      Platform::JsonReader::Outcome::Read)
    return false;
  // Reading to the end is not enough: an empty root object breaks no rule on the way and is turned
  // down only here.
  return reader.Complete();
}

}  // namespace Gameplay::Data
