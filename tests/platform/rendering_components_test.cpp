/*
 * Builds small scenes on a running engine and checks what they give out: quads in a draw list,
 * calls reaching an animator's playback, live particles and sampled clip times. The draw list is
 * built from the scene as it stands, without a frame having to run first, while playback, fading
 * and clips move on with the frames a test asks for. The fixtures share one sprite, and objects
 * made through them belong to the engine's active scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/animator.h"
#include "platform/draw_list.h"
#include "platform/legacy_animation.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"
#include "platform/tilemap.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;
using TestSupport::Journal;

class RenderingTest : public TestSupport::EngineTest {
 protected:
  SpritePtr sprite = std::make_shared<Sprite>(Sprite{"cell"});
  SpriteRenderer& Renderer(const std::string& name, int order) {
    return engine.ActiveScene().CreateObject(name).AddComponent<SpriteRenderer>(sprite, order);
  }
};

TEST_F(RenderingTest, TheDrawListIsSortedByOrderThenByCollectionOrder) {
  Renderer("A", 5);
  Renderer("B", -1);
  Renderer("C", 5);
  Renderer("D", 0);
  // Three ways to stay out of the list: an inactive object, a disabled component and a colour with
  // zero alpha. Their orders are the lowest of all, so one slipping through would head the list.
  Renderer("Hidden", -5).GetGameObject().SetActive(false);
  Renderer("Off", -6).SetBehaviourEnabled(false);
  Renderer("Clear", -7).SetColor({1, 1, 1, 0});
  Tilemap& map = engine.ActiveScene().CreateObject("Map").AddComponent<Tilemap>();
  map.SetSortingOrder(2);
  auto tile = std::make_shared<Tile>(Tile{"floor", sprite, {}});
  map.SetTile({0, 0, 0}, tile);
  map.SetTile({1, 0, 0}, tile);

  DrawList list = BuildDrawList(engine);

  std::vector<std::string> names;
  for (const DrawItem& item : list.items) names.push_back(item.objectName);
  // The map gives one item per tile, both at its order 2, between D at 0 and A at 5. A and C tie
  // at 5, so the order in which they were collected decides.
  EXPECT_EQ(names, (std::vector<std::string>{"B", "D", "Map", "Map", "A", "C"}));
  EXPECT_EQ(list.Count(DrawKind::Tile), 2);
  EXPECT_LT(list.FindByObject("A")->sequence, list.FindByObject("C")->sequence);
}

TEST_F(RenderingTest, ASpriteQuadSitsAroundItsPivotAtTheTransform) {
  SpriteRenderer& r = Renderer("A", 0);
  r.GetTransform().SetPosition({3, 4, 0});
  // With the pivot in the middle, the quad reaches half its size to either side: 3 - 1 and 4 - 0.5
  // give the corner (2, 3.5).
  r.SetSize({2, 1});
  DrawList list = BuildDrawList(engine);
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].corners[0], Vector2(2, 3.5f));  // bottom-left
  EXPECT_EQ(list.items[0].corners[2], Vector2(4, 4.5f));  // top-right
}

TEST(AnimatorHashTest, HashesAreStableAndDistinct) {
  const std::vector<std::string> names{"Show", "Hide",    "Out",       "Outline", "Loop Outline",
                                       "Grab", "Release", "Highlight", "Hidden"};
  std::set<int> hashes;
  for (const auto& name : names) {
    // The second argument is a copy at another address, so the hash must depend on the characters
    // alone.
    EXPECT_EQ(Animator::StringToHash(name), Animator::StringToHash(std::string(name))) << name;
    hashes.insert(Animator::StringToHash(name));
  }
  // The set drops duplicates, so equal sizes mean that no two names share a hash.
  EXPECT_EQ(hashes.size(), names.size());
  EXPECT_NE(Animator::StringToHash("show"), Animator::StringToHash("Show"));
}

struct RecordingController : AnimatorController {
  struct Playback : AnimatorPlayback {
    Journal* journal;
    explicit Playback(Journal* j) : journal(j) {}
    void OnTrigger(int hash) override { journal->push_back("trigger " + std::to_string(hash)); }
    void OnBool(int hash, bool value) override {
      journal->push_back("bool " + std::to_string(hash) + "=" + (value ? "true" : "false"));
    }
    void Update(float dt) override { journal->push_back("update " + std::to_string(dt)); }
  };
  Journal* journal = nullptr;
  std::string Name() const override { return "Recording"; }
  // The controller makes a new playback for each binding and hands it the journal pointer. That
  // pointer must be set before SetController, since Bind writes to it at once.
  std::unique_ptr<AnimatorPlayback> Bind(Animator&) const override {
    journal->push_back("bind");
    return std::make_unique<Playback>(journal);
  }
};

TEST_F(RenderingTest, AnAnimatorHandsItsParametersToThePlayback) {
  auto controller = std::make_shared<RecordingController>();
  controller->journal = &journal;
  Animator& animator = engine.ActiveScene().CreateObject("Piece").AddComponent<Animator>();
  const int grab = Animator::StringToHash("Grab"), hidden = Animator::StringToHash("Hidden");

  animator.SetTrigger(grab);  // no controller yet: only remembered
  animator.SetController(controller);
  animator.SetTrigger(grab);
  animator.SetBool(hidden, true);
  engine.Frame(0.25);

  // The trigger set before the controller arrived is not replayed: it adds to the count of 2 below
  // but leaves no line here.
  EXPECT_EQ(journal, (Journal{"bind", "trigger " + std::to_string(grab), "bool " + std::to_string(hidden) + "=true",
                              "update " + std::to_string(0.25f)}));
  EXPECT_EQ(animator.TriggerCount(grab), 2);
  // Handing a trigger to the playback does not use it up. It stays pending, even across a frame,
  // until ConsumeTrigger is called.
  EXPECT_TRUE(animator.IsTriggerPending(grab));
  animator.ConsumeTrigger(grab);
  EXPECT_FALSE(animator.IsTriggerPending(grab));
  EXPECT_TRUE(animator.GetBool(hidden));
  // This hash was used as a trigger and not as a bool, so reading it as one gives false.
  EXPECT_FALSE(animator.GetBool(grab));
  animator.SetBool(hidden, false);
  EXPECT_FALSE(animator.GetBool(hidden));
}

class ParticlesTest : public RenderingTest {
 protected:
  // Base classes are built first, so the engine and its active scene exist when this reference is
  // bound.
  ParticleSystem& particles = engine.ActiveScene().CreateObject("Sparks").AddComponent<ParticleSystem>();
};

TEST_F(ParticlesTest, ABurstPlaysOutAndStopsByItself) {
  particles.Settings().sprite = sprite;
  particles.Settings().loop = false;
  particles.Settings().burst = 6;
  particles.Play();
  EXPECT_TRUE(particles.IsPlaying());
  // The burst comes out inside Play, before a frame has run.
  EXPECT_EQ(particles.Particles().size(), 6u);
  EXPECT_EQ(BuildDrawList(engine).Count(DrawKind::Particle), 6);

  Frames(60);  // a second: past every particle's lifetime
  EXPECT_TRUE(particles.Particles().empty());
  EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(ParticlesTest, StopEndsEmissionAndLetsLiveParticlesFade) {
  particles.Settings().ratePerSecond = 30;
  particles.Play();
  // Twenty frames are a third of a second, enough for about ten particles at this rate.
  Frames(20);
  EXPECT_FALSE(particles.Particles().empty());

  particles.Stop();
  EXPECT_FALSE(particles.IsPlaying());
  // The count is taken before the next frame. Some particles may die in that frame, so the check
  // allows fewer but not more.
  std::size_t atStop = particles.Particles().size();
  engine.Frame(1.0 / 60);
  EXPECT_LE(particles.Particles().size(), atStop) << "no new particles after Stop";
  Frames(60);
  EXPECT_TRUE(particles.Particles().empty());
}

TEST_F(RenderingTest, LegacyAnimationPlaysItsClipFromTheStart) {
  std::vector<float> samples;
  LegacyAnimation& animation = engine.ActiveScene().CreateObject("Pop").AddComponent<LegacyAnimation>();
  animation.SetClip({"pop", 1.0f, [&](GameObject&, float t) { samples.push_back(t); }});

  animation.Play();
  EXPECT_EQ(samples, (std::vector<float>{0}));
  Frames(6, 0.25);
  // Six frames make 1.5 seconds for a clip of one second. The fourth frame samples the end
  // exactly, and the last two add nothing because the clip has stopped.
  EXPECT_EQ(samples, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_FALSE(animation.IsPlaying());

  animation.Play();
  engine.Frame(0.25);
  // Had the second Play gone on from the old time, this frame could not have sampled 0.25.
  EXPECT_EQ(samples.back(), 0.25f);
  EXPECT_EQ(animation.PlayCount(), 2);
}

}  // namespace
