/*
 * Rebuilds files from one packed text: their names, then columns of values with the order they are
 * used in, then a layout in which low bytes stand for "the next value of this column". Unpack
 * reads these parts in that order through Reader and then walks the layout file by file. The
 * columns' positions are shared by all files, so even unwanted files must be walked. Counts, picks
 * and layout must come out exactly even, or an error is set.
 */
#include "platform/column_pack.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace Platform {
namespace {
constexpr std::size_t MaxColumns = 30;

// Bytes 1 to 31 but the newline, in order, name the columns.
std::optional<std::size_t> ColumnOfByte(unsigned char byte) {
  if (byte == 0 || byte == '\n' || byte > 31) return std::nullopt;
  // Closes the gap the newline leaves: byte 9 is column 8, byte 11 is column 9 and byte 31 is
  // column 29.
  return byte - (byte < '\n' ? 1 : 2);
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text(text) {}

  bool Line(std::string_view& line) {
    std::size_t end = text.find('\n', at);
    // A last line without its newline does not count as a line.
    if (end == std::string_view::npos) return false;
    line = text.substr(at, end - at);
    at = end + 1;
    return true;
  }

  bool Count(std::size_t& count) {
    std::string_view line;
    if (!Line(line) || line.empty()) return false;
    auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), count);
    // The whole line must be the number: "12x" and a value too large both fail.
    return ec == std::errc() && end == line.data() + line.size();
  }

  // `length` bytes and the newline after them.
  bool Block(std::size_t length, std::string_view& block) {
    // Subtracting keeps a huge length from wrapping round, and >= leaves room for the newline.
    if (length >= text.size() - at || text[at + length] != '\n') return false;
    block = text.substr(at, length);
    at += length + 1;
    return true;
  }

  bool AtEnd() const { return at == text.size(); }

 private:
  std::string_view text;
  std::size_t at = 0;
};

struct Column {
  // Views into the packed body, which must stay in place until the files' texts are built.
  std::vector<std::string_view> table;
  std::vector<std::uint32_t> picks;  // indices into the table, in file order
  std::size_t next = 0;
};

// Each pick is stored seven bits to a byte, lowest first, with the top bit set while more follow:
// bytes 0xAC 0x02 give 44 + 2 * 128 = 300.
bool ReadPicks(std::string_view bytes, Column& column) {
  std::uint64_t value = 0;
  int shift = 0;
  for (unsigned char byte : bytes) {
    // Five bytes at most, so the shifts stay well inside 64 bits.
    if (shift > 28) return false;
    value |= std::uint64_t(byte & 0x7f) << shift;
    shift += 7;
    if (byte & 0x80) continue;
    if (value >= column.table.size()) return false;
    column.picks.push_back(static_cast<std::uint32_t>(value));
    value = 0;
    shift = 0;
  }
  // A nonzero shift means the last pick was cut off midway.
  return shift == 0;
}
}  // namespace

std::vector<ColumnPack::File> ColumnPack::Unpack(std::string_view body, std::string& error,
                                                 std::optional<std::string_view> only) {
  std::vector<File> files;
  error.clear();
  auto fail = [&](const std::string& what) {
    error = what;
    // Hands back the files finished before the failure, so a caller has to look at the error and
    // not at whether the list is empty.
    return std::move(files);
  };
  Reader reader(body);
  std::size_t fileCount = 0;
  if (!reader.Count(fileCount)) return fail("has no file count");
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < fileCount; i++) {
    std::string_view name;
    if (!reader.Line(name) || name.empty() || name.find('/') != std::string_view::npos)
      return fail("file " + std::to_string(i + 1) + " has no valid name");
    names.push_back(name);
  }
  std::size_t columnCount = 0;
  if (!reader.Count(columnCount) || columnCount > MaxColumns) return fail("has no valid column count");
  std::vector<Column> columns(columnCount);
  for (std::size_t c = 0; c < columnCount; c++) {
    auto what = [c] { return "column " + std::to_string(c + 1); };
    std::size_t values = 0;
    if (!reader.Count(values)) return fail(what() + " has no value count");
    for (std::size_t v = 0; v < values; v++) {
      std::string_view value;
      if (!reader.Line(value)) return fail(what() + " is cut short");
      columns[c].table.push_back(value);
    }
    std::size_t length = 0;
    std::string_view picks;
    if (!reader.Count(length) || !reader.Block(length, picks)) return fail(what() + " is cut short");
    // A pick takes at least one byte, so the byte count is enough room.
    columns[c].picks.reserve(length);
    if (!ReadPicks(picks, columns[c])) return fail(what() + " picks a value its table does not have");
  }
  std::size_t length = 0;
  std::string_view structure;
  if (!reader.Count(length) || !reader.Block(length, structure) || !reader.AtEnd())
    return fail("has no whole layout of its files");

  std::size_t at = 0;
  // A wanted name that is not in the pack gives an empty list without an error.
  files.reserve(only ? 1 : names.size());
  for (std::size_t index = 0; index < names.size(); index++) {
    std::string_view name = names[index];
    auto what = [&] { return "file " + std::to_string(index + 1) + " (" + std::string(name) + ")"; };
    // The other files are only walked through, for the values they take from the columns.
    const bool wanted = !only || name == *only;
    std::string text;
    // The text between two values goes in one piece: the start reads every level.
    for (std::size_t run = at;; at++) {
      if (at == structure.size()) return fail(what() + " is cut short");
      auto byte = static_cast<unsigned char>(structure[at]);
      if (byte > 31) continue;
      if (wanted) text.append(structure.substr(run, at - run));
      run = at + 1;
      // The newline ends a file's layout, and table values are single lines, so a rebuilt text
      // holds no newline.
      if (byte == '\n') break;
      auto column = ColumnOfByte(byte);
      if (!column) {
        // A zero byte names no column and is copied as text; it is added here because the run
        // already starts after it.
        if (wanted) text += structure[at];
        continue;
      }
      if (*column >= columns.size() || columns[*column].next == columns[*column].picks.size())
        return fail(what() + " wants a value column " + std::to_string(*column + 1) + " does not have");
      Column& from = columns[*column];
      // The pick is used up even for an unwanted file, or later files would get the wrong values.
      // With a layout of "a", byte 1, "b" and a next pick of "7", the text is "a7b".
      std::uint32_t pick = from.picks[from.next++];
      if (wanted) text += from.table[pick];
    }
    at++;
    if (wanted) files.push_back({std::string(name), std::move(text)});
  }
  if (at != structure.size()) return fail("has more layout than files");
  for (std::size_t c = 0; c < columns.size(); c++)
    if (columns[c].next != columns[c].picks.size())
      return fail("column " + std::to_string(c + 1) + " has values no file uses");
  return files;
}

}  // namespace Platform
