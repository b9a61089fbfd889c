// Services of the application object for other subsystems: camera events
// for the main window, video refresh listeners and the CD-writing log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/events/CBurnLog.h"
#include "app/events/CVideoRefreshListenerAccu.h"
#include "app/events/CameraEvents.h"
#include "app/events/PlayerDefaults.h"
#include "app/route/IMessageBoxRoute.h"
#include "platform/files/PathConversion.h"
#include "platform/registry/Registry.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

// Stands in for the main window and writes down each call as text with its arguments, so one
// vector comparison checks which calls came, with what values and in what order.
class Window : public ICameraEventTarget {
 public:
  explicit Window(bool list) : m_list(list) {}
  bool HasCameraList() override { return m_list; }
  void SendToCameraList(UINT message, WPARAM wParam, LPARAM lParam) override {
    calls.push_back("send " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
  }
  void DescribeCamera(const char* id, LPARAM parameter, const char* name) override {
    calls.push_back(std::string("describe ") + id + " " + std::to_string(parameter) + " " + name);
  }
  void PostCommand(UINT command) override { calls.push_back("post " + std::to_string(command)); }
  std::vector<std::string> calls;

 private:
  bool m_list;
};

// The rows cover the three outcomes. With a camera list the event becomes a single message that
// carries the parameter 7 as its lParam. Without one the camera is described first and the command
// posted after it. A first argument other than 0 drops the event even though a camera list is
// there.
TEST(AppEvents, CameraEventsReachTheCameraListOrStartTheImport) {
  CCameraEventRouter router;
  router.OnWiaEvent(0, "cam", 7, "Camera");  // no main window: dropped
  const struct {
    bool list;
    int reserved;
    std::vector<std::string> calls;
  } cases[] = {
      {true, 0, {"send 1373 1 7"}},
      {false, 0, {"describe cam 7 Camera", "post 34240"}},
      {true, 1, {}},
  };
  for (const auto& c : cases) {
    Window window(c.list);
    // The target is set apart from the router and points at an object of this loop pass, so it is
    // cleared again before the window goes out of scope.
    SetCameraEventTarget(&window);
    router.OnWiaEvent(c.reserved, "cam", 7, "Camera");
    SetCameraEventTarget(nullptr);
    EXPECT_EQ(window.calls, c.calls) << c.list << " " << c.reserved;
  }
}

// Several listeners write to one shared log, which shows the order between them and not just that
// each was called. The log is held by reference and must outlive them.
class Redraw : public IVideoRefreshListener {
 public:
  Redraw(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void OnVideoRefresh(int value) override { m_log.push_back(m_name + std::to_string(value)); }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

// The first notification goes to an empty list and must leave no trace. Taking out the middle
// listener must not disturb the order of the two around it, so the value 5 gives "a5" and then
// "c5".
TEST(AppEvents, VideoRefreshReachesTheListenersInOrder) {
  std::vector<std::string> log;
  Redraw a(log, "a"), b(log, "b"), c(log, "c");
  CVideoRefreshListenerAccu listeners;
  listeners.NotifyVideoRefresh(1);
  for (Redraw* r : {&a, &b, &c}) listeners.AddListener(r);
  listeners.RemoveListener(&b);
  listeners.NotifyVideoRefresh(5);
  EXPECT_EQ(log, (std::vector<std::string>{"a5", "c5"}));
}

// Takes over the message boxes for as long as it lives and answers IDOK at once, so nothing waits
// for a user. The destructor takes the route back, otherwise a later box would go to a destroyed
// object.
class Boxes : public IMessageBoxRoute {
 public:
  Boxes() { SetMessageBoxRoute(this); }
  ~Boxes() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR text, UINT) override {
    shown.emplace_back(text);
    return IDOK;
  }
  std::vector<std::string> shown;
};

// Follows one log through its states: closed, refused for want of a path, open, and closed again.
// An engine message returns 1 in either state; only where its text ends up differs.
TEST(AppEvents, TheBurnLogTakesTheEnginesMessagesWhileOpen) {
  lumira::test::TempDir dir;
  Boxes boxes;
  CBurnLog log;
  EXPECT_EQ(log.OnBurnEngineMessage(CBurnLog::kError, "no disc"), 1);
  EXPECT_EQ(boxes.shown, std::vector<std::string>{"Error: no disc"}) << "shown without a log";
  EXPECT_FALSE(log.CloseBurnLog(false));
  EXPECT_FALSE(log.OpenBurnLog("album.cue")) << "no log path";

  // The log gets its path in drive form, while the test reads the same file back further down
  // through its host path.
  log.SetLogPath(platform::ToDrivePath(dir.file("burn.log")));
  ASSERT_TRUE(log.OpenBurnLog("album.cue"));
  // A second open reports success but changes nothing: the name "other.cue" must not turn up in
  // the file.
  EXPECT_TRUE(log.OpenBurnLog("other.cue")) << "already open";
  // A hint is written as its bare text, a warning and a fatal error get a heading line of their
  // own, and the unknown type 7 is accepted but leaves nothing in the file.
  const struct {
    int type;
    const char* text;
  } messages[] = {{CBurnLog::kHint, "lead-in"}, {CBurnLog::kWarning, "slow"}, {CBurnLog::kFatal, "gone"},
                  {7, "ignored"}};
  for (const auto& m : messages) EXPECT_EQ(log.OnBurnEngineMessage(m.type, m.text), 1);
  EXPECT_TRUE(log.CloseBurnLog(false));
  EXPECT_FALSE(log.IsOpen());
  // The one box counted here is the "no disc" error from before the log was opened.
  EXPECT_EQ(boxes.shown.size(), 1u) << "nothing shown while the log was open";

  const std::string text = lumira::test::TempDir::read(dir.file("burn.log"));
  // The match starts at the comma, so whatever the line holds before it is not checked.
  EXPECT_NE(text.find(", File album.cue:\r\nStarting to record CDs\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("other.cue"), std::string::npos);
  EXPECT_NE(text.find("\r\nlead-in\r\nWarning:\r\nslow\r\nFATAL ERROR:\r\ngone\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("ignored"), std::string::npos);
}

TEST(AppEvents, TheMpegPlayerGetsItsDefaults) {
  SetMpegPlayerDefaults();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Ligos\\LSX-MPEG Player", 0, KEY_QUERY_VALUE, &key),
            ERROR_SUCCESS);
  const struct {
    const char* name;
    DWORD value;
  } expected[] = {{"LIGOSSplitterOnly", 0}, {"MPEG2Only", 0}, {"Precision", 1}, {"UseOverlayMixer", 1}};
  for (const auto& e : expected) {
    // The start value 99 is none of the expected ones, so a value that was not filled in cannot
    // pass. The size is both input and output of the query and is therefore set anew for each
    // name.
    DWORD value = 99, size = sizeof value, type = 0;
    ASSERT_EQ(RegQueryValueEx(key, e.name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << e.name;
    EXPECT_EQ(value, e.value) << e.name;
  }
  RegCloseKey(key);
}

// A refresh listener belongs to the application's list while it lives.
class OwnRedraw : public CVideoRefreshListener {
 public:
  void OnVideoRefresh(int value) override { values.push_back(value); }
  std::vector<int> values;
};

// The listener is never added by hand; being constructed is enough to receive the value 2. The
// application is built before it and outlives it, so the list is there both when the listener
// joins and when it leaves.
TEST(AppEvents, ARefreshListenerJoinsTheApplicationsListForItsLifetime) {
  lumira::test::TempDir common;
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  {
    CKestruneApp app;
    std::vector<int> seen;
    {
      OwnRedraw listener;
      app.GetVideoRefreshListeners().NotifyVideoRefresh(2);
      // The values are copied out because the listener is gone at the end of this block.
      seen = listener.values;
    }
    EXPECT_EQ(seen, std::vector<int>{2});
    // Gone with its object: a later refresh reaches nobody.
    app.GetVideoRefreshListeners().NotifyVideoRefresh(3);
  }
  unsetenv("LUMIRA_COMMON_DIR");
}

}  // namespace
