#include "acquire/scan/ScanNames.h"

#include <cstdio>
#include <cstring>

#include "acquire/import/ImportNames.h"
#include "platform/files/FileApi.h"

namespace {

constexpr int kMaxVariants = 10000;

}  // namespace

std::string CleanScanName(std::string name) {
  for (char& c : name)
    if (std::strchr(":-;,\\/%", c) && c != '\0') c = '_';
  return name;
}

std::string ScanDateText(const SYSTEMTIME& date) { return FormatUserDate(date, "%x"); }

// The date holds the locale's separators, which a file name cannot
// (slashes) or should not hold: it is cleaned as a typed name is.
std::string FreshScanName(const std::string& folder, const std::string& extension, const SYSTEMTIME& date) {
  const std::string day = CleanScanName(ScanDateText(date));
  for (int i = 1; i <= kMaxVariants; ++i) {
    char name[256];
    if (i == 1)
      std::snprintf(name, sizeof name, "Scan %s", day.c_str());
    else
      std::snprintf(name, sizeof name, "Scan %s - %i", day.c_str(), i);
    // The settings dialog saves a name cleaned ("Scan <date> _ 2"): the name
    // is free only when that form is free too, or the next page of a feeder
    // would be offered the file of the page before.
    const auto taken = [&](const std::string& candidate) {
      return GetFileAttributes((folder + candidate + extension).c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    if (!taken(name) && !taken(CleanScanName(name))) return name;
  }
  return {};
}
