#pragma once
// Where the menu loop reads an owner-drawn item's text, for the letter it
// underlines: from the item's data, by the layer that draws the items.
#include <string>

#include "platform/base/WinTypes.h"

void SetOwnerDrawMenuText(std::string (*text)(ULONG_PTR data));
