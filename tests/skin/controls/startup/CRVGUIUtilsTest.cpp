// The toolkit's start-up object creates the shared services and deletes
// them again.
#include <gtest/gtest.h>

#include <memory>

#include "skin/controls/startup/CRVGUIUtils.h"
#include "skin/controls/timer/CRVTimerObject.h"
#include "skin/core/templates/CRVControlTemplateCacheEntry.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/CRV_DIBList.h"
#include "skin/render/SkinServices.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// The inner block matters: the services are checked while the start-up object lives, and again
// after its destructor has run at the closing brace.
TEST(CRVGUIUtilsTest, TheServicesLiveWithTheStartUpObject) {
  {
    CRVGUIUtils utils;
    ASSERT_NE(GetIniReaderCache(), nullptr);
    // One below 524288 is refused, and the refusal leaves the limit in force unchanged.
    EXPECT_FALSE(SetIniReaderCacheLimit(524287));
    EXPECT_EQ(GetIniReaderCache()->GetLimit(), 524288u);
    EXPECT_NE(g_pRVStringAndIntTable, nullptr);
    EXPECT_NE(g_pRVDIBList, nullptr);
    EXPECT_NE(g_pRVTimerObject, nullptr);
    EXPECT_TRUE(HasControlTemplateFiles());
    EXPECT_EQ(CRVGUIUtils::GetGuiOptionFlags(), 0u);

    lumira::test::TempDir dir;
    // The skin is made by a script, and this part is left out where the convert program is not
    // installed. The checks after the block run either way.
    if (lumira::test::HaveProgram("convert")) {
      int exitCode = -1;
      lumira::test::RunProgram({"bash", LUMIRA_MAKE_SKIN, dir.file("skin")}, &exitCode);
      ASSERT_EQ(exitCode, 0);
      CRVControlTemplateCacheEntry* entry =
          GetControlTemplateFile(platform::ToDrivePath(dir.file("skin")).c_str(), "controls.ini");
      ASSERT_NE(entry, nullptr);
      EXPECT_NE(entry->GetDIB("dibStandard"), nullptr);
      EXPECT_GT(g_pRVDIBList->GetCount(), 0);
    }
  }
  EXPECT_EQ(GetIniReaderCache(), nullptr);
  EXPECT_EQ(g_pRVStringAndIntTable, nullptr);
  EXPECT_EQ(g_pRVDIBList, nullptr);
  EXPECT_EQ(g_pRVTimerObject, nullptr);
  EXPECT_FALSE(HasControlTemplateFiles());
  EXPECT_EQ(CRVTimerObject::GetInstanceCount(), 0);
}

// The timer object allows one live instance, and constructing another throws. The start-up object
// has to survive that, leave its own pointer null and go on with the other services.
TEST(CRVGUIUtilsTest, ASecondTimerObjectLeavesItsPointerEmpty) {
  auto earlier = std::make_unique<CRVTimerObject>();
  {
    CRVGUIUtils utils;
    EXPECT_EQ(g_pRVTimerObject, nullptr);
    EXPECT_NE(g_pRVDIBList, nullptr) << "the other services are made all the same";
  }
  EXPECT_EQ(CRVTimerObject::GetInstanceCount(), 1) << "the earlier timer object is left alone";
}

TEST(CRVGUIUtilsTest, ServicesMadeEarlierAreKept) {
  // Made with a bare new because the start-up object takes over a list it finds and deletes it in
  // its destructor. Deleting it here as well would free it twice.
  auto* list = new CRV_DIBList;
  g_pRVDIBList = list;
  {
    CRVGUIUtils utils;
    EXPECT_EQ(g_pRVDIBList, list);
  }
  EXPECT_EQ(g_pRVDIBList, nullptr) << "and deleted with the rest at exit";
}

}  // namespace
