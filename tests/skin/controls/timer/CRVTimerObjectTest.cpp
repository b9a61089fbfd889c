// The controls' timer object admits one live instance.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skin/controls/timer/CRVTextException.h"
#include "skin/controls/timer/CRVTimerObject.h"

namespace {

TEST(CRVTimerObjectTest, OneLiveInstanceAtATime) {
  // The count and the map are shared by the whole process, so the test first makes sure that no
  // earlier test left an instance alive.
  ASSERT_EQ(CRVTimerObject::GetTimerMap(), nullptr);
  auto first = std::make_unique<CRVTimerObject>();
  EXPECT_NE(CRVTimerObject::GetTimerMap(), nullptr);
  try {
    // The constructor has to throw without touching the count or the map, because no destructor
    // runs for an object that was never finished.
    CRVTimerObject second;
    ADD_FAILURE() << "a second live instance was made";
  } catch (const CRVTextException& e) {
    EXPECT_EQ(e.GetText(), "CRVTimerObject::CRVTimerObject (): More than one instance requested. \n");
  }
  EXPECT_EQ(CRVTimerObject::GetInstanceCount(), 1) << "the refused construction leaves the count";
  first.reset();
  EXPECT_EQ(CRVTimerObject::GetTimerMap(), nullptr) << "the last instance frees the map";
  EXPECT_NO_THROW(CRVTimerObject again);
}

TEST(CRVTextExceptionTest, TheTextHoldsAt511Characters) {
  // The 600 letters alone overrun the limit, so the cut falls inside them and " and 5" is lost
  // too.
  const std::string longText(600, 'x');
  const CRVTextException e("%s and %d", longText.c_str(), 5);
  EXPECT_EQ(e.GetText(), std::string(511, 'x'));
  const CRVTextException copy = e;
  EXPECT_EQ(copy.GetText(), e.GetText());
}

}  // namespace
