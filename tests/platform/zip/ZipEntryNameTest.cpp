/*
 * Checks a table of entry names against SafeEntryComponents, which splits a name into path
 * components and refuses those that could leave the target folder or that name nothing in it.
 */
#include "platform/zip/ZipEntryName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ZipEntryName, KeepsNamesInsideTheFolderAndRefusesTheRest) {
  struct Case {
    const char* name;
    bool safe;
    std::vector<std::string> components;
  };
  const Case cases[] = {
      {"a.txt", true, {"a.txt"}},
      {"dir/sub/a.txt", true, {"dir", "sub", "a.txt"}},
      {"dir\\sub\\a.txt", true, {"dir", "sub", "a.txt"}},  // made by Windows tools
      {"dir/", true, {"dir"}},
      {"./a//b", true, {"a", "b"}},
      {"a/../b", true, {"b"}},  // climbs, but stays inside
      {"../evil", false, {}},
      {"a/../../evil", false, {}},
      {"a/..\\..\\evil", false, {}},
      {"/tmp/evil", false, {}},
      {"\\tmp\\evil", false, {}},
      {"C:\\evil", false, {}},
      {"C:evil", false, {}},
      {"dir/x:y", false, {}},
      {"", false, {}},
      {".", false, {}},
      {"a/..", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> components;
    EXPECT_EQ(platform::SafeEntryComponents(c.name, components), c.safe) << c.name;
    // The components are compared for accepted names alone; what a refusal leaves in the vector is
    // not fixed here. In a/../b the .. cancels a and leaves b, while the second .. of a/../../evil
    // has nothing left to cancel.
    if (c.safe) {
      EXPECT_EQ(components, c.components) << c.name;
    }
  }
}

}  // namespace
