/*
 * Turns command-line text into the board, the pieces and the shapes file path that the commands
 * work with. Board text is split at its separator and each side is parsed alone. Piece text is
 * either one group word, expanded through the catalogue, or a list whose items are looked up one
 * by one. Text that fits neither form ends in a UsageError.
 */
#include "piece_arguments.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "command_line.h"

namespace LevelTool {

namespace {

// At most three digits are let through, so std::stoi cannot overflow; whether the size makes a
// board is left to Board::Rectangle. The whole text is passed along only for the message.
int ParseSide(const std::string& text, const std::string& whole) {
  if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), ::isdigit))
    throw UsageError("--board must look like 6x10, not \"" + whole + "\"");
  return std::stoi(text);
}

const std::vector<std::pair<std::string, int>>& SizeGroups() {
  static const std::vector<std::pair<std::string, int>> groups{
      {"monominoes", 1}, {"dominoes", 2}, {"trominoes", 3}, {"tetrominoes", 4}, {"pentominoes", 5}};
  return groups;
}

// FamilyMembers gives indices into Shapes(); the cells of each member become one orientation of a
// single piece.
Generator::Piece FamilyPiece(const Generator::ShapeCatalogue& catalogue, const std::string& family) {
  Generator::Piece piece;
  for (int index : catalogue.FamilyMembers(family)) piece.Orientations.push_back(catalogue.Shapes()[index].Cells);
  return piece;
}

}  // namespace

Generator::Board ParseBoardSize(const std::string& text) {
  // The last separator takes two bytes, hence separator.size() below: in "6×10" it is found at 1
  // and the height starts at 3.
  static const std::vector<std::string> separators{"x", "X", "\xC3\x97"};
  for (const std::string& separator : separators) {
    const auto at = text.find(separator);
    if (at == std::string::npos) continue;
    const int width = ParseSide(text.substr(0, at), text);
    const int height = ParseSide(text.substr(at + separator.size()), text);
    try {
      return Generator::Board::Rectangle(width, height);
    } catch (const std::invalid_argument& error) {
      throw UsageError(std::string("--board ") + text + ": " + error.what());
    }
  }
  throw UsageError("--board must look like 6x10, not \"" + text + "\"");
}

PieceList ParsePieces(const std::string& text, const Generator::ShapeCatalogue& catalogue) {
  PieceList list;
  for (const auto& [group, size] : SizeGroups()) {
    if (text != group) continue;
    std::vector<std::string> families;
    // A family appears once for each of its orientations in the catalogue, so names already
    // gathered are skipped and each family yields one piece.
    for (const Generator::Shape& shape : catalogue.Shapes())
      if (shape.Size == size && std::find(families.begin(), families.end(), shape.Family) == families.end())
        families.push_back(shape.Family);
    for (const std::string& family : families) {
      list.Pieces.push_back(FamilyPiece(catalogue, family));
      list.Names.push_back(family);
    }
    if (list.Pieces.empty()) throw UsageError("the catalogue has no " + group);
    return list;
  }
  std::stringstream items(text);
  std::string name;
  // Items are looked up as written, spaces included. Pieces and Names grow together, so Names[i]
  // belongs to Pieces[i].
  while (std::getline(items, name, ',')) {
    // Families are tried before shapes, so a name that is both would mean the family.
    if (!catalogue.FamilyMembers(name).empty()) {
      list.Pieces.push_back(FamilyPiece(catalogue, name));
    } else if (const int shape = catalogue.IndexOf(name); shape >= 0) {
      list.Pieces.push_back(Generator::Piece::Fixed(catalogue.Shapes()[shape].Cells));
    } else {
      throw UsageError("unknown piece \"" + name +
                       "\": give pentominoes (or monominoes .. tetrominoes) or a comma-separated list of "
                       "family names such as L4 and shape names such as L4-2");
    }
    list.Names.push_back(name);
  }
  // Reached with empty text, for which getline yields no item.
  if (list.Pieces.empty()) throw UsageError("--pieces lists no pieces");
  return list;
}

std::string ShapesFile(const std::string* given) {
  return given ? *given : std::string(TESSEL_SOURCE_ASSETS) + "/shapes.json";
}

}  // namespace LevelTool
