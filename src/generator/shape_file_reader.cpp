/*
 * Turns the events of a JSON parser into shape records with a small state machine, so no tree is
 * built. Each handler checks the event against the current place in the file, stores the value or
 * moves the place on, and returns false for whatever does not fit. The last key, the keys seen in
 * the current shape and the coordinate count carry over between events. A refused or incomplete
 * file yields nothing, even if some shapes were already read.
 */
#include "generator/shape_file_reader.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/json_reader.h"
#include "platform/json_text.h"

namespace Generator {

namespace {
constexpr int MaxCellCoordinate = 63;  // as the careful reader allows

// Where in the file the reader is: {"shapes": [{..., "cells": [[x, y], ...]}, ...]}.
enum class Place { Top, Root, List, Shape, Cells, Cell, Done };

class ShapeSaxReader : public Platform::JsonEvents {
 public:
  std::vector<ShapeParts> shapes;

  bool Complete() const { return place == Place::Done; }

  bool Null() override { return false; }
  bool Boolean(bool) override { return false; }
  bool Integer(std::int64_t) override { return false; }  // below zero: no size nor coordinate
  bool Float(double) override { return false; }
  bool Unsigned(std::uint64_t value) override {
    // A second size fails in Mark and falls through to the coordinate test below, which refuses it
    // because the place is Shape, not Cell.
    if (place == Place::Shape && key == "size" && Mark(4)) {
      if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
      shapes.back().Size = static_cast<int>(value);
      return true;
    }
    if (place != Place::Cell || coordinates >= 2 || value > MaxCellCoordinate) return false;
    Cell& cell = shapes.back().Cells.back();
    (coordinates++ == 0 ? cell.X : cell.Y) = static_cast<int>(value);
    return true;
  }
  bool String(std::string& value) override {
    if (place != Place::Shape) return false;
    ShapeParts& shape = shapes.back();
    if (key == "name" && Mark(1))
      shape.Name = std::move(value);
    else if (key == "family" && Mark(2))
      shape.Family = std::move(value);
    else if (key == "color" && Mark(8))
      shape.Color = std::move(value);
    else
      return false;
    return true;
  }
  // Takes any key: an unknown one is refused when its value arrives, since no value handler
  // matches it.
  bool Key(std::string& value) override {
    key = std::move(value);
    return true;
  }
  bool StartObject() override {
    if (place == Place::Top) return Go(Place::Root);
    if (place != Place::List) return false;
    shapes.emplace_back();
    seen = 0;
    return Go(Place::Shape);
  }
  bool EndObject() override {
    if (place == Place::Root) return rootSeen && Go(Place::Done);
    // 0x1f is 1 + 2 + 4 + 8 + 16, one bit per key; a shape without a color has 0x17 and is
    // refused.
    return place == Place::Shape && seen == 0x1f && Go(Place::List);
  }
  bool StartArray() override {
    if (place == Place::Root && key == "shapes" && !rootSeen) {
      rootSeen = true;
      return Go(Place::List);
    }
    if (place == Place::Shape && key == "cells" && Mark(16)) return Go(Place::Cells);
    if (place != Place::Cells) return false;
    shapes.back().Cells.emplace_back();
    coordinates = 0;
    return Go(Place::Cell);
  }
  bool EndArray() override {
    if (place == Place::List) return Go(Place::Root);
    if (place == Place::Cells) return Go(Place::Shape);
    // Exactly two numbers: [3] ends with a count of 1 and is refused here, a third number already
    // in Unsigned.
    return place == Place::Cell && coordinates == 2 && Go(Place::Cells);
  }

 private:
  bool Go(Place next) {
    place = next;
    return true;
  }
  // Each of a shape's five keys once.
  bool Mark(int bit) {
    if (seen & bit) return false;
    seen |= bit;
    return true;
  }

  Place place = Place::Top;
  std::string key;
  int seen = 0;
  int coordinates = 0;
  bool rootSeen = false;
};
}  // namespace

std::optional<std::vector<ShapeParts>> ReadShapeFileFast(std::string_view text) {
  ShapeSaxReader reader;
  std::string problem;  // the careful reader, which runs next, says what is wrong
  if (Platform::JsonReader::Read(text, reader, Platform::JsonText::MaxDepth, problem) !=
          Platform::JsonReader::Outcome::Read ||
      !reader.Complete())
    return std::nullopt;
  return std::move(reader.shapes);
}

}  // namespace Generator
