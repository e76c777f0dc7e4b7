#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// A tree of named groups under "Master" with volume parameters in decibels. A sound routed to a
// group is heard at the product of the gains of the group and all its ancestors.
class AudioMixer {
 public:
  static constexpr int MasterGroup = 0;
  static constexpr int NoGroup = -1;
  // At or below this a parameter silences its group (gain 0), as a fader at its bottom does.
  static constexpr float SilentDecibels = -80.0f;
  static constexpr float MaximumDecibels = 20.0f;

  explicit AudioMixer(std::string name = "Mixer");

  // Master → "Sfx" → "Ui", Master → "Music"; "SfxVolume" on Sfx and "MusicVolume" on Music.
  // Interface clicks sit under the effects so the sound switch silences them too.
  static std::shared_ptr<AudioMixer> CreateGameMixer();

  const std::string& Name() const { return name; }

  // Returns the new group, or NoGroup (logged) for an unknown parent or an empty name.
  int AddGroup(const std::string& groupName, int parent = MasterGroup);
  int GroupCount() const { return static_cast<int>(groups.size()); }
  bool IsGroup(int group) const { return group >= 0 && group < GroupCount(); }
  // "" for a group that does not exist.
  const std::string& GroupName(int group) const;
  int Parent(int group) const;
  // "Master/Sfx/Ui".
  std::string GroupPath(int group) const;
  // Groups whose path has a segment starting with subPath ("Sfx" finds "Master/Sfx" and
  // "Master/Sfx/Ui"), in tree order, so the first is the shallowest.
  std::vector<int> FindMatchingGroups(const std::string& subPath) const;

  // A parameter starts at 0 dB. Returns false (logged) for a group that does not exist or a
  // name already in use.
  bool ExposeParameter(const std::string& parameter, int group, float decibels = 0.0f);
  bool HasParameter(const std::string& parameter) const { return parameters.count(parameter) > 0; }
  // Values are clamped to [SilentDecibels, MaximumDecibels]. False (logged) for an unknown name
  // or a value that is not a number.
  bool SetFloat(const std::string& parameter, float decibels);
  // False, leaving out untouched, for an unknown name.
  bool GetFloat(const std::string& parameter, float& out) const;

  // The group's own linear gain: the product of its parameters.
  float OwnGain(int group) const;
  // What a sound routed to the group is multiplied by: the product along the path from Master.
  // A sound with no group (NoGroup) is not attenuated.
  float EffectiveGain(int group) const;

  static float DecibelsToGain(float decibels);

 private:
  struct Group {
    std::string name;
    int parent;
  };
  struct Parameter {
    int group;
    float decibels;
  };

  std::string name;
  std::vector<Group> groups;
  std::map<std::string, Parameter> parameters;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

}  // namespace Platform
