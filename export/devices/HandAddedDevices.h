#pragma once
// Phones the user registered by hand: folders kept in "IRvPShellExt.ini"
// in the user's configuration folder, section [KNOWN_MOBILES], keys
// "KNOWNMOBILE_<n>_<suffix>". Each is offered in the device list as a drive
// device rooted at its folder.

#include <string>
#include <vector>

struct THandAddedDevice {
  int number = 0;
  std::string displayName;
  std::string vendor;
  // The folder the user chose on the phone's own memory (drive form).
  std::string folder;
};

namespace hand_added {

inline constexpr const char* kFileName = "IRvPShellExt.ini";
inline constexpr const char* kSection = "KNOWN_MOBILES";
inline constexpr const char* kMyComputer = "[MYCOMPUTER]";

// "<config>\lumira\IRvPShellExt.ini"; its folder is made the user's own.
std::string FilePath();
std::string Key(int number, const char* suffix);

// The registered phones whose folder exists, in number order; at most
// 64 are read.
std::vector<THandAddedDevice> Read(const std::string& iniPath);

// The folder a registration describes: the device path without its
// "[MYCOMPUTER]\", then the memory root and the rest below it.
std::string FolderOf(const std::string& devicePath, const std::string& root, const std::string& rest);

}  // namespace hand_added
