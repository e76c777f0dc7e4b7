// The passes and the draw list look only at the objects that may have something for them; what
// they call, and in what order, must still be what a walk over every object would find.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using TestSupport::Journal;
using TestSupport::LifecycleProbe;

// A part with nothing to do each frame, like most of an interface.
struct Idle : Component {};

class PassOrderTest : public TestSupport::EngineTest {
 protected:
  // What one frame calls, worked out by walking every object of both scenes in order.
  Journal Expected() {
    Journal starts, updates, lates;
    for (Scene* scene : {&engine.ActiveScene(), &engine.KeptScene()})
      for (const auto& object : scene->Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        for (const auto& c : object->Components()) {
          auto* probe = c->As<LifecycleProbe>();
          if (!probe || !probe->BehaviourEnabled()) continue;
          if (!started.contains(probe)) starts.push_back(probe->Tag() + ":Start");
          updates.push_back(probe->Tag() + ":Update");
          lates.push_back(probe->Tag() + ":LateUpdate");
        }
      }
    Journal all = starts;
    all.insert(all.end(), updates.begin(), updates.end());
    all.insert(all.end(), lates.begin(), lates.end());
    return all;
  }
  // One frame; only the pass steps are kept from the journal.
  Journal Frame() {
    journal.clear();
    engine.Frame(1.0 / 60.0);
    Journal passes;
    for (const std::string& line : journal)
      if (line.ends_with(":Start") || line.ends_with(":Update") || line.ends_with(":LateUpdate"))
        passes.push_back(line);
    return passes;
  }
  LifecycleProbe& Probe(GameObject& object, const std::string& tag) {
    auto& probe = object.AddComponent<LifecycleProbe>(journal, tag);
    // The journal is cleared each frame; a start is remembered here.
    probe.hooks["Start"] = [this, &probe] { started.insert(&probe); };
    return probe;
  }
  std::set<const LifecycleProbe*> started;
};

TEST_F(PassOrderTest, EachFrameCallsWhatAWalkOverEveryObjectFinds) {
  Scene& scene = engine.ActiveScene();
  GameObject& a = scene.CreateObject("A");
  GameObject& panel = scene.CreateObject("Panel");
  GameObject& b = scene.CreateObject("B", &panel.GetTransform());
  GameObject& c = scene.CreateObject("C");
  GameObject& d = scene.CreateObject("D");
  GameObject* row = nullptr;
  for (int i = 0; i < 50; ++i) (row = &scene.CreateObject("Row", &panel.GetTransform()))->AddComponent<Idle>();
  Probe(b, "b1");
  LifecycleProbe& c1 = Probe(c, "c1");
  Probe(d, "d1");
  GameObject* late = nullptr;
  LifecycleProbe* waiting = nullptr;
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"nothing", [] {}},
      {"a probe on the oldest object", [&] { Probe(a, "a1"); }},
      {"c's probe off", [&] { c1.SetBehaviourEnabled(false); }},
      {"a second probe on c", [&] { Probe(c, "c2"); }},
      {"c's first probe on again", [&] { c1.SetBehaviourEnabled(true); }},
      {"a probe on b, off before it starts", [&] { (waiting = &Probe(b, "b3"))->SetBehaviourEnabled(false); }},
      {"that probe on", [&] { waiting->SetBehaviourEnabled(true); }},
      {"probes on the last row and then on the older panel, in one frame",
       [&] { Probe(*row, "r1"), Probe(panel, "p1"); }},
      {"the panel off", [&] { panel.SetActive(false); }},
      {"a probe under the hidden panel", [&] { Probe(b, "b2"); }},
      {"the panel on", [&] { panel.SetActive(true); }},
      {"d kept across loads", [&] { engine.DontDestroyOnLoad(d); }},
      {"a new object", [&] { late = &scene.CreateObject("Late"); }},
      {"a probe on it", [&] { Probe(*late, "late1"); }},
      {"b moved under c", [&] { b.GetTransform().SetParent(&c.GetTransform()); }},
      {"c off", [&] { c.SetActive(false); }},
      {"a destroyed", [&] { engine.DestroyImmediate(a); }},
      {"c on", [&] { c.SetActive(true); }},
      {"the probed row and the late object destroyed",
       [&] { engine.DestroyImmediate(*row), engine.DestroyImmediate(*late); }},
  };
  Frame();
  for (const auto& [what, step] : steps) {
    step();
    Journal expected = Expected();
    EXPECT_EQ(Frame(), expected) << "the frame after: " << what;
  }
}

}  // namespace
