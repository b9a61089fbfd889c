#include "mainwnd/window/CDelayedStartServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/core/CKestruneApp.h"
#include "app/shell/CRegistryHandler.h"

namespace {

// The delayed start-up work registers the album type and checks the file
// types only for a user who agreed that the program registers with the
// desktop: a first start leaves the desktop's settings as they were.
TEST(DelayedStartServices, TheDesktopIsLeftAloneUntilTheUserAgreed) {
  CKestruneApp app;
  CDelayedStartServices services;
  const std::string album = CRegistryHandler::EntryPathOf(app.GetRegistryHandler().GetProgIdPrefix() + ".alb");

  services.RegisterAlbumFileType();
  EXPECT_FALSE(services.CheckFileAssociations());
  EXPECT_FALSE(std::filesystem::exists(album)) << "registered before the user agreed";

  app.WriteSettingInt(CRegistryHandler::kDesktopAgreementSection, CRegistryHandler::kDesktopAgreementKey, 1);
  services.RegisterAlbumFileType();
  EXPECT_TRUE(std::filesystem::exists(album));
}

}  // namespace
