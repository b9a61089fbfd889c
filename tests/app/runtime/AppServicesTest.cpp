/*
 * Exercises the small services the application leans on at run time: tunable parameters, resource
 * strings, version texts, the check for exclusive file access and the plain message box. The
 * parameter store and the message box route are shared by the whole process. The tests that change
 * them therefore empty the store or take the route out again before they end.
 */
#include "app/runtime/AppServices.h"

#include <gtest/gtest.h>

#include <string>

#include "app/route/IMessageBoxRoute.h"
#include "app/runtime/RuntimeParameterStore.h"
#include "platform/base/ResourceStrings.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Synch.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

// The type picks the field that the text is written to; the other one stays 0. Whole numbers drop
// the fraction (12.7 gives 12), text without a number gives 0, and 99999999999 is held at
// INT32_MAX.
TEST(RuntimeParameterStoreTest, EditedTextIsStoredAsTheRecordsType) {
  struct Case {
    int type;
    const char* text;
    int intValue;
    float floatValue;
    const char* shown;
  } cases[] = {
      {CRuntimeParameter::kInteger, "12.7", 12, 0.0f, "12"},
      {CRuntimeParameter::kInteger, "-3", -3, 0.0f, "-3"},
      {CRuntimeParameter::kInteger, "abc", 0, 0.0f, "0"},
      {CRuntimeParameter::kInteger, "99999999999", INT32_MAX, 0.0f, "2147483647"},
      {CRuntimeParameter::kFloat, "0.25", 0, 0.25f, "0.250000"},
      {CRuntimeParameter::kFloat, "2", 0, 2.0f, "2.000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CRuntimeParameter parameter;
    parameter.type = c.type;
    RuntimeParameterStore::SetValueFromText(parameter, c.text);
    EXPECT_EQ(parameter.intValue, c.intValue);
    EXPECT_FLOAT_EQ(parameter.floatValue, c.floatValue);
    EXPECT_STREQ(RuntimeParameterStore::FormatValue(parameter).GetString(), c.shown);
  }
}

TEST(RuntimeParameterStoreTest, GettersAnswerTheDefaultAndFindIgnoresCase) {
  auto& store = RuntimeParameterStore::Instance();
  // The list is changed and searched under the store's mutex, which is released before the getters
  // are called.
  store.GetMutex().Lock();
  store.GetParameters().push_back({"Refill.Ahead", CRuntimeParameter::kInteger, 0.0f, 40});
  EXPECT_NE(store.Find("refill.AHEAD"), nullptr);
  // The whole name has to match; a leading part is not enough.
  EXPECT_EQ(store.Find("Refill"), nullptr);
  store.GetMutex().Unlock();

  // The store holds 40 under this name, yet the answer is the default 7 that the caller passed.
  EXPECT_EQ(GetRuntimeParameterInt("Refill.Ahead", 7, 0, 100, 0), 7);
  EXPECT_FLOAT_EQ(GetRuntimeParameterFloat("Anything", 1.5f, 0.0f, 100.0f, 0), 1.5f);

  store.GetMutex().Lock();
  store.GetParameters().clear();
  store.GetMutex().Unlock();
}

TEST(AppServicesTest, ResourceStringsFallBackAndShareOneBuffer) {
  lumira::test::TempDir dir;
  // A line holds the number, a tab and the text; the line end is not part of the string.
  ResourceStrings::Instance().SetPath(dir.write("strings.txt", "7001\tSeven thousand one\n"));
  EXPECT_STREQ(LoadResString(7001), "Seven thousand one");
  EXPECT_STREQ(LoadResString(7002, "fallback"), "fallback");
  EXPECT_STREQ(LoadResString(7002), "") << "missing, no fallback";
  EXPECT_STREQ(LoadResString(7002, nullptr), "");
}

TEST(AppServicesTest, VersionTexts) {
  EXPECT_STREQ(GetVersionProductName().GetString(), "Lumira");
  EXPECT_FALSE(GetVersionString("FileVersion").IsEmpty());
  // A null key and an unknown one both give an empty text, not an error.
  EXPECT_TRUE(GetVersionString(nullptr).IsEmpty());
  EXPECT_TRUE(GetVersionString("NoSuchKey").IsEmpty());
}

TEST(AppServicesTest, CanOpenFileNeedsAFileNobodyElseHolds) {
  lumira::test::TempDir dir;
  const std::string file = platform::ToDrivePath(dir.write("held.txt", "x"));
  EXPECT_TRUE(CanOpenFile(file.c_str()));
  EXPECT_FALSE(CanOpenFile(platform::ToDrivePath(dir.file("missing.txt")).c_str()));
  HANDLE holder = CreateFile(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(CanOpenFile(file.c_str())) << "held without sharing";
  CloseHandle(holder);
  // This handle lets others read, and the answer is still no, so shared reading is not enough for
  // CanOpenFile.
  HANDLE reader =
      CreateFile(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_FALSE(CanOpenFile(file.c_str())) << "any other opening keeps us out";
  // Both holders must be closed by now, or the last check would fail on the test's own handle.
  CloseHandle(reader);
  EXPECT_TRUE(CanOpenFile(file.c_str()));
}

TEST(AppServicesTest, ShowMessageGoesThroughTheRouteWithOnlyOk) {
  struct Route : IMessageBoxRoute {
    int ShowMessageBox(LPCSTR text, UINT type) override {
      shown = text;
      shownType = type;
      return IDOK;
    }
    std::string shown;
    // Starts at a value other than MB_OK, which is 0, so a route that was not called cannot pass
    // for one called with MB_OK.
    UINT shownType = 99;
  } route;
  SetMessageBoxRoute(&route);
  EXPECT_EQ(ShowMessage("Saved."), IDOK);
  // The route is a local object, so its address is withdrawn before the test ends.
  SetMessageBoxRoute(nullptr);
  EXPECT_EQ(route.shown, "Saved.");
  EXPECT_EQ(route.shownType, static_cast<UINT>(MB_OK));
}

}  // namespace
