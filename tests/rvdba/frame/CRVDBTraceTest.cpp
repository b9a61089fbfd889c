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

// A sink that refuses everything while `full` is set, like a full disk.
class FullDiskBuffer : public std::stringbuf {
 public:
  bool full = true;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override { return full ? 0 : std::stringbuf::xsputn(s, n); }
  int_type overflow(int_type c) override { return full ? traits_type::eof() : std::stringbuf::overflow(c); }
};

TEST(CRVDBTrace, EntriesAfterAFailedWriteAreWrittenAgain) {
  FullDiskBuffer buffer;
  std::ostream out(&buffer);
  CRVDBTrace::SetStream(&out);
  CRVDBTrace::SetLevel(4);
  CRVDBTrace::Write(3, "P: ", "lost");
  buffer.full = false;
  CRVDBTrace::Write(3, "P: ", "kept");
  EXPECT_EQ(buffer.str(), "P: kept\n");
  CRVDBTrace::SetStream(nullptr);
  CRVDBTrace::SetLevel(-1);
}

}  // namespace
}  // namespace rvdba
