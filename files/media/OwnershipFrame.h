#pragma once
// The ownership ("OWNE") frame of an ID3v2 tag, as the program's download
// shop writes it: encoding byte, price text (currency code first, zero
// terminated), eight-digit purchase date, seller name.

#include <cstddef>

#include "platform/base/WinTypes.h"

// 1 when the frame's seller part names the program's shop. Empty or short
// frames, and frames whose price text runs to the end, give 0.
BOOL IsShopPurchaseFrame(const BYTE* data, size_t size);
