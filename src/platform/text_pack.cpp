/*
 * Turns a packed text into assets whose paths are made from a folder, a name and an extension.
 * Both entry points check the header, hand the rest to ColumnPack and put the pack's path before
 * any problem it reports; Parse returns the entries it got, ParseOne a single one.
 */
#include "platform/text_pack.h"

#include "platform/column_pack.h"

namespace Platform {
namespace {
constexpr std::string_view Header = "TESSELPACK 2\n";
}  // namespace

std::optional<TextAsset> TextPack::ParseOne(const std::string& pack, const std::filesystem::path& packFile,
                                            const std::filesystem::path& folder, const std::string& extension,
                                            const std::string& name, std::string& error) {
  error.clear();
  if (pack.compare(0, Header.size(), Header) != 0) {
    error = packFile.string() + ": not a text pack (no \"TESSELPACK 2\" header)";
    return std::nullopt;
  }
  std::string problem;
  // The name goes along to Unpack, and the first file returned is taken as the one asked for.
  auto files = ColumnPack::Unpack(std::string_view(pack).substr(Header.size()), problem, name);
  if (!problem.empty()) error = packFile.string() + ": " + problem;
  // Unlike in Parse, a reported problem means no result, even if a file was read.
  if (files.empty() || !error.empty()) return std::nullopt;
  return TextAsset{files[0].name, folder / (files[0].name + extension), std::move(files[0].text)};
}

std::vector<TextAsset> TextPack::Parse(const std::string& pack, const std::filesystem::path& packFile,
                                       const std::filesystem::path& folder, const std::string& extension,
                                       std::string& error) {
  std::vector<TextAsset> assets;
  error.clear();
  if (pack.compare(0, Header.size(), Header) != 0) {
    error = packFile.string() + ": not a text pack (no \"TESSELPACK 2\" header)";
    return assets;
  }
  std::string problem;
  for (auto& file : ColumnPack::Unpack(std::string_view(pack).substr(Header.size()), problem))
    assets.push_back({file.name, folder / (file.name + extension), std::move(file.text)});
  if (!problem.empty()) error = packFile.string() + ": " + problem;
  return assets;
}

}  // namespace Platform
