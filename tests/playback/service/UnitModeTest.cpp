// The play engine's unit mode as the main window asks for it through the
// controller: applied at the engine's next step, refused while the engine
// renders offline, and nothing without an engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "mainwnd/controller/CTessoMain.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/service/CPlaybackService.h"
#include "playback/unit/CPlayUnit.h"

namespace {

TEST(UnitMode, TheControllerAsksTheRunningEngineUnlessItRendersOffline) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::recursive_mutex lock;
  CPlaybackService service(nullptr, lock);
  service.Register();
  CTessoMain* controller = CTessoMain::GetInstance();
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->RequestUnitMode(3)) << "no engine yet";
  ASSERT_TRUE(service.Create());
  CPlayEngine* engine = service.GetEngine();
  ASSERT_NE(engine, nullptr);
  const struct {
    const char* what;
    bool offline;
    int asked;
    bool taken;
    int mode;  // of every unit after the engine's step
  } steps[] = {
      {"in front", false, 3, true, 3},
      {"behind the other programs", false, 1, true, 1},
      {"in front again", false, 3, true, 3},
      {"rendering offline keeps the mode", true, 1, false, 3},
  };
  for (const auto& step : steps) {
    engine->SetOfflineMode(step.offline ? TRUE : FALSE);
    EXPECT_EQ(controller->RequestUnitMode(step.asked), step.taken) << step.what;
    service.ApplyUnitMode();
    for (int unit = 0; engine->GetUnit(unit); ++unit) EXPECT_EQ(engine->GetUnit(unit)->GetMode(), step.mode) << step.what;
  }
  engine->SetOfflineMode(FALSE);
  service.Destroy();
  CTessoMain::DeleteInstance();
  service.Unregister();
}

}  // namespace
