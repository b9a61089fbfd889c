#include "rvdba/frame/CRVDBObject.h"

#include <gtest/gtest.h>

#include "rvdba/frame/IRVDBA.h"
#include "rvdba/frame/RVDBFileTime.h"

namespace rvdba {
namespace {

struct Probe : CRVDBObject<IRVDBA> {
  explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
  ~Probe() override { *destroyed_ = true; }
  bool* destroyed_;
};

struct Unallocatable : CRVDBObject<IRVDBA> {
  Unallocatable() { throw std::bad_alloc(); }
};

TEST(CRVDBObject, FactoryHandsOutOneReference) {
  bool destroyed = false;
  IRVDBA* object = reinterpret_cast<IRVDBA*>(1);
  ASSERT_EQ(RVDBCreateObject<Probe>(&object, &destroyed), RVDB_OK);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->AddRef(), 2);
  EXPECT_EQ(object->Release(), 1);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(object->Release(), 0);
  EXPECT_TRUE(destroyed);
}

TEST(CRVDBObject, FailedAllocationStoresNull) {
  IRVDBA* object = reinterpret_cast<IRVDBA*>(1);
  EXPECT_EQ(RVDBCreateObject<Unallocatable>(&object), RVDB_E_OUTOFMEMORY);
  EXPECT_EQ(object, nullptr);
}

TEST(RVDBFileTime, OrdersByFull64BitValue) {
  const FILETIME a{0xFFFFFFFFu, 1}, b{0, 2};
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_FALSE(a < a);
}

}  // namespace
}  // namespace rvdba
