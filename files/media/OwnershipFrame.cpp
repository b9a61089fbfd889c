#include "files/media/OwnershipFrame.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kShopMark[] = " Tavik at 247";

}  // namespace

BOOL IsShopPurchaseFrame(const BYTE* data, size_t size) {
  // Encoding byte and the currency code that opens the price text.
  constexpr size_t kPriceStart = 4;
  if (!data || size <= kPriceStart) return FALSE;
  const BYTE* end = data + size;
  const BYTE* terminator = std::find(data + kPriceStart, end, BYTE{0});
  if (terminator == end) return FALSE;
  const BYTE* rest = terminator + 1;
  // Date and seller are searched as one text up to its first zero byte.
  const BYTE* restEnd = std::find(rest, end, BYTE{0});
  const size_t markLength = std::strlen(kShopMark);
  return std::search(rest, restEnd, kShopMark, kShopMark + markLength) != restEnd ? TRUE : FALSE;
}
