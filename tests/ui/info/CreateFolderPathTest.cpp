/*
 * Checks that CreateFolderPathFromString creates the missing levels of a drive-form path and fails
 * where a file is in the way, and that ReadDlgItemText tells a missing control from an existing
 * one. With false as its second argument the creation reports a failure in a modal box, which a
 * queued script reads and closes.
 */
#include "ui/info/CreateFolderPath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/info/InformationTemplate.h"

namespace {

namespace fs = std::filesystem;

CString DrivePath(const fs::path& linux) { return platform::ToDrivePath(linux.string()).c_str(); }

TEST(CreateFolderPath, MissingLevelsAreCreatedFromTheTopDown) {
  lumira::test::TempDir root;
  fs::create_directory(root.path() / "one");
  // "one" exists already, so two levels remain to be created.
  const CString target = DrivePath(root.path() / "one" / "two" / "three");
  EXPECT_TRUE(CreateFolderPathFromString(target, true, nullptr));
  EXPECT_TRUE(fs::is_directory(root.path() / "one" / "two" / "three"));
  EXPECT_TRUE(CreateFolderPathFromString(target + "\\", true, nullptr)) << "an existing folder is fine";
}

TEST(CreateFolderPath, AFileInTheWayFailsAndIsReported) {
  lumira::test::TempDir root;
  root.write("taken", "x");
  const CString target = DrivePath(root.path() / "taken");
  // Made before there is an application or main window, so it has to fail without a box.
  EXPECT_FALSE(CreateFolderPathFromString(target, true, nullptr));

  CWinApp app;
  ui_test::TestApplication application;
  SetDialogApplication(&application);
  ui_test::TestMainWindow main;
  app.m_pMainWnd = &main;
  CString shown;
  // Queued first, because the failing call below returns only once its box is closed.
  main.Later([&] {
    HWND box = ::FindWindow(nullptr, "Lumira");
    ASSERT_NE(box, nullptr);
    char text[1024] = {};
    ::GetDlgItemText(box, IDC_INFORMATION, text, sizeof text);
    shown = text;
    ui_test::Click(box, IDOK);
  });
  EXPECT_FALSE(CreateFolderPathFromString(target, false, nullptr));
  app.m_pMainWnd = nullptr;
  SetDialogApplication(nullptr);
  EXPECT_GE(shown.Find("Could not create folder"), 0) << shown.GetString();
  EXPECT_GE(shown.Find("already exists"), 0) << shown.GetString();
  // The failed attempts must leave the file in place.
  EXPECT_TRUE(fs::is_regular_file(root.path() / "taken"));
}

TEST(ReadDlgItemText, AMissingItemLeavesTheTextAlone) {
  ui_test::TestMainWindow window;
  CString text("unchanged");
  // 0 means that there is no such control; once the label with id 42 exists, the same call returns
  // 1.
  EXPECT_EQ(ReadDlgItemText(42, text, &window), 0);
  EXPECT_EQ(text, CString("unchanged"));
  ::CreateWindowEx(0, "Static", "label", WS_CHILD, 0, 0, 10, 10, window.m_hWnd, reinterpret_cast<HMENU>(42), nullptr,
                   nullptr);
  EXPECT_EQ(ReadDlgItemText(42, text, &window), 1);
  EXPECT_EQ(text, CString("label"));
}

}  // namespace
