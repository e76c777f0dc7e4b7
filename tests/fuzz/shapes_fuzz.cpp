// shapes.json: any bytes are read or refused with a ShapeFileError naming the file; a catalogue
// that is read writes back to a text that reads as the same catalogue.
#include "fuzz_support.h"
#include "generator/shape_catalogue.h"

using namespace FuzzSupport;
using Generator::ShapeCatalogue;
using Generator::ShapeFileError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = Scratch() / "shapes.json";
  WriteFile(file, Text(data, size));
  ShapeCatalogue catalogue;
  try {
    catalogue = ShapeCatalogue::Load(file);
  } catch (const ShapeFileError& error) {
    Check(std::string(error.what()).find(file.string()) != std::string::npos,
          std::string("the error does not name the file: ") + error.what());
    return 0;
  }
  const std::string written = catalogue.ToText();
  WriteFile(file, written);
  try {
    Check(ShapeCatalogue::Load(file).ToText() == written, "the catalogue written back reads otherwise");
  } catch (const ShapeFileError& error) {
    Fail(std::string("the catalogue written back does not read: ") + error.what());
  }
  return 0;
}
