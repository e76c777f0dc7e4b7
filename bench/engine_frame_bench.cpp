// The engine's own share of a frame over a large scene: the lifecycle passes, nothing drawn.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "platform/engine.h"

namespace {
using namespace Platform;

// Does nothing each frame, like most of an interface's parts.
class IdlePart : public Component {};

// Does a little each frame.
class TickingPart : public Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
  void LateUpdate() override { benchmark::DoNotOptimize(ticks); }
};

// A thousand rows of seven objects each (a row and its six parts, four levels deep), one row in
// ten switched off: a long level map's worth of objects.
void BM_EngineFrameWith7000Objects(benchmark::State& state) {
  BenchSupport::ScratchFolder folder;
  EngineConfig config;
  config.dataDir = folder.path;
  Engine engine(config);
  engine.RegisterScene("Rows", [](Scene& scene) {
    GameObject& list = scene.CreateObject("List");
    for (int row = 0; row < 1000; ++row) {
      GameObject& rowObject = scene.CreateObject("Row", &list.GetTransform());
      rowObject.AddComponent<IdlePart>();
      rowObject.AddComponent<TickingPart>();
      GameObject& frame = scene.CreateObject("Frame", &rowObject.GetTransform());
      frame.AddComponent<IdlePart>();
      for (int part = 0; part < 5; ++part) {
        GameObject& piece = scene.CreateObject("Part", &frame.GetTransform());
        piece.AddComponent<IdlePart>();
        if (part == 0) piece.AddComponent<TickingPart>();
      }
      if (row % 10 == 9) rowObject.SetActive(false);
    }
  });
  engine.LoadSceneImmediate("Rows");
  engine.Frame(1.0 / 60.0);
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  state.counters["objects"] = static_cast<double>(engine.ActiveScene().Objects().size());
}
BENCHMARK(BM_EngineFrameWith7000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
