#include "app/driver/headless_driver.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <optional>

#include "app/driver/autoplayer.h"
#include "app/driver/daily_selection.h"
#include "app/driver/input_script.h"
#include "app/driver/scene_dump.h"
#include "app/driver/soak_bot.h"
#include "gameplay/data/daily_name.h"
#include "gameplay/data/level.h"
#include "generator/daily_level.h"
#include "platform/audio_system.h"
#include "platform/backends/headless/headless_runner.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/stream_text_out.h"
#include "platform/wav_file.h"
#include "progress/save_data.h"
#include "scenes/game_content.h"
#include "ui/menu/play_button.h"

#ifdef TESSEL_HAVE_OPENAL
#include "platform/backends/openal/openal_audio.h"
#endif

namespace App {
using namespace Platform;

namespace {
EngineConfig ConfigFrom(const DriverOptions& options) {
  EngineConfig config;
  if (!options.assetsDir.empty()) config.assetsDir = options.assetsDir;
  if (!options.dataDir.empty()) config.dataDir = options.dataDir;
  return config;
}

void ApplySettings(Engine& engine, const DriverOptions& options) {
  for (const auto& [key, value] : options.setInts) engine.Settings().SetInt(key, value);
  for (const auto& [key, value] : options.setStrings) engine.Settings().SetString(key, value);
}

int Autoplay(Backends::HeadlessRunner& runner, const DriverOptions& options, std::ostream& out, std::ostream& err) {
  Autoplayer player(runner);
  for (int played = 0; played < options.autoplay; ++played) {
    std::string error;
    LevelResult result;
    if (!player.WaitForBoard(error)) {
      err << "autoplay: " << error << "\n";
      return 1;
    }
    if (!player.PressHints(options.hints, error)) {
      err << "autoplay: " << error << "\n";
      return 1;
    }
    if (!player.SolveLevel(result, error)) {
      err << "autoplay: " << error << "\n";
      return 1;
    }
    bool daily = Gameplay::Data::DailyName::DateIn(result.name).has_value();
    out << "won level=" << (daily ? result.name : std::to_string(result.number)) << " name=" << result.name
        << " pieces=" << result.pieces << " hints=" << result.hints << " stars=" << result.stars << "\n";
    if (daily && Gameplay::Data::Level::SelectedLevel)
      out << "board=" << Generator::DailyLevel::BoardHash(*Gameplay::Data::Level::SelectedLevel) << "\n";
    out.flush();
    if (!player.WaitForSceneChange(error)) {
      err << "autoplay: " << error << "\n";
      return 1;
    }
  }
  return 0;
}

// Renders everything the run plays into a WAV through the real OpenAL mixer. It mixes exactly
// the game time stepped, so a headless run faster than real time still hears every sound at its
// moment. Null, with the reason in err, where it cannot be made.
std::unique_ptr<AudioSystem> OpenAudioOut(const DriverOptions& options, std::ostream& err) {
#ifdef TESSEL_HAVE_OPENAL
  std::string error;
  auto audio = Backends::OpenAlAudio::OpenWaveRender(options.audioOut, 44100, &error);
  if (!audio) err << "tessel: cannot render sound to " << options.audioOut << ": " << error << "\n";
  return audio;
#else
  err << "tessel: cannot render sound to " << options.audioOut << ": this build has no OpenAL\n";
  return nullptr;
#endif
}

// Writes the WAV and says how long and how loud it is, so a run can be checked by ear or by script.
bool CloseAudioOut(std::unique_ptr<AudioSystem>& audio, const DriverOptions& options, std::ostream& out,
                   std::ostream& err) {
#ifdef TESSEL_HAVE_OPENAL
  std::string error;
  bool written = static_cast<Backends::OpenAlAudio&>(*audio).Close(&error);
  audio.reset();
  if (!written) {
    err << "tessel: cannot write " << options.audioOut << ": " << error << "\n";
    return false;
  }
  try {
    WavAudio wav = ReadWav(options.audioOut);
    out << "audio-out file=" << options.audioOut << std::fixed << std::setprecision(2) << " seconds=" << wav.Seconds()
        << " peak_dbfs=" << std::max(PeakDbfs(wav.Samples), -200.0) << "\n";
  } catch (const std::exception& e) {
    err << "tessel: " << e.what() << "\n";
    return false;
  }
  return true;
#else
  (void)audio;
  (void)options;
  (void)out;
  (void)err;
  return false;
#endif
}

// Where to press each piece and where to let go so it lands on its place, in canvas pixels.
int PrintMoves(Backends::HeadlessRunner& runner, std::ostream& out, std::ostream& err) {
  std::string error;
  if (!Autoplayer(runner).WaitForBoard(error)) {
    err << "tessel: " << error << "\n";
    return 1;
  }
  const Engine& engine = runner.GetEngine();
  for (const PieceMove& move : SolutionMoves(runner)) {
    Vector2 from = InputScript::ScreenToCanvas(move.from, engine), to = InputScript::ScreenToCanvas(move.to, engine);
    out << "move piece=\"" << move.piece << "\" from=" << std::lround(from.x) << "," << std::lround(from.y)
        << " to=" << std::lround(to.x) << "," << std::lround(to.y) << "\n";
  }
  out.flush();
  return 0;
}

int RunGame(const DriverOptions& options, const InputScript* script, AudioSystem* audio, std::ostream& out,
            std::ostream& err) {
  // A soak holds the whole run, start-up included, to "nothing logged as an error".
  std::optional<LogCapture> soakLog;
  if (options.soak > 0) soakLog.emplace();
  StreamTextOut outText(out), errText(err);
  Engine engine(ConfigFrom(options));
  if (audio) engine.SetAudio(audio);
  ApplySettings(engine, options);
  if (options.seed) Random::InitState(*options.seed);
  if (!Scenes::RegisterGameContent(engine)) {
    if (soakLog)
      for (const LogEntry& entry : soakLog->Entries())
        err << Log::LevelName(entry.level) << ": " << entry.message << "\n";
    err << "tessel: the game's content could not be loaded (see the log above)\n";
    return 2;
  }
  if (Gameplay::Data::Level::Levels().empty()) {
    err << "tessel: no levels under " << (engine.GetResources().Root() / "Levels").string() << "\n";
    return 2;
  }
  std::string scene = options.scene.empty() ? "Menu" : options.scene;
  if (!engine.HasScene(scene)) {
    err << "tessel: no scene named \"" << scene << "\"\n";
    return 2;
  }
  // Started in the game scene directly, it plays what the menu's play button would.
  const int first = UI::MainMenu::PlayButton::LastLevelIndex();
  if (first < 0) {
    err << "tessel: no level under " << (engine.GetResources().Root() / "Levels").string()
        << " can be played (see the log above)\n";
    return 2;
  }
  Gameplay::Data::Level::SelectedLevel = Gameplay::Data::Level::Levels()[static_cast<std::size_t>(first)];
  if (!options.daily.empty()) {
    if (!SelectDaily(engine, options.daily, errText)) return 2;
    scene = "Game";
  }
  engine.LoadSceneImmediate(scene);
  Backends::HeadlessRunner runner(engine);
  if (soakLog) return RunSoak(runner, *soakLog, options, out, err);
  int code = options.autoplay > 0 ? Autoplay(runner, options, out, err) : 0;
  if (code == 0 && options.printMoves) code = PrintMoves(runner, out, err);
  if (code == 0 && script) script->Play(runner, [&] { DumpScene(engine, outText); });
  if (code == 0 && options.frames > 0) runner.Step(options.frames);
  // A scene that never ran a frame has not started: its map and labels are still the scene data's.
  if (options.dump && options.frames == 0 && options.autoplay == 0 && !script) runner.Step();
  if (options.dump) DumpScene(engine, outText);
  return code;
}

int RunWithAudio(const DriverOptions& options, std::ostream& out, std::ostream& err) {
  // A bad script is found before anything runs.
  std::optional<InputScript> script;
  if (!options.inputFile.empty()) {
    std::string error;
    if (!InputScript::Load(options.inputFile, script.emplace(), error)) {
      err << "tessel: " << error << "\n";
      return 2;
    }
  }
  // The sound output outlives the engine, whose sources stop their voices when destroyed.
  std::unique_ptr<AudioSystem> audio;
  if (!options.audioOut.empty()) {
    audio = OpenAudioOut(options, err);
    if (!audio) return 2;
  }
  int code = RunGame(options, script ? &*script : nullptr, audio.get(), out, err);
  if (audio && !CloseAudioOut(audio, options, out, err) && code == 0) code = 2;
  return code;
}
}  // namespace

int RunHeadless(const DriverOptions& options, std::ostream& out, std::ostream& err) {
  DriverOptions run = options;
  if (run.soak > 0 && run.dataDir.empty()) run.dataDir = MakeSoakDataFolder().string();
  int code = RunWithAudio(run, out, err);
  if (run.dataDir != options.dataDir) std::filesystem::remove_all(run.dataDir);
  return code;
}

}  // namespace App
