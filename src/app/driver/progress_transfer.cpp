/*
 * Starts an engine on the chosen data folder, then either writes the saved progress and settings
 * to one file or merges such a file into them. Both directions work through the shared SaveData
 * instance, which is dropped before and after the work. If an export path is given it is used, and
 * the import path is then ignored.
 */
#include "app/driver/progress_transfer.h"

#include "platform/engine.h"
#include "platform/files.h"
#include "progress/progress_file.h"
#include "progress/save_data.h"

namespace App {
using namespace Platform;

namespace {
int Export(Engine& engine, const std::string& path, std::ostream& out, std::ostream& err) {
  Misc::ProgressSnapshot progress = Misc::SaveData::Instance().Snapshot();
  std::string error;
  if (!Files::WriteAtomic(path, Misc::ProgressFile::Write(progress, engine.Settings()), &error)) {
    err << "tessel: cannot write the progress to " << path << ": " << error << "\n";
    return 2;
  }
  // The level index counts from zero, so 4 is printed as 5.
  out << "exported progress to " << path << ": " << progress.levelStars.size()
      << " levels with stars, furthest level won " << progress.currentLevelIndex + 1 << ", "
      << progress.daily.Days().size() << " daily puzzles won\n";
  return 0;
}

int Import(Engine& engine, const std::string& path, std::ostream& out, std::ostream& err) {
  std::string error;
  // Reading and parsing both finish before MergeInto runs, which is why either failure can report
  // that nothing changed.
  auto text = Files::ReadText(path, &error);
  if (!text) {
    err << "tessel: cannot read " << path << ": " << error << "; nothing changed\n";
    return 2;
  }
  auto file = Misc::ProgressFile::Read(*text, error);
  if (!file) {
    err << "tessel: " << path << " is not a Tessel progress export: " << error << "; nothing changed\n";
    return 2;
  }
  auto changes = file->MergeInto(Misc::SaveData::Instance(), engine.Settings());
  if (changes.empty()) out << "imported " << path << ": nothing new, nothing changed\n";
  for (const std::string& change : changes) out << "changed " << change << "\n";
  return 0;
}
}  // namespace

int RunProgressTransfer(const DriverOptions& options, std::ostream& out, std::ostream& err) {
  EngineConfig config;
  if (!options.assetsDir.empty()) config.assetsDir = options.assetsDir;
  if (!options.dataDir.empty()) config.dataDir = options.dataDir;
  Engine engine(config);
  Misc::SaveData::ForgetInstance();  // the record of this engine's data folder
  int code = !options.exportProgress.empty() ? Export(engine, options.exportProgress, out, err)
                                             : Import(engine, options.importProgress, out, err);
  // Done while the engine still exists, so later code in the process does not go on with the
  // record made for this one.
  Misc::SaveData::ForgetInstance();
  return code;
}

}  // namespace App
