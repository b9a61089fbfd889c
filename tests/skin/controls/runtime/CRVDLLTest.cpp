#include "skin/controls/runtime/CRVDLL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/kernel/Modules.h"

namespace {

TEST(CRVDLLTest, ASystemLibraryGivesItsFunctions) {
  CRVDLL math("libm.so.6");
  ASSERT_NE(math.GetModule(), nullptr);
  auto cosine = reinterpret_cast<double (*)(double)>(math.GetProcAddress("cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(math.GetProcAddress("no_such_function_here"), nullptr);
  EXPECT_EQ(math.GetProcAddress(nullptr), nullptr);
}

TEST(CRVDLLTest, AMissingModuleAnswersNullForEveryName) {
  auto missing = std::make_unique<CRVDLL>("lumira-no-such-module.dll");
  EXPECT_EQ(missing->GetModule(), nullptr);
  for (const char* name : {"cos", "SetMenuInfo", ""}) EXPECT_EQ(missing->GetProcAddress(name), nullptr) << name;
  missing.reset();  // frees nothing: no handle to free
  CRVDLL unnamed(nullptr);
  EXPECT_EQ(unnamed.GetProcAddress("cos"), nullptr);
}

TEST(CRVDLLTest, TwoHoldersOfOneModuleEachKeepTheirReference) {
  const char* name = "libz.so.1";
  auto first = std::make_unique<CRVDLL>(name);
  auto second = std::make_unique<CRVDLL>(name);
  ASSERT_NE(first->GetModule(), nullptr);
  first.reset();
  EXPECT_NE(second->GetProcAddress("zlibVersion"), nullptr) << "the second holder's reference keeps it loaded";
}

TEST(CRVDLLTest, LoadAndFreeCells) {
  HINSTANCE cell = nullptr;
  EXPECT_FALSE(CRVDLL::LoadModule(nullptr, "libm.so.6"));
  EXPECT_FALSE(CRVDLL::LoadModule(&cell, nullptr));
  ASSERT_TRUE(CRVDLL::LoadModule(&cell, "libm.so.6"));
  const HINSTANCE loaded = cell;
  EXPECT_TRUE(CRVDLL::LoadModule(&cell, "lumira-no-such-module.dll")) << "a filled cell is kept";
  EXPECT_EQ(cell, loaded);
  EXPECT_FALSE(CRVDLL::FreeModule(nullptr));
  EXPECT_TRUE(CRVDLL::FreeModule(&cell));
  EXPECT_EQ(cell, nullptr);
  EXPECT_TRUE(CRVDLL::FreeModule(&cell)) << "an empty cell frees nothing and succeeds";
}

TEST(CRVDLLTest, TheSkinnedMenuReachesSetMenuInfo) {
  HMODULE probe = ::LoadLibrary("USER32.DLL");
  if (!probe) GTEST_SKIP() << "this platform layer does not serve USER32.DLL yet";
  ::FreeLibrary(probe);
  CRVDLL user("USER32.DLL");
  EXPECT_NE(user.GetProcAddress("SetMenuInfo"), nullptr);
}

}  // namespace
