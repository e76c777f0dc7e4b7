#pragma once

namespace Misc {

// Developer actions bound to hidden controls: clear the settings, reload the scene, reset progress.
class TestMethods {
 public:
  static void ResetPreferences();
  static void ReloadScene();
  static void ResetSaveData();
};

}  // namespace Misc
