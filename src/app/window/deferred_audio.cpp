/*
 * Gives out its own voice handles and translates them to the device's, so a handle received before
 * the device exists stays valid afterwards. A live voice is in one of two maps: waiting until
 * Attach, onDevice from then on. The other calls look the handle up in both and ignore one found
 * in neither.
 */
#include "app/window/deferred_audio.h"

namespace App {
using namespace Platform;

void DeferredAudio::Attach(AudioSystem* given) {
  device = given;
  // Without a device the waiting loops are kept, so a later Attach can still start them.
  if (!device) return;
  for (auto& [voice, loop] : waiting) {
    VoiceId id = device->StartVoice(loop.start);
    // The device refused the loop; its handle is then unknown and later calls on it do nothing.
    if (id == 0) continue;
    if (loop.paused) device->PauseVoice(id);
    // Music given handle 1 early may become voice 7 on the device; the caller goes on using 1.
    onDevice[voice] = {id, loop.paused};
  }
  waiting.clear();
}

VoiceId DeferredAudio::DeviceVoice(VoiceId voice) const {
  auto it = onDevice.find(voice);
  return it == onDevice.end() ? 0 : it->second.id;
}

VoiceId DeferredAudio::StartVoice(const VoiceStart& start) {
  if (device) {
    VoiceId id = device->StartVoice(start);
    if (id == 0) return 0;
    // Handles only count up, so one forgotten by EndFrame is not given to another sound. A refused
    // start uses none.
    onDevice[nextVoice] = {id, false};
    return nextVoice++;
  }
  if (!start.settings.loop || !start.clip) return 0;  // too early to be heard
  waiting[nextVoice] = {start, false};
  return nextVoice++;
}

void DeferredAudio::UpdateVoice(VoiceId voice, const VoiceSettings& settings) {
  // Changes made while waiting are stored, so the loop starts with its latest settings.
  if (auto it = waiting.find(voice); it != waiting.end()) it->second.start.settings = settings;
  // A waiting voice has no device id, so the device pointer, still null then, is not used.
  if (VoiceId id = DeviceVoice(voice)) device->UpdateVoice(id, settings);
}

void DeferredAudio::PauseVoice(VoiceId voice) {
  if (auto it = waiting.find(voice); it != waiting.end()) it->second.paused = true;
  if (auto it = onDevice.find(voice); it != onDevice.end()) {
    it->second.paused = true;
    device->PauseVoice(it->second.id);
  }
}

void DeferredAudio::ResumeVoice(VoiceId voice) {
  if (auto it = waiting.find(voice); it != waiting.end()) it->second.paused = false;
  if (auto it = onDevice.find(voice); it != onDevice.end()) {
    it->second.paused = false;
    device->ResumeVoice(it->second.id);
  }
}

void DeferredAudio::StopVoice(VoiceId voice) {
  waiting.erase(voice);
  if (VoiceId id = DeviceVoice(voice)) device->StopVoice(id);
  // Erased after the device call, which needs the id stored here.
  onDevice.erase(voice);
}

bool DeferredAudio::IsVoicePlaying(VoiceId voice) const {
  // A waiting loop counts as playing unless paused, so callers need not start it again.
  if (auto it = waiting.find(voice); it != waiting.end()) return !it->second.paused;
  VoiceId id = DeviceVoice(voice);
  return id != 0 && device->IsVoicePlaying(id);
}

void DeferredAudio::EndFrame(double unscaledSeconds) {
  if (!device) return;
  // The device ends its frame first, so the check below sees which voices finished in it.
  device->EndFrame(unscaledSeconds);
  // Forget voices the device is done with, so the map does not grow with every sound.
  for (auto it = onDevice.begin(); it != onDevice.end();)
    it = it->second.paused || device->IsVoicePlaying(it->second.id) ? std::next(it) : onDevice.erase(it);
}

}  // namespace App
