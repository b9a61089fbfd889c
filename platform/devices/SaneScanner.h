#pragma once
// Scanners through SANE: the devices it finds and one page scanned from
// one of them, as 24-bit pixels. SANE is started once per process and kept
// until its end: its backends are not made to start twice, and ending it
// while the process winds down would run backend code after the libraries
// it uses are gone.

#include <atomic>
#include <cstdint>
#include <functional>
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

// A feeder hands over at most this many pages in one scan; the rest stay
// in it for the next.
constexpr int kMaxFeederPages = 200;

// What a scanner lets be chosen: each list or range is empty (0) when the
// scanner does not let it be set.
struct ScannerChoices {
  std::vector<int> resolutions;  // the dpi values offered, ascending
  std::vector<std::string> modes;    // "Color", "Gray", "Lineart", ...
  std::vector<std::string> sources;  // "Flatbed", "Automatic Document Feeder", ...
  double maxWidth = 0;               // of the scan area, millimetres
  double maxHeight = 0;
  // The area the scanner scans unless told otherwise, in millimetres.
  double left = 0, top = 0, width = 0, height = 0;
};

// What one scan is made with; an empty or 0 value keeps the scanner's own.
struct ScanSettings {
  int dpi = 0;
  std::string mode;
  std::string source;
  // The scan area in millimetres from the top left corner; a width or
  // height of 0 keeps the scanner's own area.
  double left = 0, top = 0, width = 0, height = 0;
};

std::vector<ScannerDevice> ListScanners();
// False with a readable reason when the scanner cannot be opened.
bool DescribeScanner(const std::string& device, ScannerChoices& choices, std::string& error);
// Whether pages of this source come from a feeder, which hands over one
// page after another until it is empty.
bool IsFeederSource(const std::string& source);
// Scans with `settings` (values the scanner does not offer are left at its
// own): one page, or every page of a feeder, each handed to `take` as it
// is read (returning false stops). At most `maxPixels` pixels in all: a
// feeder's pages beyond them stay in it, and `more` (may be null) then
// tells so. False with a readable reason in `error` when not even the
// first page came; `cancel` (may be null) stops between blocks.
bool ScanPages(const std::string& device, const ScanSettings& settings,
               const std::function<bool(ScannedPage&)>& take, std::string& error,
               const std::atomic<bool>* cancel = nullptr, bool* more = nullptr,
               uint64_t maxPixels = kMaxScanPixels);
// Scans one page at `dpi` (when the scanner lets its resolution be set;
// 0 keeps the scanner's own); false with a readable reason in `error`.
// `cancel` (may be null) stops the scan between blocks.
bool ScanPage(const std::string& device, ScannedPage& page, std::string& error, int dpi = 0,
              const std::atomic<bool>* cancel = nullptr);

}  // namespace platform
