#pragma once
// The start page the player shows when it is started without a
// presentation: a welcome page whose buttons open a presentation or end
// the player, and whose link and globe open the maker's web page (after
// the viewer agrees). Made by the program itself, pictures included.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

// The page the link and the globe open: [Start] MakerAddress of the user's
// glimview.ini when it is a plain http or https address, else the default.
std::string MakerAddress();
// The whole presentation's bytes; empty when it cannot be made.
std::vector<BYTE> MakeStartPresentation();
// Writes it into the user's data folder (replacing an older copy in one
// step); its drive path, or empty.
std::string WriteStartPresentation();
