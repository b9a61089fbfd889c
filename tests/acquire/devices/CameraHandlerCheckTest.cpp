/*
 * Checks when the user is told that some other program is set to start for a connected camera. One
 * test feeds handler names straight to the comparison. The fixture tests take the whole path:
 * Desktop() writes a desktop configuration into a temporary folder and points the XDG variables at
 * it, then Questions() runs the check on a card folder there and returns the texts of the boxes
 * shown. Desktop() has to come first, since it makes both the card and the handlers.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugins/RVWIA/CRVWIA.h"
#include "acquire/devices/CameraHandlerCheck.h"
#include "app/core/CKestruneApp.h"
#include "platform/devices/GphotoCamera.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The whole name is compared without regard to case: "LUMIRA" is the program itself, "lumira2" is
// another. "internal" and "tavik photo" count as its own too.
TEST(CameraHandlerCheck, OnlyAnotherProgramsHandlerIsPointedOut) {
  const struct {
    const char* handler;
    bool another;
  } cases[] = {
      {"other viewer", true}, {"lumira", false},       {"LUMIRA", false},   {"internal", false},
      {"Internal", false},    {"tavik photo", false}, {"lumira2", true},   {"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAnotherProgramsHandler(c.handler, "Lumira"), c.another) << c.handler;
}

std::vector<platform::GphotoPort> NoAttachedCameras() { return {}; }

// A camera card ("Directory Browse") and the desktop's handlers of camera
// cards in folders of the test's own, the default one named by the test.
class CameraHandlerQuestion : public testing::Test {
 protected:
  void Desktop(const std::string& defaultEntry) {
    const fs::path data = dir_.path() / "data";
    const fs::path config = dir_.path() / "config";
    fs::create_directories(data / "applications");
    fs::create_directories(config);
    fs::create_directories(dir_.path() / "card/DCIM");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // This folder is never created, which keeps handlers installed on the machine out of the
    // result.
    setenv("XDG_DATA_DIRS", (dir_.path() / "none").c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (dir_.path() / "none").c_str(), 1);
    // Both entries start this one script, so only their names and arguments tell them apart.
    const std::string program = dir_.file("viewer");
    std::ofstream(program) << "#!/bin/sh\n";
    fs::permissions(program, fs::perms::owner_all);
    std::ofstream(data / "applications" / "otherviewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Other Viewer\nExec=" << program
        << " %f\nMimeType=x-content/image-dcf;\n";
    std::ofstream(data / "applications" / "lumira.desktop")
        << "[Desktop Entry]\nType=Application\nName=Lumira\nExec=" << program << " /k %f\nMimeType=x-content/image-dcf;\n";
    // Lumira stands first here in both tests, so only the default entry in mimeapps.list can make
    // the other viewer the answer.
    std::ofstream(data / "applications" / "mimeinfo.cache")
        << "[MIME Cache]\nx-content/image-dcf=lumira.desktop;otherviewer.desktop;\n";
    std::ofstream(config / "mimeapps.list") << "[Default Applications]\nx-content/image-dcf=" << defaultEntry << ";\n";
  }
  // The questions the check asks, each answered with Cancel.
  std::vector<std::string> Questions() {
    std::vector<std::string> texts;
    auto* module = new rvwia::CRVWIA(&NoAttachedCameras);
    const std::string id = "gphoto2:Directory Browse@disk:" + dir_.file("card");
    CKestruneApp app;
    // Must stand before the check runs, as a modal box would otherwise wait for a user.
    lumira::test::ModalAnswers answers({lumira::test::ModalAnswers::Box(IDCANCEL, &texts)});
    CWnd owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    CheckCameraHandler(module, id.c_str(), "Lumira", &owner);
    owner.DestroyWindow();
    // The module is reference counted: this gives up the reference held since new.
    static_cast<IRVWiaEventCallback*>(module)->Release();
    return texts;
  }

  lumira::test::TempDir dir_;
};

TEST_F(CameraHandlerQuestion, AnotherProgramStartedForTheCameraIsNamedInTheQuestion) {
  Desktop("otherviewer.desktop");
  const std::vector<std::string> texts = Questions();
  ASSERT_EQ(texts.size(), 1u);
  // The entry says "Other Viewer", but the question shows the handler's name in lower case.
  EXPECT_NE(texts[0].find("\"other viewer\" is started automatically when the camera is connected."),
            std::string::npos)
      << texts[0];
  EXPECT_NE(texts[0].find("start the Lumira, click \"OK\""), std::string::npos) << texts[0];
}

TEST_F(CameraHandlerQuestion, TheProgramStartedForTheCameraAsksNothing) {
  Desktop("lumira.desktop");
  EXPECT_TRUE(Questions().empty());
}

}  // namespace
