/*
 * Makes, writes, reads back and checks a line-based summary of a level list. Of hashes the input
 * files and notes each level's name and problem, ToText writes them out, and Parse accepts only
 * that same layout, so the two must change together. Matches hashes the inputs again to tell
 * whether the summary still applies. Failures come back as an empty result or false, with the
 * reason in error.
 */
#include "gameplay/data/level_summary.h"

#include <charconv>

#include "gameplay/data/level.h"

namespace Gameplay::Data {
namespace {
// Parse compares the whole first line with this, so another number is refused before the rest is
// read.
constexpr std::string_view Header = "TESSELSUMMARY 1";

// Pads to 16 digits, as to_chars writes no leading zeros: 0xab becomes fourteen zeros and "ab".
// Parse relies on that width to find the path.
std::string Hex(std::uint64_t value) {
  char text[17];
  auto [end, ec] = std::to_chars(text, text + 16, value, 16);
  return std::string(16 - static_cast<std::size_t>(end - text), '0') + std::string(text, end);
}

// A name or problem goes on one line of its own.
bool FitsOnALine(std::string_view text) { return text.find_first_of("\t\n\r") == std::string_view::npos; }

std::optional<std::string> ReadInput(const Platform::Resources& resources, const std::string& path,
                                     std::string& error) {
  auto found = resources.FindFile(path);
  if (!found) {
    error = "no " + path + " under " + resources.Root().string();
    return std::nullopt;
  }
  return resources.ReadText(*found, &error);
}
}  // namespace

std::uint64_t LevelSummary::Fingerprint(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  // The bytes must be unsigned: a negative char would spread its sign into the high bits and
  // change the hash. The product wraps at 64 bits, as FNV-1a expects.
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

std::optional<LevelSummary> LevelSummary::Of(const std::vector<std::shared_ptr<Level>>& levels,
                                             const std::vector<std::string>& inputs,
                                             const Platform::Resources& resources, std::string& error) {
  LevelSummary summary;
  for (const std::string& path : inputs) {
    auto bytes = ReadInput(resources, path, error);
    if (!bytes) return std::nullopt;
    summary.inputs.push_back({path, Fingerprint(*bytes)});
  }
  for (const auto& level : levels) {
    std::string problem = level->ProblemDetail();
    // A line break in a problem would end its line: the summary keeps it as a space.
    for (char& c : problem)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    // A name is refused rather than altered. With a tab in it, "A\tB" would read back as level A
    // with the problem B.
    if (!FitsOnALine(level->Name) || level->Name.empty()) {
      error = "level name \"" + level->Name + "\" cannot stand on a line of its own";
      return std::nullopt;
    }
    summary.entries.push_back({level->Name, problem});
  }
  return summary;
}

std::string LevelSummary::ToText() const {
  std::string text = std::string(Header) + "\n";
  for (const Input& input : inputs) text += "input " + Hex(input.fingerprint) + " " + input.path + "\n";
  for (const Entry& entry : entries)
    text += "level " + entry.name + (entry.problem.empty() ? "" : "\t" + entry.problem) + "\n";
  return text;
}

std::optional<LevelSummary> LevelSummary::Parse(std::string_view text, const std::string& file, std::string& error) {
  LevelSummary summary;
  int lineNumber = 0;
  // Reports the line being read, so lineNumber has to be raised before any check on that line.
  auto fail = [&](const std::string& what) {
    error = "Level summary " + file + ": line " + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  while (!text.empty()) {
    ++lineNumber;
    std::size_t end = text.find('\n');
    // The last line needs its line end too, which shows up a file cut off in the middle of a line.
    if (end == std::string_view::npos) return fail("the file is cut short (no line end)");
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (lineNumber == 1) {
      if (line != Header) return fail("not a level summary (no \"" + std::string(Header) + "\" header)");
    } else if (line.rfind("input ", 0) == 0) {
      if (!summary.entries.empty()) return fail("an input after the levels");
      std::string_view rest = line.substr(6);
      Input input;
      // Parsing stops at the first character that is not a hex digit, so the end must lie exactly
      // 16 characters in. The least length of 18 is the digits, the space and one character of
      // path.
      auto [after, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), input.fingerprint, 16);
      if (ec != std::errc() || after != rest.data() + 16 || rest.size() < 18 || rest[16] != ' ')
        return fail("an input needs 16 hex digits, a space and a path");
      input.path = std::string(rest.substr(17));
      summary.inputs.push_back(std::move(input));
    } else if (line.rfind("level ", 0) == 0) {
      std::string_view rest = line.substr(6);
      std::size_t tab = rest.find('\t');
      // Without a tab, substr(0, npos) takes the whole rest as the name.
      Entry entry{std::string(rest.substr(0, tab)),
                  tab == std::string_view::npos ? "" : std::string(rest.substr(tab + 1))};
      // A tab promises a reason, so "level A" followed by a bare tab is refused.
      if (entry.name.empty() || (tab != std::string_view::npos && entry.problem.empty()))
        return fail("a level needs a name, and after a tab why it cannot be played");
      summary.entries.push_back(std::move(entry));
    } else {
      return fail("neither an input nor a level");
    }
  }
  if (lineNumber == 0) return fail("the file is empty");
  // Matches would accept a summary without inputs against any data, as its loop would have nothing
  // to compare.
  if (summary.inputs.empty()) return fail("no input: nothing shows what it was made from");
  return summary;
}

bool LevelSummary::Matches(const Platform::Resources& resources, std::string& error) const {
  for (const Input& input : inputs) {
    auto bytes = ReadInput(resources, input.path, error);
    if (!bytes) return false;
    if (Fingerprint(*bytes) != input.fingerprint) {
      error = input.path + " is not the file the summary was made from";
      return false;
    }
  }
  return true;
}

}  // namespace Gameplay::Data
