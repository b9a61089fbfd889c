// The service resources and the callback answers of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/client/CWLBImpersonation.h"

namespace {

std::vector<TWLBResource> List(std::initializer_list<const char*> names) {
  std::vector<TWLBResource> list;
  for (const char* name : names) list.push_back({name, std::string("Display ") + name});
  return list;
}

TEST(CWLBImpersonation, SelectsAndReplacesResources) {
  std::vector<std::string> saved;
  CWLBImpersonation callbacks([&](const std::string& name) { saved.push_back(name); }, [] { return "Lumira 1.0"; });
  const struct Case {
    const char* what;
    std::vector<TWLBResource> list;
    const char* preferred;
    int selected;
  } cases[] = {
      {"neither preferred nor default: the first", List({"a", "b"}), nullptr, 0},
      {"the default name", List({"a", "tavik"}), nullptr, 1},
      {"the preferred name", List({"a", "b", "tavik"}), "b", 1},
      {"exact comparison", List({"B", "tavik"}), "b", 0},
  };
  for (const Case& c : cases) {
    callbacks.SetPreferredName(c.preferred ? c.preferred : "");
    ASSERT_EQ(callbacks.SetResources(c.list), S_OK) << c.what;
    EXPECT_EQ(callbacks.GetSelectedResource(nullptr, nullptr), c.selected) << c.what;
  }
  EXPECT_EQ(saved, (std::vector<std::string>{"a", "tavik", "b"})) << "each replaced list saved its selection first";
  EXPECT_EQ(callbacks.SetResources({}), E_NOTIMPL);
  EXPECT_EQ(callbacks.GetLastError(), CWLBImpersonation::kEmptyList);
  EXPECT_EQ(callbacks.GetResourceNameString(), "tavik") << "without a list, the default name";
  EXPECT_EQ(callbacks.FirstResource(nullptr, nullptr), -1);
  EXPECT_EQ(callbacks.GetLastError(), CWLBImpersonation::kNoList);
}

TEST(CWLBImpersonation, EnumeratesAndSelectsByCommand) {
  CWLBImpersonation callbacks(nullptr, nullptr);
  ASSERT_TRUE(callbacks.SetResourceList(List({"a", "b", "c"}), nullptr));
  EXPECT_FALSE(callbacks.SetResourceList(List({"d"}), nullptr)) << "a list is present already";
  EXPECT_EQ(callbacks.GetLastError(), CWLBImpersonation::kListPresent);
  std::string display, name;
  std::vector<std::string> names;
  for (int i = callbacks.FirstResource(&display, &name); i >= 0; i = callbacks.NextResource(&display, &name)) {
    names.push_back(name);
    callbacks.SetResourceCommand(static_cast<unsigned>(i), 3970 + i);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(callbacks.GetLastError(), CWLBImpersonation::kOutOfRange);
  EXPECT_TRUE(callbacks.SelectResourceByCommand(3972));
  EXPECT_EQ(callbacks.GetResourceNameString(), "c");
  EXPECT_FALSE(callbacks.SelectResourceByCommand(3999));
  EXPECT_EQ(callbacks.GetLastError(), CWLBImpersonation::kNoCommand);
  EXPECT_FALSE(callbacks.SetResourceCommand(7, 1));
  EXPECT_EQ(callbacks.GetLastError(), CWLBImpersonation::kOutOfRange);
}

TEST(CWLBImpersonation, ProductInfoAndProgress) {
  const struct Case {
    const char* what;
    std::string product;
    std::string expected;
  } cases[] = {
      {"the resource name appended", "Lumira 1.0", "Lumira 1.0*tavik"},
      {"a star already there", "Lumira*x", "Lumira*x"},
      {"no room for the suffix", std::string(122, 'p'), std::string(122, 'p')},
      {"just room for it", std::string(121, 'p'), std::string(121, 'p') + "*tavik"},
      {"cut to the field", std::string(200, 'q'), std::string(127, 'q')},
  };
  for (const Case& c : cases) {
    CWLBImpersonation callbacks(nullptr, [&] { return c.product; });
    char info[CWLBImpersonation::kProductInfoSize];
    ASSERT_EQ(callbacks.GetProductInfo(info), S_OK);
    EXPECT_EQ(std::string(info), c.expected) << c.what;
  }
  CWLBImpersonation callbacks(nullptr, nullptr);
  EXPECT_EQ(callbacks.ReportProgress(50), S_OK) << "nobody listens";
  unsigned seen = 0;
  callbacks.SetProgressReporter([&](unsigned percent) {
    seen = percent;
    return percent > 90 ? 1 : 0;
  });
  EXPECT_EQ(callbacks.ReportProgress(0x150), S_OK) << "the low byte counts";
  EXPECT_EQ(seen, 0x50u);
  EXPECT_FALSE(callbacks.Cancelled());
  EXPECT_NE(callbacks.ReportProgress(95), S_OK);
  EXPECT_TRUE(callbacks.Cancelled());
}

}  // namespace
