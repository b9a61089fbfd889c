#pragma once
// What the online services' pages share: the names of their texts and
// boxes, and the print trace's marks of an online choice.

#include "platform/base/WinTypes.h"

class COnlineServicePage;

namespace online_pages {

constexpr int kText1 = 5830, kText2 = 5832, kText3 = 5834, kText4 = 5835, kText5 = 5836, kBox1 = 5867, kBox2 = 5868;

void RegisterTexts(COnlineServicePage& page);
// 1: the online print order was chosen; 2: the photo book.
void MarkPrintChoice(int target);

}  // namespace online_pages
