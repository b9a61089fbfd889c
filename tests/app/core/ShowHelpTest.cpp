// Help: which context an id opens, that the use is counted under the
// caller's name and number, and that the page is handed to the desktop's
// browser (a recording xdg-open made by the test) as one argument.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "app/core/CKestruneApp.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

// The stored count of a help counter; 0 when it is not there yet.
int StoredCount(const std::string& key) {
  std::string counters;
  if (!platform::ToLinuxPath(GetCRMCounterFilePath().GetString(), counters)) return -1;
  const std::string text = lumira::test::TempDir::read(counters);
  const size_t at = text.find(key + "=");
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + key.size() + 1);
}

TEST(ShowHelpTest, IdsGiveContextsAndCountedNumbers) {
  struct Case {
    const char* what;
    UINT id;
    DWORD context;
    UINT counted;
  };
  const Case cases[] = {
      {"dialog template 1234", 0x20000 + 1234, 0x10000 + 1234, 1234},
      {"a context", 0x10000 + 77, 0x10000 + 77, 77},
      {"a small number", 55, 55, 55},
      {"dialog without a topic", 0x20000 + 32619, 0, 32619},
      {"context without a topic", 0x10000 + 32619, 0, 32619},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UINT counted = 0;
    EXPECT_EQ(CKestruneApp::HelpContextOf(c.id, counted), c.context);
    EXPECT_EQ(counted, c.counted);
  }
}

TEST(ShowHelpTest, HelpIsCountedAndOpenedInTheBrowser) {
  lumira::test::TempDir dir;
  setenv("LUMIRA_COMMON_DIR", dir.path().c_str(), 1);
  const std::string record = dir.file("opened");
  const std::string tool = dir.write("xdg-open", "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" + record +
                                                     ".part\" && mv \"" + record + ".part\" \"" + record + "\"\n");
  chmod(tool.c_str(), 0700);
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.path().string() + ":" + savedPath).c_str(), 1);
  const int before = StoredCount("UNKNOWN_1234");
  {
    CKestruneApp app;
    app.ShowHelp(nullptr, 0x20000 + 1234);
  }
  setenv("PATH", savedPath.c_str(), 1);

  std::string opened;
  lumira::test::WaitUntil([&] {
    opened = lumira::test::TempDir::read(record);
    return !opened.empty();
  });
  // No page of that context is installed here, so the index opens.
  ASSERT_EQ(opened.substr(0, 2), "1|");
  EXPECT_NE(opened.find("/Help/index.htm"), std::string::npos) << opened;

  EXPECT_EQ(StoredCount("UNKNOWN_1234"), before + 1);
  unsetenv("LUMIRA_COMMON_DIR");
}

}  // namespace
