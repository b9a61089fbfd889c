#pragma once
// Presentation files made by the second writer (tests/player/gvp.py) and
// opened through the player's own file calls.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace player_test {

// The fixture written by gvp.py into `linuxPath`; with a key, its pages are
// enciphered. Empty when the script cannot run.
bool WriteFixture(const std::string& linuxPath, const std::string& keyHex = "");
// What gvp.py reads from a file, one fact per line.
std::string ScriptListing(const std::string& linuxPath);
// Opens a Linux path for reading through the player's file calls.
HANDLE OpenForReading(const std::string& linuxPath);
std::vector<unsigned char> ReadBytes(const std::string& linuxPath);
void WriteBytes(const std::string& linuxPath, const std::vector<unsigned char>& bytes);

}  // namespace player_test
