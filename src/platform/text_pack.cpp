#include "platform/text_pack.h"

#include <charconv>

namespace Platform {
namespace {
constexpr std::string_view Header = "TESSELPACK 1\n";

// The line starting at `at`, without its newline; false when no newline follows.
bool TakeLine(const std::string& pack, std::size_t& at, std::string_view& line) {
  std::size_t end = pack.find('\n', at);
  if (end == std::string::npos) return false;
  line = std::string_view(pack).substr(at, end - at);
  at = end + 1;
  return true;
}
}  // namespace

std::vector<TextAsset> TextPack::Parse(const std::string& pack, const std::filesystem::path& packFile,
                                       const std::filesystem::path& folder, const std::string& extension,
                                       std::string& error) {
  std::vector<TextAsset> assets;
  error.clear();
  auto fail = [&](const std::string& what) {
    error = packFile.string() + ": " + what;
    return assets;
  };
  if (pack.compare(0, Header.size(), Header) != 0) return fail("not a text pack (no \"TESSELPACK 1\" header)");
  std::size_t at = Header.size();
  while (at < pack.size()) {
    std::string entry = "entry " + std::to_string(assets.size() + 1);
    std::string_view name, length;
    if (!TakeLine(pack, at, name) || name.empty() || name.find('/') != std::string_view::npos)
      return fail(entry + " has no valid name");
    if (!TakeLine(pack, at, length)) return fail(entry + " (" + std::string(name) + ") has no length");
    std::size_t bytes = 0;
    auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), bytes);
    if (ec != std::errc() || end != length.data() + length.size() || length.empty())
      return fail(entry + " (" + std::string(name) + ") has a bad length \"" + std::string(length) + "\"");
    if (bytes >= pack.size() - at || pack[at + bytes] != '\n')
      return fail(entry + " (" + std::string(name) + ") is cut short");
    std::string file = std::string(name) + extension;
    assets.push_back({std::string(name), folder / file, pack.substr(at, bytes)});
    at += bytes + 1;
  }
  return assets;
}

}  // namespace Platform
