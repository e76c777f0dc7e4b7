/*
 * Each action goes straight to the current engine or the save-data singleton, and those that need
 * an engine do nothing when there is none.
 */
#include "progress/test_methods.h"

#include "platform/engine.h"
#include "progress/save_data.h"

namespace Misc {

void TestMethods::ResetPreferences() {
  if (auto* engine = Platform::Engine::Current()) engine->Settings().DeleteAll();
}

void TestMethods::ReloadScene() {
  if (auto* engine = Platform::Engine::Current()) engine->LoadScene(engine->ActiveScene().Name());
}

void TestMethods::ResetSaveData() { SaveData::Instance().Reset(); }

}  // namespace Misc
