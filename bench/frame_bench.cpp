// One frame of the game scene with 3 to 120 pieces, one held: the engine's step and draw list,
// the quads built from it, and (with a display) the GL submission; and the window's start.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/driver/autoplayer.h"
#include "bench_support.h"
#include "gameplay/data/level.h"
#include "gameplay/level_map.h"
#include "gameplay/pentomino_shape.h"
#include "generator/level_composer.h"
#include "platform/backends/glfw_gles/font_atlas.h"
#include "platform/backends/glfw_gles/quad_builder.h"
#include "platform/backends/glfw_gles/sprite_atlas.h"
#include "platform/backends/headless/headless_runner.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "progress/save_data.h"
#include "scenes/game_content.h"
#include "scenes/look/look_painter.h"
#ifdef TESSEL_HAVE_WINDOW
#include <GLES2/gl2.h>

#include "app/window/game_window.h"
#include "app/window/window_game.h"
#include "platform/backends/glfw_gles/gles_renderer.h"
#endif

namespace {
using namespace Platform;

std::filesystem::path FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tessel-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return std::filesystem::temp_directory_path();
  return pattern;
}

// Dominoes on a board six cells wide, three a row; twelve are as many pieces as a large level holds.
Gameplay::Data::LevelPtr DominoLevel(const Generator::ShapeCatalogue& shapes, int pieces) {
  int domino = 0;
  for (std::size_t i = 0; i < shapes.Shapes().size(); ++i)
    if (shapes.Shapes()[i].Name == "D2-0") domino = static_cast<int>(i);
  std::vector<Generator::SolutionPlace> places;
  for (int i = 0; i < pieces; ++i) places.push_back({domino, {2 * (i % 3), i / 3}});
  auto level = std::make_shared<Gameplay::Data::Level>(
      Generator::ComposeLevel(shapes, places, "bench_dominoes", BenchSupport::BenchTray()));
  level->SourcePath = "bench_dominoes.json";
  return level;
}

// The game scene of a domino level, its first piece held by a pointer that keeps moving.
class HeldPieceScene {
 public:
  explicit HeldPieceScene(int pieces = 12) : engine(Config()), runner(engine) {
    Misc::SaveData::ForgetInstance();
    ok = Scenes::RegisterGameContent(engine);
    auto shapesFile = engine.GetResources().FindFile("shapes.json");
    if (!ok || !shapesFile) return;
    shapes = Generator::ShapeCatalogue::Load(*shapesFile);
    auto level = DominoLevel(shapes, pieces);
    Gameplay::Data::Level::SetLevelsForTests({level});
    Gameplay::Data::Level::SelectedLevel = level;
    engine.LoadSceneImmediate("Game");
    App::Autoplayer player(runner);
    std::string error;
    ok = player.WaitForBoard(error);
    if (!ok) return;
    Gameplay::PentominoShape& piece = *player.Board()->Shapes().front();
    grip = runner.WorldToScreen(piece.Cells().front()->Position());
    runner.PointerDown(grip);
    runner.Step();
    runner.PointerMove(grip + Vector2(0, 200));
    runner.Step(20);
    ok = piece.IsDragged();
  }
  ~HeldPieceScene() {
    Gameplay::Data::Level::UnloadLevels();
    Misc::SaveData::ForgetInstance();
  }

  // One frame with the finger a pixel further on.
  DrawList Frame() {
    wiggle = -wiggle;
    runner.PointerMove(grip + Vector2(wiggle, 200));
    engine.Frame(1.0 / 60.0);
    return BuildDrawList(engine);
  }

  bool ok = false;
  Generator::ShapeCatalogue shapes;

 private:
  static EngineConfig Config() {
    EngineConfig config;
    config.dataDir = FreshFolder();
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    return config;
  }
  LogCapture quiet;
  Engine engine;
  Backends::HeadlessRunner runner;
  Vector2 grip{0};
  float wiggle = 1;
};

void PieceCounts(benchmark::internal::Benchmark* b) {
  for (int pieces : {3, 12, 30, 60, 120}) b->Arg(pieces);
}

void BM_GameFrameHeadless(benchmark::State& state) {
  HeldPieceScene scene(static_cast<int>(state.range(0)));
  if (!scene.ok) return state.SkipWithError("the domino scene did not come up with a held piece");
  std::size_t items = 0;
  for (auto _ : state) {
    DrawList list = scene.Frame();
    items = list.items.size();
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_GameFrameHeadless)->Apply(PieceCounts)->Unit(benchmark::kMicrosecond);

// The renderer's CPU side for that frame: sprites found in the warm atlas, text laid out, quads batched.
void BM_GameFrameQuads(benchmark::State& state) {
  HeldPieceScene scene(static_cast<int>(state.range(0)));
  if (!scene.ok) return state.SkipWithError("the domino scene did not come up with a held piece");
  Scenes::Look::LookPainter painter(scene.shapes);
  Backends::SpriteAtlas atlas(painter.AsPainter());
  Backends::FontAtlas font;
  std::string error;
  font.Load(std::filesystem::path(TESSEL_BUILD_ASSETS) / "Fonts/DejaVuSans.ttf", error);
  Backends::QuadBuilder builder(atlas, &font);
  Backends::FrameGeometry frame;
  DrawList list = scene.Frame();
  builder.Build(list, {1080, 1920}, frame);  // paints everything once
  for (auto _ : state) {
    builder.Build(list, {1080, 1920}, frame);
    benchmark::DoNotOptimize(frame.vertices.data());
  }
  state.counters["quads"] = frame.QuadCount();
  state.counters["batches"] = static_cast<double>(frame.batches.size());
}
BENCHMARK(BM_GameFrameQuads)->Apply(PieceCounts)->Unit(benchmark::kMicrosecond);

// Each pentomino's pictures painted one after another, as the web build paints them, at the scale
// a phone's board asks for (about 88 texels a cell).
void BM_PaintPieceSprites(benchmark::State& state) {
  LogCapture quiet;
  auto shapesFile = std::filesystem::path(TESSEL_SOURCE_ASSETS) / "shapes.json";
  Generator::ShapeCatalogue shapes = Generator::ShapeCatalogue::Load(shapesFile);
  Scenes::Look::LookPainter painter(shapes);
  std::vector<Sprite> sprites;
  for (const auto& shape : shapes.Shapes()) {
    bool firstTurn = shape.Name.size() > 2 && shape.Name.compare(shape.Name.size() - 2, 2, "-0") == 0;
    if (shape.Cells.Cells().size() != 5 || !firstTurn) continue;
    for (const char* layer : {"body", "outline", "shadow", "flare"}) {
      Sprite sprite;
      sprite.name = "piece/" + shape.Name + "/" + layer;
      sprite.size = Vector2(shape.Cells.Width(), shape.Cells.Height());
      sprites.push_back(sprite);
    }
  }
  if (sprites.empty()) return state.SkipWithError("no pentominoes in shapes.json");
  std::size_t pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (const Sprite& sprite : sprites) {
      Bitmap image = painter.Paint(sprite, 88);
      pixels += image.Pixels.size() / 4;
      benchmark::DoNotOptimize(image.Pixels.data());
    }
  }
  state.counters["sprites"] = static_cast<double>(sprites.size());
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_PaintPieceSprites)->Unit(benchmark::kMillisecond);

#ifdef TESSEL_HAVE_WINDOW
// The frame drawn through OpenGL ES into a 540 x 960 window (Mesa's llvmpipe under Xvfb), up to
// glFinish: quads, uploads of nothing new, one draw call per batch.
void BM_GameFrameGlSubmit(benchmark::State& state) {
  App::GameWindow window;
  std::string error;
  App::WindowSettings settings;
  settings.vsync = false;
  if (!window.Open(settings, error)) return state.SkipWithError(("no window: " + error).c_str());
  HeldPieceScene scene;
  if (!scene.ok) return state.SkipWithError("the domino scene did not come up with a held piece");
  Scenes::Look::LookPainter painter(scene.shapes);
  Backends::SpriteAtlas atlas(painter.AsPainter());
  Backends::FontAtlas font;
  font.Load(std::filesystem::path(TESSEL_BUILD_ASSETS) / "Fonts/DejaVuSans.ttf", error);
  Backends::GlesRenderer renderer(atlas, &font);
  if (!renderer.Init(error)) return state.SkipWithError(error.c_str());
  DrawList list = scene.Frame();
  Vector2Int size = window.FramebufferSize();
  renderer.Draw(list, size);
  glFinish();
  for (auto _ : state) {
    renderer.Draw(list, size);
    glFinish();
  }
  state.counters["draw_calls"] = renderer.LastDrawCalls();
}
BENCHMARK(BM_GameFrameGlSubmit)->Unit(benchmark::kMicrosecond)->UseRealTime();

// From nothing to the first frame shown: window and GL context, engine, content, sound, font,
// the scene, its pictures painted, drawn and swapped. Run in the process, so the dynamic
// loader's part is not in it (tessel --timing prints the whole).
void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    App::DriverOptions options;
    options.dataDir = FreshFolder().string();
    options.frames = 1;
    Platform::StringTextOut out, err;
    App::WindowGame game(out, err);
    if (game.Start(options) != 0) return state.SkipWithError(("no game window: " + err.Text()).c_str());
    game.Frame();
    state.PauseTiming();
    Gameplay::Data::Level::UnloadLevels();
    Misc::SaveData::ForgetInstance();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
#endif

}  // namespace
