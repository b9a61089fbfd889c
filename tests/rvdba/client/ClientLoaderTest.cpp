// The client library's search order, run in a process of its own
// (rvdba_client_loader), since a process loads the library only once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files/PathConversion.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbClient.h"
#include "rvdba/client/FbException.h"
#include "tests/support/TempDir.h"

namespace rvdba::fb {
namespace {

namespace fs = std::filesystem;

void SetInstance(const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Tavik\\Common\\Database", 0, nullptr, 0, KEY_ALL_ACCESS,
                           nullptr, &key, nullptr),
            ERROR_SUCCESS);
  if (value.empty())
    RegDeleteValue(key, "DefaultInstance");
  else
    RegSetValueEx(key, "DefaultInstance", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

// The installation's library comes before the system's; one that lacks an
// entry point is refused by name, and the next call looks again.
TEST(ClientLoader, DISABLED_InstanceLibraryComesFirstAndMustBeComplete) {
  const char* fake = std::getenv("LUMIRA_FAKE_FBCLIENT");
  ASSERT_NE(fake, nullptr);
  lumira::test::TempDir folder;
  fs::create_directories(folder.path() / "bin");
  fs::copy_file(fake, folder.path() / "bin" / FbClient::kLibraryName);
  SetInstance(platform::ToDrivePath(folder.path().string()) + "\\");
  try {
    FbClient::Get();
    ADD_FAILURE() << "a library without isc_service_query was taken";
  } catch (const FbException& error) {
    EXPECT_EQ(error.Origin(), "GDS:gds()");
    EXPECT_EQ(error.ErrorMessage(), "Entry-point isc_service_query not found");
  }
  SetInstance("");
  EXPECT_NE(FbClient::Get().isc_service_query, nullptr);
}

}  // namespace
}  // namespace rvdba::fb
