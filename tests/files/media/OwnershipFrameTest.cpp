#include "files/media/OwnershipFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OwnershipFrame, ShopMarkInTheSellerPart) {
  using namespace std::string_literals;
  const struct {
    std::string frame;
    BOOL shop;
    const char* what;
  } cases[] = {
      {"\0EUR0.99\0"s "20040506" "Music Tavik at 247 Store", TRUE, "mark inside the seller name"},
      {"\0USD1.29\0"s "20040506" " Tavik at 247", TRUE, "mark at the end"},
      {"\0EUR0.99\0"s "20040506" "Other Shop", FALSE, "another seller"},
      {"\0EUR0.99\0"s "20040506" "Other\0 Tavik at 247"s, FALSE, "mark behind a zero byte"},
      {"\0EUR Tavik at 247\0"s "20040506" "Other", FALSE, "mark only in the price text"},
      {"\0EUR0.99 Tavik at 247"s, FALSE, "price text without terminator"},
      {"\0EUR"s, FALSE, "nothing after the currency"},
      {"", FALSE, "empty frame"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsShopPurchaseFrame(reinterpret_cast<const BYTE*>(c.frame.data()), c.frame.size()), c.shop) << c.what;
  EXPECT_FALSE(IsShopPurchaseFrame(nullptr, 20));
}

}  // namespace
