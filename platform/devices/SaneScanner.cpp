#include "platform/devices/SaneScanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

std::mutex g_saneLock;
bool g_saneStarted = false;

bool StartSane() {
  if (g_saneStarted) return true;
  SANE_Int version = 0;
  g_saneStarted = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
  return g_saneStarted;
}

class OpenDevice {
 public:
  explicit OpenDevice(SANE_Handle handle) : m_handle(handle) {}
  ~OpenDevice() {
    if (!m_handle) return;
    sane_cancel(m_handle);
    sane_close(m_handle);
  }
  OpenDevice(const OpenDevice&) = delete;
  OpenDevice& operator=(const OpenDevice&) = delete;
  SANE_Handle Get() const { return m_handle; }

 private:
  SANE_Handle m_handle;
};

// One sample of a frame line scaled to 8 bits.
uint8_t Sample(const std::vector<uint8_t>& line, const SANE_Parameters& p, int index) {
  if (p.depth == 1) return (line[static_cast<size_t>(index / 8)] >> (7 - index % 8)) & 1 ? 0 : 255;
  if (p.depth == 16) return line[static_cast<size_t>(index) * 2 + 1];  // host order, little-endian here
  return line[static_cast<size_t>(index)];
}

// Sets the "resolution" option when the scanner has a settable one.
void SetResolution(SANE_Handle handle, int dpi) {
  SANE_Int count = 0;
  if (dpi <= 0 || sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return;
  for (SANE_Int i = 1; i < count; ++i) {
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
    if (!option || !option->name || std::strcmp(option->name, SANE_NAME_SCAN_RESOLUTION) != 0) continue;
    if (!SANE_OPTION_IS_SETTABLE(option->cap) || !SANE_OPTION_IS_ACTIVE(option->cap) || option->size < 1) return;
    SANE_Word value = option->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : dpi;
    if (option->type == SANE_TYPE_INT || option->type == SANE_TYPE_FIXED)
      sane_control_option(handle, i, SANE_ACTION_SET_VALUE, &value, nullptr);
    return;
  }
}

bool Fail(std::string& error, const char* what, SANE_Status status) {
  error = std::string(what) + ": " + sane_strstatus(status);
  return false;
}

}  // namespace

std::vector<ScannerDevice> ListScanners() {
  std::lock_guard guard(g_saneLock);
  std::vector<ScannerDevice> devices;
  const SANE_Device** list = nullptr;
  if (!StartSane() || sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list) return devices;
  for (int i = 0; list[i]; ++i)
    devices.push_back({list[i]->name ? list[i]->name : "", list[i]->vendor ? list[i]->vendor : "",
                       list[i]->model ? list[i]->model : ""});
  return devices;
}

bool ScanPage(const std::string& device, ScannedPage& page, std::string& error, int dpi,
              const std::atomic<bool>* cancel) {
  std::lock_guard guard(g_saneLock);
  page = ScannedPage();
  if (!StartSane()) {
    error = "The scanner interface could not be started.";
    return false;
  }
  SANE_Handle raw = nullptr;
  if (SANE_Status status = sane_open(device.c_str(), &raw); status != SANE_STATUS_GOOD) return Fail(error, "open", status);
  OpenDevice handle(raw);
  SetResolution(handle.Get(), dpi);
  // Three-pass scanners send red, green and blue as frames of their own.
  for (bool last = false; !last;) {
    if (SANE_Status status = sane_start(handle.Get()); status != SANE_STATUS_GOOD) return Fail(error, "start", status);
    SANE_Parameters p{};
    if (SANE_Status status = sane_get_parameters(handle.Get(), &p); status != SANE_STATUS_GOOD)
      return Fail(error, "parameters", status);
    last = p.last_frame != SANE_FALSE;
    const int channels = p.format == SANE_FRAME_RGB ? 3 : 1;
    if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0 || (p.depth != 1 && p.depth != 8 && p.depth != 16) ||
        p.format > SANE_FRAME_BLUE) {
      error = "The scanner sends a picture of a kind that cannot be read.";
      return false;
    }
    const uint64_t expected = static_cast<uint64_t>(p.pixels_per_line) * static_cast<uint64_t>(p.depth) *
                              static_cast<uint64_t>(channels);
    if (static_cast<uint64_t>(p.bytes_per_line) * 8 < expected) {
      error = "The scanner's line length does not fit its picture.";
      return false;
    }
    if (page.width == 0) page.width = p.pixels_per_line;
    if (p.pixels_per_line != page.width) {
      error = "The scanner's frames differ in width.";
      return false;
    }
    std::vector<uint8_t> line(static_cast<size_t>(p.bytes_per_line));
    size_t filled = 0;
    int row = 0;
    for (;;) {
      if (cancel && *cancel) {
        error = "The scan was cancelled.";
        return false;
      }
      SANE_Int got = 0;
      const SANE_Status status = sane_read(handle.Get(), line.data() + filled,
                                           static_cast<SANE_Int>(line.size() - filled), &got);
      if (status == SANE_STATUS_EOF) break;
      if (status != SANE_STATUS_GOOD) return Fail(error, "read", status);
      filled += static_cast<size_t>(got);
      if (filled < line.size()) continue;
      filled = 0;
      if (static_cast<uint64_t>(row + 1) * static_cast<uint64_t>(page.width) > kMaxScanPixels) {
        error = "The scanned page is too large.";
        return false;
      }
      const size_t rowBytes = static_cast<size_t>(page.width) * 3;
      if (page.rgb.size() < (static_cast<size_t>(row) + 1) * rowBytes) page.rgb.resize((static_cast<size_t>(row) + 1) * rowBytes);
      uint8_t* out = page.rgb.data() + static_cast<size_t>(row) * rowBytes;
      for (int x = 0; x < page.width; ++x) {
        switch (p.format) {
          case SANE_FRAME_GRAY:
            out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = Sample(line, p, x);
            break;
          case SANE_FRAME_RGB:
            for (int c = 0; c < 3; ++c) out[x * 3 + c] = Sample(line, p, x * 3 + c);
            break;
          default:
            out[x * 3 + (p.format - SANE_FRAME_RED)] = Sample(line, p, x);
            break;
        }
      }
      ++row;
    }
    page.height = std::max(page.height, row);
  }
  page.rgb.resize(static_cast<size_t>(page.width) * 3 * static_cast<size_t>(page.height));
  if (page.width <= 0 || page.height <= 0) {
    error = "The scanner sent an empty page.";
    return false;
  }
  return true;
}

}  // namespace platform
