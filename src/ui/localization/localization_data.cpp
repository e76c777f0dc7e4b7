/*
 * Turns a language file's text into a record in at most two readings. A streaming reader first
 * tries the exact expected shape without building a document. If it refuses or does not reach the
 * end, the text is parsed into a full JSON document, where extra members are ignored and unusable
 * entries are dropped one by one. Only this second reading writes to problem and skipped.
 */
#include "ui/localization/localization_data.h"

#include <cstdint>

#include "platform/json.h"
#include "platform/json_reader.h"
#include "platform/json_text.h"

namespace Misc {

namespace {
// Reads a language file of exactly {"Language": "…", "Entries": [{"Key": "…", "Value": "…"}, …]},
// each key once, straight into its record: the start reads one before its first frame. It
// refuses anything else, which the careful reading below then takes as it is.
class LanguageSaxReader : public Platform::JsonEvents {
 public:
  LocalizationData data;

  bool Complete() const { return place == Place::Done; }

  bool Null() override { return false; }
  bool Boolean(bool) override { return false; }
  bool Integer(std::int64_t) override { return false; }
  bool Unsigned(std::uint64_t) override { return false; }
  bool Float(double) override { return false; }
  bool String(std::string& value) override {
    // Mark comes last in the condition, so the bit is set only when place and field already fit. A
    // second "Language" finds its bit taken and falls through to a refusal.
    if (place == Place::Root && key == Field::Language && Mark(rootSeen, 1)) {
      data.Language = std::move(value);
      return true;
    }
    if (place != Place::Entry) return false;
    if (key == Field::Key && Mark(entrySeen, 1)) {
      data.Entries.back().Key = std::move(value);
      return true;
    }
    if (key == Field::Value && Mark(entrySeen, 2)) {
      data.Entries.back().Value = std::move(value);
      return true;
    }
    return false;
  }
  bool Key(std::string& value) override {
    // An unknown name is accepted here and becomes Other; whatever value follows it is then
    // refused, because no handler takes that field.
    key = value == "Language"  ? Field::Language
          : value == "Entries" ? Field::Entries
          : value == "Key"     ? Field::Key
          : value == "Value"   ? Field::Value
                               : Field::Other;
    return true;
  }
  bool StartObject() override {
    if (place == Place::Top) return Go(Place::Root);
    if (place != Place::List) return false;
    data.Entries.emplace_back();
    entrySeen = 0;
    return Go(Place::Entry);
  }
  bool EndObject() override {
    // The value 3 means both bits are set: Language (1) and Entries (2) at the root, Key (1) and
    // Value (2) in an entry. An object lacking either is refused when it closes.
    if (place == Place::Root) return rootSeen == 3 && Go(Place::Done);
    return place == Place::Entry && entrySeen == 3 && Go(Place::List);
  }
  bool StartArray() override {
    return place == Place::Root && key == Field::Entries && Mark(rootSeen, 2) && Go(Place::List);
  }
  bool EndArray() override { return place == Place::List && Go(Place::Root); }

 private:
  // A file with one entry walks Top, Root, List, Entry, List, Root, Done.
  enum class Place { Top, Root, List, Entry, Done };
  enum class Field { Language, Entries, Key, Value, Other };
  bool Go(Place next) {
    place = next;
    return true;
  }
  static bool Mark(int& seen, int bit) {
    if (seen & bit) return false;
    seen |= bit;
    return true;
  }

  Place place = Place::Top;
  Field key = Field::Other;
  int rootSeen = 0, entrySeen = 0;
};
}  // namespace

std::optional<LocalizationData> LocalizationData::Parse(const std::string& text, std::string& problem,
                                                        std::vector<std::string>* skipped) {
  LanguageSaxReader reader;
  std::string refused;
  if (Platform::JsonReader::Read(text, reader, Platform::JsonText::MaxDepth, refused) ==
          Platform::JsonReader::Outcome::Read &&
      reader.Complete())
    return std::move(reader.data);
  auto parsed = Platform::JsonText::Parse(text, problem);
  if (!parsed) return std::nullopt;
  const Platform::Json& json = *parsed;
  if (!json.IsObject()) {
    problem = "does not hold a JSON object";
    return std::nullopt;
  }
  auto entries = json.Find("Entries");
  if (!entries || !entries->IsArray()) {
    problem = "has no \"Entries\" list";
    return std::nullopt;
  }
  // Starts from an empty record, so nothing the streaming reader gathered before giving up is
  // mixed in.
  LocalizationData data;
  // A missing or non-string "Language" is not a failure; the name just stays empty.
  if (auto language = json.Find("Language"); language && language->IsString())
    data.Language = language->Get<std::string>();
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const auto& entry = (*entries)[i];
    // The order of the tests matters: each lookup by name runs only after the entry is known to be
    // an object holding that name. A third entry with the number 5 as its "Value" is reported as
    // entry 3, and reading goes on.
    bool usable = entry.IsObject() && entry.contains("Key") && entry["Key"].IsString() && entry.contains("Value") &&
                  entry["Value"].IsString();
    if (!usable) {
      if (skipped)
        skipped->push_back("entry " + std::to_string(i + 1) + " is not a \"Key\" and \"Value\" pair of strings");
      continue;
    }
    data.Entries.push_back({entry["Key"].Get<std::string>(), entry["Value"].Get<std::string>()});
  }
  return data;
}

}  // namespace Misc
