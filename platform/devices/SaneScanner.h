#pragma once
// Scanners through SANE: the devices it finds and one page scanned from
// one of them, as 24-bit pixels. SANE is started once per process and kept
// until its end: its backends are not made to start twice, and ending it
// while the process winds down would run backend code after the libraries
// it uses are gone.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ScannerDevice {
  std::string name;  // what sane_open takes, "test:0"
  std::string vendor;
  std::string model;
};

struct ScannedPage {
  int width = 0;
  int height = 0;
  // Top-down rows of width × 3 bytes, red, green, blue.
  std::vector<uint8_t> rgb;
};

// A page larger than this is refused rather than read into memory.
constexpr uint64_t kMaxScanPixels = 400ull * 1000 * 1000 / 3;

std::vector<ScannerDevice> ListScanners();
// Scans one page at `dpi` (when the scanner lets its resolution be set;
// 0 keeps the scanner's own); false with a readable reason in `error`.
// `cancel` (may be null) stops the scan between blocks.
bool ScanPage(const std::string& device, ScannedPage& page, std::string& error, int dpi = 0,
              const std::atomic<bool>* cancel = nullptr);

}  // namespace platform
