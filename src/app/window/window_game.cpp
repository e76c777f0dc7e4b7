#include "app/window/window_game.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <optional>

#include "app/driver/autoplayer.h"
#include "app/driver/daily_selection.h"
#include "app/driver/input_script.h"
#include "app/driver/scene_dump.h"
#include "app/driver/url_opener.h"
#include "app/window/deferred_audio.h"
#include "app/window/frame_pacer.h"
#include "app/window/game_window.h"
#include "app/window/moment_setup.h"
#include "app/window/piece_report.h"
#include "app/window/same_picture.h"
#include "gameplay/data/level.h"
#include "generator/shape_catalogue.h"
#include "platform/analytics_sdk.h"
#include "platform/backends/glfw_gles/font_atlas.h"
#include "platform/backends/glfw_gles/gles_renderer.h"
#ifndef __EMSCRIPTEN__  // the browser never writes a picture
#include "platform/backends/glfw_gles/png_file.h"
#endif
#include "platform/backends/glfw_gles/sprite_atlas.h"
#include "platform/backends/headless/headless_runner.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/stream_text_out.h"
#include "progress/save_data.h"
#include "scenes/game_content.h"
#include "scenes/look/look_painter.h"
#include "ui/ingame/rate_us_script.h"
#include "ui/map/map_background_parallax.h"
#include "ui/menu/play_button.h"
#ifdef __EMSCRIPTEN__
#include "ui/transition/scene_transition_screen.h"
#endif
#if defined(TESSEL_HAVE_WEB_AUDIO)
#include "platform/backends/web/web_audio.h"
#elif defined(TESSEL_HAVE_OPENAL)
#include "platform/backends/openal/openal_audio.h"
#endif

namespace App {
using namespace Platform;

namespace {
// Set from a signal handler: a terminated game ends its loop like a closed window.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

constexpr double FixedFrameSeconds = 1.0 / 60.0;
constexpr const char* FontFile = "Fonts/DejaVuSans.ttf";
constexpr int ReadyAfterFrames = 3;  // --print-moves says "ready" once this many are shown
#ifdef __EMSCRIPTEN__
// A browser paints on one core, slower than a desktop's: a frame's share is kept to a few
// milliseconds there, so frames keep coming while the pictures sharpen.
constexpr double PaintPixelsPerFrame = Backends::SpriteAtlas::DefaultPixelsPerFrame / 8;
// The first frame drafts nearly every picture: at a quarter of the scale they cost a sixteenth.
constexpr float DraftScale = 0.25f;
constexpr float DriftAppearSeconds = 0.6f;
#else
constexpr double PaintPixelsPerFrame = Backends::SpriteAtlas::DefaultPixelsPerFrame;
constexpr float DraftScale = 0.5f;
#endif
}  // namespace

// Declared in the order they must be made; torn down in reverse, so the engine goes before
// the sound it plays through and the renderer before the window's GL context.
struct WindowGame::Parts {
  std::unique_ptr<AudioSystem> audio;
  DeferredAudio sound;
  GameWindow window;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<const Generator::ShapeCatalogue> shapes;
  std::unique_ptr<Scenes::Look::LookPainter> painter;
  std::unique_ptr<Backends::SpriteAtlas> atlas;
  Backends::FontAtlas font;
  std::unique_ptr<Backends::GlesRenderer> renderer;
  Vector2Int framebuffer{0};
  std::optional<PieceReport> pieces;  // --print-moves
  FramePacer pacer;
  DrawList shown;  // the picture on screen
};

WindowGame::WindowGame(TextOut& out, TextOut& err) : out(out), err(err), parts(std::make_unique<Parts>()) {}
// The game's end waits for the progress written on the way.
WindowGame::~WindowGame() { Misc::SaveData::WriteInBackground(false); }

int WindowGame::Start(const DriverOptions& given) {
  options = given;
  started = Platform::SteadyClock::now();
  Misc::SaveData::WriteInBackground(true);
  Parts& p = *parts;
  std::string error;
  WindowSettings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  // Pictures and counted frames run at a fixed step; tearing does not matter there.
  settings.vsync = options.frames == 0 && options.screenshot.empty();
  if (!p.window.Open(settings, error)) {
    err << "tessel: " << error << "\n";
    return 3;
  }
  // Built by the driver while the engine is made.
  Backends::ShaderBuild shader;

  EngineConfig config;
  if (!options.assetsDir.empty()) config.assetsDir = options.assetsDir;
  if (!options.dataDir.empty()) config.dataDir = options.dataDir;
  p.framebuffer = p.window.FramebufferSize();
  config.screenWidth = std::max(p.framebuffer.x, 1);
  config.screenHeight = std::max(p.framebuffer.y, 1);
  config.pixelsPerMillimetre = p.window.PixelsPerMillimetre();
  p.engine = std::make_unique<Engine>(config);
  Engine& engine = *p.engine;
  for (const auto& [key, value] : options.setInts) engine.Settings().SetInt(key, value);
  for (const auto& [key, value] : options.setStrings) engine.Settings().SetString(key, value);
#ifdef __EMSCRIPTEN__
  // The first start stores its language; on the page that write waits for the first frame.
  engine.Settings().HoldWrites();
  // The page's assets are the build's data file, unpacked whole only when its checksum matched.
  engine.GetResources().Seal();
#endif
  if (options.seed) Random::InitState(*options.seed);
  // The renderer is set going before the content loads: the GPU warms up meanwhile (in a
  // browser that takes longer than the whole start). Its atlas paints from the first frame on,
  // by when the painter is made.
  p.atlas = std::make_unique<Backends::SpriteAtlas>(
      [&p](const Sprite& sprite, float pixelsPerUnit) {
        return p.painter ? p.painter->Paint(sprite, pixelsPerUnit) : Bitmap();
      },
      2048, 4, PaintPixelsPerFrame, DraftScale);
  p.renderer = std::make_unique<Backends::GlesRenderer>(*p.atlas, &p.font, std::move(shader));
  if (!p.renderer->Init(error)) {
    err << "tessel: " << error << "\n";
    return 2;
  }
  if (!Scenes::RegisterGameContent(engine, &p.shapes)) {
    err << "tessel: the game's content could not be loaded (see the log above)\n";
    return 2;
  }
#ifdef __EMSCRIPTEN__
  // The app's activation is logged and kept once the first frame is drawn.
  if (AnalyticsSdk* sdk = engine.Analytics()) sdk->HoldRecords();
#endif
  engine.SetAudio(&p.sound);
  InstallUrlOpener(engine, Misc::RateUsScript::ConfiguredPage());
  // A recording starts with the game; the sound device opens once the first frame is shown (in
  // a browser, at the first touch).
  if (!options.audioOut.empty()) OpenSound();

  p.painter = std::make_unique<Scenes::Look::LookPainter>(*p.shapes);
#ifdef __EMSCRIPTEN__
  // One core paints and draws: a large picture is sharpened a share a frame, never in one long task.
  p.atlas->PaintInBands(p.painter->AsBandPainter());
#endif
  if (auto fontFile = engine.GetResources().FindFile(FontFile); !fontFile || !p.font.Load(*fontFile, error))
    err << "tessel: no text will show: " << (fontFile ? error : std::string("no ") + FontFile + " in the assets")
        << "\n";
  const auto& levels = Gameplay::Data::Level::Levels();
  if (levels.empty()) {
    err << "tessel: no levels under " << (engine.GetResources().Root() / "Levels").string() << "\n";
    return 2;
  }

  std::string scene = options.scene.empty() ? (engine.HasScene("Menu") ? "Menu" : "Game") : options.scene;
  if (!engine.HasScene(scene)) {
    err << "tessel: no scene named \"" << scene << "\"\n";
    return 2;
  }
  const int next = UI::MainMenu::PlayButton::LastLevelIndex();
  if (next < 0) {
    err << "tessel: no level under " << (engine.GetResources().Root() / "Levels").string()
        << " can be played (see the log above)\n";
    return 2;
  }
  Gameplay::Data::Level::SelectedLevel = levels[static_cast<std::size_t>(next)];
#ifndef __EMSCRIPTEN__  // the page has no command line: the moments set up from one stay out of its download
  if (!options.daily.empty()) {
    if (!SelectDaily(engine, options.daily, err)) return 2;
    scene = "Game";
  }
#endif
  engine.LoadSceneImmediate(scene);
#ifdef __EMSCRIPTEN__
  // The page's loading bar has bridged the wait: the first scene shows in the first frame
  // instead of fading in from a blank one.
  if (auto* blind = engine.FindObjectOfType<UI::General::SceneTransitionScreen>()) blind->fadeIn = false;
  // The faint shapes behind the map are not worth painting before it shows.
  if (auto* drift = engine.FindObjectOfType<UI::Map::MapBackgroundParallax>())
    drift->appearSeconds = DriftAppearSeconds;
#endif

#ifndef __EMSCRIPTEN__
  Backends::HeadlessRunner runner(engine, FixedFrameSeconds);
  if (!SetUpMoment(runner, options, error)) {
    err << "tessel: " << error << "\n";
    return 1;
  }
  // A script of pointer events brings the game to the moment pictured (the settings panel open,
  // a tap on a locked level).
  if (!options.inputFile.empty()) {
    InputScript script;
    if (!InputScript::Load(options.inputFile, script, error)) {
      err << "tessel: " << error << "\n";
      return 2;
    }
    script.Play(runner, [&] { DumpScene(engine, out); });
  }
  if (options.printMoves) {
    Autoplayer player(runner);
    if (!player.WaitForBoard(error)) {
      err << "tessel: " << error << "\n";
      return 1;
    }
    for (const PieceMove& move : SolutionMoves(runner)) {
      Vector2 from = Backends::FramebufferToCursor(move.from, p.window.WindowSize(), p.framebuffer);
      Vector2 to = Backends::FramebufferToCursor(move.to, p.window.WindowSize(), p.framebuffer);
      out << "move piece=\"" << move.piece << "\" from=" << std::lround(from.x) << "," << std::lround(from.y)
          << " to=" << std::lround(to.x) << "," << std::lround(to.y) << "\n";
    }
    out.Flush();
    p.pieces.emplace(out);
  }
#endif
  // A scripted moment keeps its own pointer (a held piece); a stray mouse must not spoil it.
  bool scripted = options.holdPiece || !options.screenshot.empty() || !options.inputFile.empty();
  if (!scripted) p.window.RouteInputTo(&engine.Pointer());
  p.window.OnMinimised([&engine](bool minimised) { engine.SetApplicationPaused(minimised); });
  lastSeconds = p.window.Seconds();
#ifdef __EMSCRIPTEN__
  // A page's start is no touch: until the player's first one, frames come at the background's
  // pace, not at every frame of the display for the seconds after a touch.
  p.pacer = FramePacer(lastSeconds - FramePacer::ActiveSeconds);
#else
  p.pacer = FramePacer(lastSeconds);
#endif
  return 0;
}

void WindowGame::OpenSound() {
  soundOpened = true;
#if defined(TESSEL_HAVE_WEB_AUDIO) || defined(TESSEL_HAVE_OPENAL)
  Parts& p = *parts;
  std::string error;
#ifdef TESSEL_HAVE_WEB_AUDIO
  p.audio = Backends::Web::WebAudio::Open(&error);
#else
  p.audio = options.audioOut.empty() ? Backends::OpenAlAudio::OpenDevice("", &error)
                                     : Backends::OpenAlAudio::OpenWaveRender(options.audioOut, 44100, &error);
#endif
  if (p.audio)
    p.sound.Attach(p.audio.get());
  else
    err << "tessel: no sound (" << error << ")\n";
#endif
}

bool WindowGame::Frame() {
  Parts& p = *parts;
#ifndef __EMSCRIPTEN__
  if (!soundOpened && framesDrawn > 0) OpenSound();
#endif
  bool fixedStep = options.frames > 0 || !options.screenshot.empty();
  if (fixedStep)
    p.window.PollEvents();
  else
    p.window.WaitEvents(p.pacer.WaitSeconds(p.window.Seconds()));
  if (p.window.CloseRequested() || stopRequested) return false;
#ifdef __EMSCRIPTEN__
  if (framesDrawn > 0) {
    p.engine->Settings().ReleaseWrites();
    if (AnalyticsSdk* sdk = p.engine->Analytics()) sdk->ReleaseRecords();
  }
#endif
  double now = p.window.Seconds();
  if (p.window.TakeInput()) {
    p.pacer.NoteInput(now);
#ifdef __EMSCRIPTEN__
    // A page may not sound before the player's first touch, and opening the sound there is a
    // long wait: it opens with that touch, before the touch is handled, so its click is heard.
    if (!soundOpened && framesDrawn > 0) OpenSound();
#endif
  }
  Vector2Int size = p.window.FramebufferSize();
  bool resized = size != p.framebuffer && size.x > 0 && size.y > 0;
  if (resized) {
    p.framebuffer = size;
    p.engine->SetScreenSize(size.x, size.y);
    // The page changes its pixels per point as it goes: a millimetre holds as many more.
    p.engine->SetPixelsPerMillimetre(p.window.PixelsPerMillimetre());
  }
  // The browser calls at every frame of its display; nothing is done on those not due.
  if (!fixedStep && !resized && !p.pacer.Due(now)) return true;
  stepStarted = now;
  [[maybe_unused]] const unsigned long scenesBefore = p.engine->ScenesLoaded();  // the page's split below
  p.engine->Frame(fixedStep ? FixedFrameSeconds : now - lastSeconds);
  Misc::SaveData::ReportWrites();
  lastSeconds = now;
#ifdef __EMSCRIPTEN__
  // A frame that ended in a new scene has built it; its pictures are painted and drawn at the
  // next step, so the two halves are two short tasks of the page, not one long one. The screen
  // is covered by the old scene's blind meanwhile.
  if (!fixedStep && framesDrawn > 0 && p.engine->ScenesLoaded() != scenesBefore) {
    p.pacer.Stepped(now, true);
    p.pacer.Unfinished();
    return true;
  }
#endif
  if (p.pieces) p.pieces->AfterFrame(*p.engine, p.window.LastPointer());
  DrawList list = BuildDrawList(*p.engine);
  bool changed = fixedStep || resized || framesDrawn == 0 || !SamePicture(list, p.shown);
  // The pictures still drafted are sharpened a share a step; the same picture is drawn again
  // only once that placed a sharper one, not for a step that painted a band of a large one.
  bool prepared = false;
  if (!changed && p.atlas && p.atlas->LeftForLater() > 0 && p.framebuffer.x > 0 && p.framebuffer.y > 0) {
    changed = p.renderer->Prepare(list, p.framebuffer);
    prepared = true;
  }
  if (changed) {
    DrawAndShow(list, prepared);
#ifndef __EMSCRIPTEN__  // the page measures its own, showing included (NoteFrameCost)
    p.pacer.NoteFrameCost(p.window.Seconds() - stepStarted);
#endif
  }
  p.shown = std::move(list);
  p.pacer.Stepped(now, changed);
  if (p.atlas && p.atlas->LeftForLater() > 0) p.pacer.Unfinished();
  ++stepsTaken;
  // A scripted drag must not start before the window has shown a few frames: input that arrives
  // during the first, slow frame would all land in one frame and never move the piece.
  if (stepsTaken == ReadyAfterFrames && options.printMoves) {
    out << "ready\n";
    out.Flush();
  }
  int last = std::max(options.frames, options.screenshot.empty() ? 0 : 1);
  return !(last > 0 && framesDrawn >= last);
}

void WindowGame::DrawAndShow(const DrawList& list, bool prepared) {
  Parts& p = *parts;
  if (p.framebuffer.x <= 0 || p.framebuffer.y <= 0) return;  // minimised
  if (prepared)
    p.renderer->DrawPrepared();
  else
    p.renderer->Draw(list, p.framebuffer);
  ++framesDrawn;
#ifndef __EMSCRIPTEN__
  if (!options.screenshot.empty() && framesDrawn == std::max(options.frames, 1)) {
    std::string error;
    if (!Backends::WritePng(p.renderer->ReadPixels(p.framebuffer), options.screenshot, error)) {
      err << "tessel: " << error << "\n";
      exitCode = 1;
    } else {
      out << "screenshot " << options.screenshot << " " << p.framebuffer.x << "x" << p.framebuffer.y << "\n";
    }
  }
#endif
  p.window.SwapBuffers();
  if (framesDrawn == 1 && options.timing) {
    double ms = std::chrono::duration<double, std::milli>(Platform::SteadyClock::now() - started).count();
    out << "first frame " << ms << " ms after start\n";
  }
}

double WindowGame::SecondsSinceInput() const { return parts->window.Seconds() - parts->pacer.LastInput(); }

double WindowGame::FrameCost() const { return parts->pacer.FrameCost(); }

void WindowGame::NoteFrameCost(double seconds) { parts->pacer.NoteFrameCost(seconds); }

double WindowGame::SecondsUntilDue() const { return parts->pacer.WaitSeconds(parts->window.Seconds()); }

void WindowGame::Dump(TextOut& to) const {
  if (parts->engine) DumpScene(*parts->engine, to);
}

int RunWindow(const DriverOptions& options, std::ostream& out, std::ostream& err) {
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGINT, RequestStop);
  StreamTextOut outText(out), errText(err);
  WindowGame game(outText, errText);
  if (int code = game.Start(options)) return code;
  while (game.Frame()) {
  }
  if (options.dump) game.Dump(outText);
  return game.ExitCode();
}

}  // namespace App
