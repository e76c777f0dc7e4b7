// Leaving a scene, and the steps a component's own type does not have.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using TestSupport::Journal;
using TestSupport::LifecycleProbe;
using TestSupport::Lines;

class SceneLeavingTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    engine.RegisterScene("Empty", [](Scene&) {});
  }
};

TEST_F(SceneLeavingTest, EveryComponentIsDisabledThenEveryOneDestroyedInTheScenesOrder) {
  LoadScene([this](Scene& scene) {
    GameObject& a = scene.CreateObject("A");
    a.AddComponent<LifecycleProbe>(journal, "A");
    GameObject& b = scene.CreateObject("B");
    b.AddComponent<LifecycleProbe>(journal, "B");
    scene.CreateObject("A child", &a.GetTransform()).AddComponent<LifecycleProbe>(journal, "a");
    GameObject& hidden = scene.CreateObject("Hidden", &b.GetTransform());
    hidden.AddComponent<LifecycleProbe>(journal, "h");
    hidden.SetActive(false);
  });
  engine.Frame(0.1);
  journal.clear();

  engine.LoadSceneImmediate("Empty");

  // The inactive object was never enabled, so it is not disabled; it was never awoken either,
  // so it hears no OnDestroy.
  EXPECT_EQ(journal,
            (Journal{"A:OnDisable", "B:OnDisable", "a:OnDisable", "A:OnDestroy", "B:OnDestroy", "a:OnDestroy"}));
  EXPECT_TRUE(engine.ActiveScene().Objects().empty());
}

TEST_F(SceneLeavingTest, AnObjectKeptWhileTheSceneGoesSurvivesIt) {
  LoadScene([this](Scene& scene) {
    scene.CreateObject("First").AddComponent<LifecycleProbe>(journal, "F");
    scene.CreateObject("Keeper").AddComponent<LifecycleProbe>(journal, "K");
  });
  GameObject* keeper = engine.ActiveScene().Find("Keeper");
  engine.ActiveScene().Find("First")->GetComponent<LifecycleProbe>()->hooks["OnDisable"] = [this, keeper] {
    engine.DontDestroyOnLoad(*keeper);
  };

  engine.LoadSceneImmediate("Empty");

  EXPECT_EQ(Lines(journal, "K:"), (Journal{"K:Awake", "K:OnEnable"})) << "kept before its turn came";
  ASSERT_EQ(engine.KeptScene().Find("Keeper"), keeper);
  EXPECT_TRUE(keeper->ActiveInHierarchy());
}

TEST_F(SceneLeavingTest, WhatTheLeavingStepsMakeGoesWithTheScene) {
  LoadScene([this](Scene& scene) { scene.CreateObject("Maker").AddComponent<LifecycleProbe>(journal, "M"); });
  auto& maker = *engine.ActiveScene().Find("Maker")->GetComponent<LifecycleProbe>();
  maker.hooks["OnDestroy"] = [this] {
    GameObject& late = engine.ActiveScene().CreateObject("Late");
    late.AddComponent<LifecycleProbe>(journal, "L");
    engine.ActiveScene().CreateObject("Late child", &late.GetTransform()).AddComponent<LifecycleProbe>(journal, "c");
  };

  engine.LoadSceneImmediate("Empty");

  EXPECT_EQ(Lines(journal, "L:").back(), "L:OnDestroy");
  EXPECT_EQ(Lines(journal, "c:").back(), "c:OnDestroy");
  EXPECT_TRUE(engine.ActiveScene().Objects().empty());
}

// Components with an Update and nothing else, and with a Start as well: in each case the first
// Update comes in the same frame, as a component is started before its first Update.
struct UpdateOnly : Component {
  Journal* journal = nullptr;
  std::string tag;
  void Update() override { journal->push_back(tag + ":Update"); }
};

TEST_F(SceneLeavingTest, AComponentWithoutAStartIsFirstUpdatedWhenOneWithAStartWouldBe) {
  enum class AddedIn { BeforeTheFrame, StartPass, UpdatePass };
  struct Case {
    const char* name;
    AddedIn when;
    int frameOfFirstUpdate;  // counted from 1, the frame of the addition
  };
  const Case cases[] = {
      {"before the frame", AddedIn::BeforeTheFrame, 1},
      {"during the start pass", AddedIn::StartPass, 2},
      {"during the update pass", AddedIn::UpdatePass, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    LoadScene([this](Scene& scene) { scene.CreateObject("Host").AddComponent<LifecycleProbe>(journal, "Host"); });
    GameObject& host = *engine.ActiveScene().Find("Host");
    bool added = false;
    auto addBoth = [this, &host, &added] {
      if (added) return;
      added = true;
      auto& bare = host.AddComponent<UpdateOnly>();
      bare.journal = &journal;
      bare.tag = "bare";
      host.AddComponent<LifecycleProbe>(journal, "full");
    };
    if (c.when == AddedIn::BeforeTheFrame) {
      engine.Frame(0.1);  // the host has started: its own Start pass is behind it
      addBoth();
    } else {
      host.GetComponent<LifecycleProbe>()->hooks[c.when == AddedIn::StartPass ? "Start" : "Update"] = addBoth;
    }
    for (int frame = 1; frame <= 3; ++frame) {
      journal.push_back("frame " + std::to_string(frame));
      engine.Frame(0.1);
    }
    auto frameOf = [this](const std::string& line) {
      int frame = 0;
      for (const auto& entry : journal) {
        if (entry.rfind("frame ", 0) == 0) frame = std::stoi(entry.substr(6));
        if (entry == line) return frame;
      }
      return -1;
    };
    EXPECT_EQ(frameOf("full:Update"), c.frameOfFirstUpdate);
    EXPECT_EQ(frameOf("bare:Update"), c.frameOfFirstUpdate);
  }
}

}  // namespace
