#pragma once
// The names of scanned pages: "Scan <date>", then "Scan <date> - 2" and on
// while a file of that name is in the folder; the characters a file name
// cannot hold well become "_".

#include <string>

#include "platform/base/WinTypes.h"

// Each of :-;,\/% becomes _.
std::string CleanScanName(std::string name);
// The date as the user's time locale writes it.
std::string ScanDateText(const SYSTEMTIME& date);
// A name (without extension) that names no file "<folder><name><extension>";
// empty when none is free.
std::string FreshScanName(const std::string& folder, const std::string& extension, const SYSTEMTIME& date);
