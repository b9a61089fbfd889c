/*
 * Sends file change notifications to a real main window and checks the records that arrive there.
 * The window procedure Keep stores what it gets in g_records, which the test reads after it has
 * dispatched the queue. The application object must have its main window set before a notification
 * can arrive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "files/manager/FileChangeNotification.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace {

// Filled in order of arrival, which differs from the order of the calls in the test.
std::vector<FileChangeRecord> g_records;

// The receiver owns the record behind lParam: the unique_ptr frees it after the copy is stored.
// Other messages go to DefWindowProc, without which the window could not even be created.
LRESULT CALLBACK Keep(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == FileChangeMessage) {
    std::unique_ptr<FileChangeRecord> record(reinterpret_cast<FileChangeRecord*>(lParam));
    g_records.push_back(*record);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(FileChangeNotification, ReachesTheMainWindowWithWholePaths) {
  PostFileChangeNotification("C:\\a.jpg", nullptr, 0);  // no main window: nothing
  CWinApp app;
  WNDCLASS c{};
  c.lpfnWndProc = &Keep;
  c.lpszClassName = "LumiraChangeKeeper";
  RegisterClass(&c);
  CWnd main;
  main.Attach(CreateWindowEx(0, "LumiraChangeKeeper", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  app.m_pMainWnd = &main;
  // 3 + 300 = 303 characters, more than MAX_PATH (260), so a fixed path buffer on the way would
  // show as a cut path.
  const std::string longPath = "C:\\" + std::string(300, 'x');
  PostFileChangeNotification("C:\\a.jpg", "C:\\b.jpg", 2);
  // A null path arrives as an empty string. With flags 4 the new path gains a closing backslash,
  // which flags 2 does not add.
  PostFileChangeNotification(nullptr, "C:\\new", 4);
  SendFileChangeNotification(longPath.c_str(), longPath.c_str(), 4);
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  ASSERT_EQ(g_records.size(), 3u);
  // The sent one is handled before the posted ones are dispatched.
  // A long path arrives whole (with the folder's backslash).
  EXPECT_EQ(g_records[0].oldPath, longPath + "\\");
  EXPECT_EQ(g_records[1].oldPath, "C:\\a.jpg");
  EXPECT_EQ(g_records[1].newPath, "C:\\b.jpg");
  EXPECT_EQ(g_records[1].flags, 2);
  EXPECT_EQ(g_records[2].oldPath, "");
  EXPECT_EQ(g_records[2].newPath, "C:\\new\\");
  // The application must drop its pointer before the window goes, as both objects are locals of
  // this test.
  app.m_pMainWnd = nullptr;
  DestroyWindow(main.Detach());
}

}  // namespace
