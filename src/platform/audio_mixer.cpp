/*
 * Works out how loud a group is from decibel parameters attached to a tree of groups. Groups live
 * in one vector and are named by index, each holding its parent's index. AddGroup accepts only a
 * parent that already exists, so a parent's index is lower than its child's, no cycle can form and
 * walks upward end at Master. Gains are computed afresh on each query, so a SetFloat counts from
 * the next one.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_system.h"
#include "platform/log.h"

namespace Platform {

// Master must be the first entry, because MasterGroup is index 0; its parent NoGroup is what ends
// the walks upward.
AudioMixer::AudioMixer(std::string name) : name(std::move(name)) { groups.push_back({"Master", NoGroup}); }

std::shared_ptr<AudioMixer> AudioMixer::CreateGameMixer() {
  auto mixer = std::make_shared<AudioMixer>("Game Mixer");
  int sfx = mixer->AddGroup("Sfx");
  mixer->AddGroup("Ui", sfx);
  int music = mixer->AddGroup("Music");
  mixer->ExposeParameter("SfxVolume", sfx);
  mixer->ExposeParameter("MusicVolume", music);
  // A second parameter on the same group multiplies with the first, so ducking leaves the stored
  // music volume alone: -20 dB on both gives 0.1 * 0.1 = 0.01.
  mixer->ExposeParameter("MusicDuck", music);
  return mixer;
}

int AudioMixer::AddGroup(const std::string& groupName, int parent) {
  // GroupPath joins names with '/', so a name containing one would read as two segments.
  if (groupName.empty() || groupName.find('/') != std::string::npos) {
    Log::Error("Mixer \"" + name + "\": a group needs a name without '/', got \"" + groupName + "\"");
    return NoGroup;
  }
  if (!IsGroup(parent)) {
    Log::Error("Mixer \"" + name + "\": group \"" + groupName + "\" has no parent group " + std::to_string(parent));
    return NoGroup;
  }
  groups.push_back({groupName, parent});
  return GroupCount() - 1;
}

const std::string& AudioMixer::GroupName(int group) const {
  static const std::string none;
  return IsGroup(group) ? groups[group].name : none;
}

int AudioMixer::Parent(int group) const { return IsGroup(group) ? groups[group].parent : NoGroup; }

std::string AudioMixer::GroupPath(int group) const {
  std::vector<int> chain;
  // Collected from the group up to Master, then joined in reverse. A group that does not exist
  // gives an empty path.
  for (int g = group; IsGroup(g); g = groups[g].parent) chain.push_back(g);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += groups[*it].name;
  }
  return path;
}

std::vector<int> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
  std::vector<int> found;
  if (subPath.empty()) return found;
  // Tree order: depth first from Master, children in the order they were added.
  std::vector<int> stack{MasterGroup};
  while (!stack.empty()) {
    int g = stack.back();
    stack.pop_back();
    std::string path = GroupPath(g);
    // A match counts only at the start of a segment, so later occurrences are tried too. In
    // "Master/Sfx/Ui", "Ui" is found at 11 after a '/', while "fx" at 8 follows 'S' and is passed
    // over.
    for (std::size_t at = path.find(subPath); at != std::string::npos; at = path.find(subPath, at + 1)) {
      if (at == 0 || path[at - 1] == '/') {
        found.push_back(g);
        break;
      }
    }
    // Children have higher indices than their parent, so the scan can stop at g. Pushing the last
    // child first makes the stack yield the first-added one next.
    for (int child = GroupCount() - 1; child > g; --child)
      if (groups[child].parent == g) stack.push_back(child);
  }
  return found;
}

bool AudioMixer::ExposeParameter(const std::string& parameter, int group, float decibels) {
  if (!IsGroup(group)) {
    Log::Error("Mixer \"" + name + "\": parameter \"" + parameter + "\" names no group");
    return false;
  }
  if (parameter.empty() || HasParameter(parameter)) {
    Log::Error("Mixer \"" + name + "\": parameter \"" + parameter + "\" is empty or already exposed");
    return false;
  }
  parameters[parameter] = {group, std::clamp(decibels, SilentDecibels, MaximumDecibels)};
  return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  auto it = parameters.find(parameter);
  if (it == parameters.end()) {
    Log::Error("Mixer \"" + name + "\" has no exposed parameter \"" + parameter + "\"");
    return false;
  }
  // Clamping would let NaN through, since its comparisons are all false, and every gain computed
  // from it would be NaN.
  if (std::isnan(decibels)) {
    Log::Error("Mixer \"" + name + "\": parameter \"" + parameter + "\" cannot be set to NaN");
    return false;
  }
  it->second.decibels = std::clamp(decibels, SilentDecibels, MaximumDecibels);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& out) const {
  auto it = parameters.find(parameter);
  if (it == parameters.end()) return false;
  out = it->second.decibels;
  return true;
}

float AudioMixer::OwnGain(int group) const {
  float gain = 1.0f;
  for (const auto& [key, p] : parameters)
    if (p.group == group) gain *= DecibelsToGain(p.decibels);
  return gain;
}

// With Sfx at -20 dB and nothing set on Ui or Master, Ui gets 1 * 0.1 * 1 = 0.1.
float AudioMixer::EffectiveGain(int group) const {
  float gain = 1.0f;
  for (int g = group; IsGroup(g); g = groups[g].parent) gain *= OwnGain(g);
  return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
  // The formula alone would give 0.0001 at -80 dB, which is not silence. At 0 dB it gives 1, at 20
  // dB it gives 10.
  if (decibels <= SilentDecibels) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

float AudioOutput::Gain() const { return mixer ? mixer->EffectiveGain(group) : 1.0f; }

std::string AudioOutput::GroupName() const { return mixer ? mixer->GroupName(group) : std::string(); }

}  // namespace Platform
