#include "rvdba/frame/CRVDBTrace.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rvdba {
namespace {

TEST(CRVDBTrace, WritesOnlyAboveTheLinesThreshold) {
  std::ostringstream out;
  CRVDBTrace::SetStream(&out);
  const struct {
    int level;
    int threshold;
    bool written;
  } cases[] = {{-1, 0, false}, {-1, 3, false}, {3, 3, false}, {4, 3, true}, {2, 1, true}};
  for (const auto& c : cases) {
    out.str("");
    CRVDBTrace::SetLevel(c.level);
    CRVDBTrace::Write(c.threshold, "CTable::Create executes: ", "ALTER TABLE T");
    EXPECT_EQ(out.str().empty(), !c.written) << c.level << " " << c.threshold;
  }
  CRVDBTrace::SetLevel(4);
  out.str("");
  CRVDBTrace::Write(3, "P: ", "S");
  EXPECT_EQ(out.str(), "P: S\n");
  CRVDBTrace::SetStream(nullptr);
  CRVDBTrace::Write(3, "P: ", "S");  // closed: nothing, no crash
  CRVDBTrace::SetLevel(-1);
}

}  // namespace
}  // namespace rvdba
