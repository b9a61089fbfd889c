// The listenable yes/no setting tells its listeners of real changes only.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/settings/IRegistryListener.h"
#include "foundation/settings/CRegBoolListenable.h"

namespace {

// Keeps the address of the setting on each call, so a test can check both how often it was told
// and by which setting.
class Counter : public IRegistryListener {
 public:
  void OnSettingChanged(CTessoDRBase& setting) override { seen.push_back(&setting); }
  std::vector<CTessoDRBase*> seen;
};

TEST(CRegBoolListenable, EachListenerHearsEachChangeOnce) {
  CRegBoolListenable setting("Setup", "DestructiveVuvoFX", TRUE, CTessoDRBase::FLAG_USER_SETTINGS);
  Counter first, second;
  setting.AddListener(&first);
  setting.AddListener(&second);
  struct Step {
    BOOL value;
    // The running total of calls so far, not the calls of one step; it must be equal for both
    // listeners.
    size_t heard;
    const char* what;
  } steps[] = {
      {TRUE, 0, "storing the default tells nobody"}, {FALSE, 1, "a change is told"},
      {FALSE, 1, "the same value again is not"},     {TRUE, 2, "back again is a change"},
      {5, 2, "any non-zero value is the same yes"},
  };
  for (const Step& step : steps) {
    // Assignment itself tells the listeners. The last step assigns 5 over TRUE: both mean yes, so
    // the total stays 2.
    setting = step.value;
    EXPECT_EQ(first.seen.size(), step.heard) << step.what;
    EXPECT_EQ(second.seen.size(), step.heard) << step.what;
  }
  // Listeners get the setting as its base class, so the address is cast to that base before
  // comparing.
  EXPECT_EQ(first.seen.front(), static_cast<CTessoDRBase*>(&setting));
  EXPECT_TRUE(setting.GetValue());
  setting.RemoveListener(&second);
  // The setting stands at yes after the steps, so this is a real change, the third for the
  // listener that stayed.
  setting = FALSE;
  EXPECT_EQ(first.seen.size(), 3u);
  EXPECT_EQ(second.seen.size(), 2u) << "a removed listener hears nothing";
}

}  // namespace
