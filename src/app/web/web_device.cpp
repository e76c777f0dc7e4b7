/*
 * Connects the engine's device services to browser calls for vibration, downloads and the file
 * picker. Vibration and saving go straight through to JavaScript, while opening a file takes two
 * stages: openFile stores the caller's handler and shows the picker, and the page later writes the
 * chosen file under a fixed path. PollWebDevice looks for that path and passes the contents to the
 * stored handler, so the handler runs inside the game's own step and not in a browser event.
 * InstallWebDevice has to run first, and one request can wait at a time.
 */
#include "app/web/web_device.h"

#include <emscripten.h>

#include <vector>

#include "platform/backends/web/web_files.h"
#include "platform/engine.h"
#include "platform/files.h"

// clang-format off
EM_JS(int, tessel_can_vibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });

// The pattern arrives as a byte address in the program's memory; shifting it right by two gives
// the index into HEAP32, so address 4096 starts at element 1024.
EM_JS(void, tessel_vibrate, (const int* pattern, int count), {
  const list = [];
  for (let i = 0; i < count; i++) list.push(HEAP32[(pattern >> 2) + i]);
  try { navigator.vibrate(list); } catch (e) { console.log('vibrate: ' + e); }
});

// The object URL is kept for ten seconds after the click, because the browser may still be reading
// it when this function returns.
EM_JS(void, tessel_save_file, (const char* name, const char* text), {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([UTF8ToString(text)], { type: 'application/json' }));
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});

// The picked file goes into the page's store of files, where the next frame finds it: its name
// first, so the file's arrival means both are there.
EM_JS(void, tessel_open_file, (const char* path), {
  const target = UTF8ToString(path);
  const input = document.createElement('input');
  input.type = 'file';
  input.accept = '.json,application/json';
  input.onchange = () => {
    const file = input.files && input.files[0];
    if (!file) return;
    file.text().then((text) => {
      tesselPutFile(target + '.name', new TextEncoder().encode(file.name));
      tesselPutFile(target, new TextEncoder().encode(text));
    });
  };
  input.click();
});
// clang-format on

namespace App {
namespace {
constexpr const char* PickedFile = "/tmp/tessel-picked-file";
// An empty handler means that nobody is waiting for a file. A second request before the first is
// answered replaces its handler.
Platform::DeviceServices::FileHandler& Waiting() {
  static Platform::DeviceServices::FileHandler handler;
  return handler;
}
}  // namespace

void InstallWebDevice(Platform::Engine& engine) {
  Platform::DeviceServices& device = engine.Device();
  // Tested once, at installation: without navigator.vibrate, device.vibrate keeps whatever value
  // it had.
  if (tessel_can_vibrate())
    device.vibrate = [](const std::vector<int>& pattern) {
      tessel_vibrate(pattern.data(), static_cast<int>(pattern.size()));
    };
  device.saveFile = [](const std::string& name, const std::string& text) {
    tessel_save_file(name.c_str(), text.c_str());
  };
  device.openFile = [](Platform::DeviceServices::FileHandler handler) {
    Waiting() = std::move(handler);
    tessel_open_file(PickedFile);
  };
}

void PollWebDevice() {
  if (!Waiting()) return;
  auto text = Platform::Files::ReadText(PickedFile);
  // Nothing has arrived yet, so the handler stays in place and the next poll looks again.
  if (!text) return;
  std::string name = Platform::Files::ReadText(std::string(PickedFile) + ".name").value_or("the picked file");
  // Both entries must go before the next request, or its first poll would find this file again and
  // deliver it at once.
  Platform::Backends::Web::WebFiles::Remove(PickedFile);
  Platform::Backends::Web::WebFiles::Remove(std::string(PickedFile) + ".name");
  // The slot is emptied before the call, so a handler that asks for another file does not have its
  // new request wiped out afterwards.
  auto handler = std::move(Waiting());
  Waiting() = nullptr;
  handler(name, *text);
}

}  // namespace App
