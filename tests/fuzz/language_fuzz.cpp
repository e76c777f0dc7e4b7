// A language file: any bytes are read or refused with a reason, never thrown out of the reader.
#include "fuzz_support.h"
#include "ui/localization/localization_data.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  std::vector<std::string> skipped;
  auto language = Misc::LocalizationData::Parse(Text(data, size), problem, &skipped);
  Check(language.has_value() || !problem.empty(), "a language file was refused without a reason");
  return 0;
}
