/*
 * Builds the list of shapes from the built-in families or from JSON text, and writes it out as
 * JSON. Load tries a fast reader first; when that or a check on its parts fails, it parses the
 * text again as a JSON tree, whose reader can say what is wrong. Both routes share CheckNaming and
 * CheckedShape, so a rule added there holds for both. The order of the shapes is kept, since
 * callers get positions in the list from IndexOf and FamilyMembers.
 */
#include "generator/shape_catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "generator/shape_families.h"
#include "generator/shape_file_reader.h"
#include "platform/files.h"
#include "platform/json_text.h"

namespace Generator {

namespace {

using json = Platform::Json;

// For problems of the file as a whole; those of a single shape are worded through Where. As it
// never returns, callers can use the checked value straight after it.
[[noreturn]] void Fail(const std::string& source, const std::string& problem) {
  throw ShapeFileError(source + ": " + problem);
}

// The highest x or y a cell may have, so a shape spans at most 64 columns and 64 rows.
constexpr int MaxCellCoordinate = 63;

// Accepts "#1a2B3c" but not the short form "#fff". The cast below matters because isxdigit is
// undefined for negative char values.
bool IsColor(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// Where in the file a shape is, for its errors: put into words only when one is found, since a
// catalogue is read at every start.
struct Where {
  // Holds a reference and a pointer, so the source and the name must outlive it.
  const std::string& source;
  std::size_t index;
  const std::string* name = nullptr;  // once read
  std::string Text() const {
    std::string text = source + ": shape " + std::to_string(index);
    return name ? text + " (\"" + *name + "\")" : text;
  }
};

// A missing key, a value of another type and an empty string all give the same error.
std::string Field(const json& entry, const char* key, const Where& where) {
  const json* value = entry.Find(key);
  if (!value || !value->IsString() || value->Text().empty())
    throw ShapeFileError(where.Text() + ": \"" + key + "\" must be a non-empty string");
  return value->Text();
}

// Checks each pair on its own; repeats, the starting corner and connection are left to
// CheckedShape.
std::vector<Cell> ReadCells(const json& entry, const Where& where) {
  const json* list = entry.Find("cells");
  if (!list || !list->IsArray() || list->empty())
    throw ShapeFileError(where.Text() + ": \"cells\" must be a non-empty array of [x, y] pairs");
  std::vector<Cell> cells;
  cells.reserve(list->size());
  for (const json& pair : *list) {
    // The length is tested before pair[0] and pair[1] are read. The quoted value is cut to 40
    // characters, as it could be anything, even a long nested list.
    if (!pair.IsArray() || pair.size() != 2 || !pair[0].IsInteger() || !pair[1].IsInteger())
      throw ShapeFileError(where.Text() + ": every cell must be a pair of integers [x, y], found " +
                           Platform::JsonText::Dump(pair).substr(0, 40));
    // The result can be empty even after the integer test, so both are tested before their values
    // are compared.
    const auto x = Platform::JsonText::WholeNumber(pair[0]), y = Platform::JsonText::WholeNumber(pair[1]);
    // Far beyond any piece, and small enough that no width or height can overflow.
    if (!x || !y || *x < 0 || *y < 0 || *x > MaxCellCoordinate || *y > MaxCellCoordinate)
      throw ShapeFileError(where.Text() + ": cell coordinates must lie from 0 to " + std::to_string(MaxCellCoordinate) +
                           ", found " + Platform::JsonText::Dump(pair));
    cells.push_back(Cell{*x, *y});
  }
  return cells;
}

// The name, family and colour of shape, as they must be.
void CheckNaming(const ShapeParts& shape, const Where& where) {
  if (!IsColor(shape.Color))
    throw ShapeFileError(where.Text() + ": \"color\" must look like #RRGGBB, found " + shape.Color);
  // Searching from position 0 only matches a prefix: for family "ab", "ab-1" passes and "abc-1"
  // fails.
  if (shape.Name.rfind(shape.Family + "-", 0) != 0)
    throw ShapeFileError(where.Text() + ": the name must start with its family \"" + shape.Family + "\" and a dash");
}

// The shape of checked parts whose cells are pairs of coordinates from 0 to 63.
Shape CheckedShape(ShapeParts parts, const Where& where) {
  // The cells must not be empty, as the first one is read below; ReadCells and FromParts both see
  // to that.
  if (static_cast<int>(parts.Cells.size()) != parts.Size)
    throw ShapeFileError(where.Text() + ": \"size\" is " + std::to_string(parts.Size) + " but there are " +
                         std::to_string(parts.Cells.size()) + " cells");
  // Measured before the Polyomino is made, because its constructor shifts the cells to 0 and would
  // hide an offset.
  int minX = parts.Cells[0].X, minY = parts.Cells[0].Y;
  for (const Cell& c : parts.Cells) {
    minX = std::min(minX, c.X);
    minY = std::min(minY, c.Y);
  }
  Shape shape;
  // This takes the name out of parts, so `where` must not point at it; both callers pass a pointer
  // to a copy.
  shape.Name = std::move(parts.Name);
  shape.Family = std::move(parts.Family);
  shape.Color = std::move(parts.Color);
  shape.Size = parts.Size;
  // The polyomino sorts its cells and refuses a repeat: the one sort a shape needs.
  try {
    shape.Cells = Polyomino(std::move(parts.Cells));
  } catch (const std::invalid_argument&) {
    throw ShapeFileError(where.Text() + ": a cell is listed twice");
  }
  if (minX != 0 || minY != 0)
    throw ShapeFileError(where.Text() + ": cells must start at x = 0 and y = 0, found min x " + std::to_string(minX) +
                         " and min y " + std::to_string(minY));
  if (!shape.Cells.IsConnected()) throw ShapeFileError(where.Text() + ": the cells are not connected");
  return shape;
}

// Takes `where` by value so that the name can be added for later errors. The name is read first
// for that reason; an error in the name itself gives only the index.
Shape ReadShape(const json& entry, Where where) {
  if (!entry.IsObject()) throw ShapeFileError(where.Text() + ": must be an object");
  ShapeParts parts;
  parts.Name = Field(entry, "name", where);
  where.name = &parts.Name;
  parts.Family = Field(entry, "family", where);
  parts.Color = Field(entry, "color", where);
  CheckNaming(parts, where);
  const json* sizeValue = entry.Find("size");
  // A missing size, a non-integer and a number that does not convert all end up as an empty value.
  const auto size = sizeValue && sizeValue->IsInteger() ? Platform::JsonText::WholeNumber(*sizeValue) : std::nullopt;
  if (!size) throw ShapeFileError(where.Text() + ": \"size\" must be an integer");
  parts.Size = *size;
  parts.Cells = ReadCells(entry, where);
  std::string name = parts.Name;  // `where` names the shape while its parts are taken
  where.name = &name;
  return CheckedShape(std::move(parts), where);
}

// The catalogue of shapes read so far, once none is missing and no name is used twice.
ShapeCatalogue Finished(std::vector<Shape> shapes, const std::string& source) {
  // Inserting a name that is already there reports false, which marks the repeat.
  std::set<std::string> names;
  for (const Shape& shape : shapes)
    if (!names.insert(shape.Name).second) Fail(source, "the name \"" + shape.Name + "\" is used twice");
  if (shapes.empty()) Fail(source, "there are no shapes");
  return ShapeCatalogue::FromShapes(std::move(shapes));
}

// The catalogue from what the fast reader took; empty for anything the careful reader must tell.
std::optional<ShapeCatalogue> FromParts(std::vector<ShapeParts> list, const std::string& source) {
  // A failed check, even a repeated name or an empty list found by Finished, becomes an empty
  // result. The message is dropped here, and Load goes on to the careful reader.
  try {
    std::vector<Shape> shapes;
    shapes.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      Where where{source, i, &list[i].Name};
      // Tested before the shared checks, which expect filled parts: CheckedShape reads the first
      // cell.
      if (list[i].Name.empty() || list[i].Family.empty() || list[i].Color.empty() || list[i].Cells.empty())
        return std::nullopt;
      CheckNaming(list[i], where);
      // The parts are moved away in the call below, so errors need their own copy of the name.
      std::string name = list[i].Name;
      where.name = &name;
      shapes.push_back(CheckedShape(std::move(list[i]), where));
    }
    return Finished(std::move(shapes), source);
  } catch (const ShapeFileError&) {
    return std::nullopt;
  }
}

// Strings go through the JSON writer so that quotes and backslashes are escaped. The comma is
// written before each cell but the first, giving [0,0],[1,0].
void WriteShape(std::ostream& out, const Shape& shape) {
  out << "{\"name\": " << json(shape.Name).Dump() << ", \"family\": " << json(shape.Family).Dump()
      << ", \"size\": " << shape.Size << ", \"cells\": [";
  const auto& cells = shape.Cells.Cells();
  for (std::size_t i = 0; i < cells.size(); ++i) out << (i ? "," : "") << '[' << cells[i].X << ',' << cells[i].Y << ']';
  out << "], \"color\": " << json(shape.Color).Dump() << '}';
}

}  // namespace

ShapeCatalogue ShapeCatalogue::Generate() {
  ShapeCatalogue catalogue;
  for (const ShapeFamily& family : ShapeFamilies()) {
    std::vector<Polyomino> orientations = family.BaseShape().Orientations();
    // The number is the position in symmetry order, so a family "ab" with two orientations gives
    // "ab-0" and "ab-1". Changing that order would give the names to other shapes.
    for (std::size_t k = 0; k < orientations.size(); ++k) {
      Shape shape;
      shape.Name = family.Name + "-" + std::to_string(k);
      shape.Family = family.Name;
      shape.Size = orientations[k].Size();
      shape.Cells = orientations[k];
      shape.Color = family.Color;
      catalogue.shapes.push_back(std::move(shape));
    }
  }
  return catalogue;
}

ShapeCatalogue ShapeCatalogue::Load(const std::filesystem::path& file) {
  const std::string source = file.string();
  std::string problem;
  const auto text = Platform::Files::ReadText(file, &problem);
  if (!text) Fail(source, "cannot open the file: " + problem);
  // Nearly always well formed: read without the JSON tree, and carefully only to say what is wrong.
  if (auto parts = ReadShapeFileFast(*text))
    if (auto catalogue = FromParts(std::move(*parts), source)) return std::move(*catalogue);
  // Reached when the fast route gave nothing. If the careful reader accepts the text after all,
  // its catalogue is returned as usual.
  const auto root = Platform::JsonText::Parse(*text, problem);
  if (!root) Fail(source, problem);
  return FromJson(*root, source);
}

ShapeCatalogue ShapeCatalogue::FromJson(const json& root, const std::string& source) {
  // The key is looked for before root["shapes"] is used, so a file without it gets this message.
  if (!root.IsObject() || !root.contains("shapes") || !root["shapes"].IsArray())
    Fail(source, "expected an object with a \"shapes\" array");
  std::vector<Shape> shapes;
  std::set<std::string> names;
  const json& list = root["shapes"];
  shapes.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    Shape shape = ReadShape(list[i], Where{source, i});
    // Checked as each shape is read, so the error reported is the first one in file order.
    if (!names.insert(shape.Name).second) Fail(source, "the name \"" + shape.Name + "\" is used twice");
    shapes.push_back(std::move(shape));
  }
  if (shapes.empty()) Fail(source, "there are no shapes");
  return FromShapes(std::move(shapes));
}

// Takes the list as it is, with no checks: unique names and a non-empty list are up to the caller,
// as in FromJson and Finished.
ShapeCatalogue ShapeCatalogue::FromShapes(std::vector<Shape> shapes) {
  ShapeCatalogue catalogue;
  catalogue.shapes = std::move(shapes);
  return catalogue;
}

std::string ShapeCatalogue::ToText() const {
  std::ostringstream out;
  out << "{\n  \"shapes\": [\n";
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    out << "    ";
    WriteShape(out, shapes[i]);
    // JSON allows no comma after the last element, so the final shape gets only a line break.
    out << (i + 1 < shapes.size() ? ",\n" : "\n");
  }
  out << "  ]\n}\n";
  return out.str();
}

// Gives the first match, or -1 when no shape has the name, so test the result before using it as
// an index.
int ShapeCatalogue::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i].Name == name) return static_cast<int>(i);
  return -1;
}

// The positions come out in ascending order; an unknown family gives an empty list.
std::vector<int> ShapeCatalogue::FamilyMembers(std::string_view family) const {
  std::vector<int> members;
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i].Family == family) members.push_back(static_cast<int>(i));
  return members;
}

}  // namespace Generator
