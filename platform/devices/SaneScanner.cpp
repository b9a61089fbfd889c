/*
 * Drives scanners through SANE and turns what they send into rows of 8-bit red, green and blue.
 * Calls that touch SANE hold one process-wide lock to their end, start SANE on first need and put
 * an opened device into a guard that cancels and closes it on every way out. Options are looked up
 * by name at each use, and one the scanner lacks is passed over. A scan applies its settings, then
 * reads page after page, frame by frame and line by line, handing each finished page to the caller
 * while the pixel budget shrinks.
 */
#include "platform/devices/SaneScanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

// Guards g_saneStarted and every SANE call. It is not recursive and stays held while ScanPages
// runs its `take` callback, so that callback must not list, describe or scan.
std::mutex g_saneLock;
bool g_saneStarted = false;

// The caller holds g_saneLock. A failed start leaves the flag false, so the next call tries again
// instead of staying broken for the life of the process.
bool StartSane() {
  if (g_saneStarted) return true;
  SANE_Int version = 0;
  g_saneStarted = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
  return g_saneStarted;
}

// Owns an open handle. It must be declared after the lock guard, so that it is destroyed first and
// the closing calls still run under the lock.
class OpenDevice {
 public:
  explicit OpenDevice(SANE_Handle handle) : m_handle(handle) {}
  ~OpenDevice() {
    if (!m_handle) return;
    // Ends a scan that is still under way, as after an early return from ReadPage or a feeder
    // stopped between pages. It has to precede the close, which makes the handle invalid.
    sane_cancel(m_handle);
    sane_close(m_handle);
  }
  // A copy would close the same handle a second time.
  OpenDevice(const OpenDevice&) = delete;
  OpenDevice& operator=(const OpenDevice&) = delete;
  SANE_Handle Get() const { return m_handle; }

 private:
  SANE_Handle m_handle;
};

// One sample of a frame line scaled to 8 bits.
uint8_t Sample(const std::vector<uint8_t>& line, const SANE_Parameters& p, int index) {
  // Eight samples share a byte, the first in the highest bit: index 10 is in byte 1, shifted right
  // by 5. A set bit gives 0 and a clear one 255.
  if (p.depth == 1) return (line[static_cast<size_t>(index / 8)] >> (7 - index % 8)) & 1 ? 0 : 255;
  // Keeps the high byte and drops the low one: 0xABCD becomes 0xAB.
  if (p.depth == 16) return line[static_cast<size_t>(index) * 2 + 1];  // host order, little-endian here
  return line[static_cast<size_t>(index)];
}

// The active option called `name`, with its number in `index`; null when
// the scanner has none.
const SANE_Option_Descriptor* FindOption(SANE_Handle handle, const char* name, SANE_Int& index) {
  // Option 0 holds the number of options, itself included, so the search runs from 1 to count - 1.
  SANE_Int count = 0;
  if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return nullptr;
  for (SANE_Int i = 1; i < count; ++i) {
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
    if (!option || !option->name || std::strcmp(option->name, name) != 0) continue;
    // An inactive option has no usable value under the current settings, so callers see it as
    // missing. Setting another option can change this, which is why descriptors are not kept
    // between calls.
    if (!SANE_OPTION_IS_ACTIVE(option->cap)) return nullptr;
    index = i;
    return option;
  }
  return nullptr;
}

// The size test makes sure that there is at least one whole word to read or write.
bool IsNumber(const SANE_Option_Descriptor& option) {
  return (option.type == SANE_TYPE_INT || option.type == SANE_TYPE_FIXED) && option.size >= static_cast<SANE_Int>(sizeof(SANE_Word));
}

double ToDouble(const SANE_Option_Descriptor& option, SANE_Word word) {
  // Fixed-point words carry 16 fraction bits: 13926400 stands for 212.5. Integer words are taken
  // as they are.
  return option.type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : static_cast<double>(word);
}

// A settable number option set to `value`, kept within its range.
void SetNumber(SANE_Handle handle, const char* name, double value) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* option = FindOption(handle, name, index);
  if (!option || !SANE_OPTION_IS_SETTABLE(option->cap) || !IsNumber(*option)) return;
  if (option->constraint_type == SANE_CONSTRAINT_RANGE && option->constraint.range) {
    const SANE_Range& range = *option->constraint.range;
    // Both limits are stored in the option's own number form, so they are converted before they
    // are compared with `value`.
    value = std::clamp(value, ToDouble(*option, range.min), ToDouble(*option, range.max));
  }
  // The cast cuts off the fraction, so the added half rounds: 299.6 is sent as 300. Fixed-point
  // options keep their fraction.
  SANE_Word word = option->type == SANE_TYPE_FIXED ? SANE_FIX(value) : static_cast<SANE_Word>(value + 0.5);
  sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &word, nullptr);
}

// The values a string option offers; empty when it cannot be set.
std::vector<std::string> StringChoices(SANE_Handle handle, const char* name) {
  std::vector<std::string> choices;
  SANE_Int index = 0;
  const SANE_Option_Descriptor* option = FindOption(handle, name, index);
  if (!option || !SANE_OPTION_IS_SETTABLE(option->cap) || option->type != SANE_TYPE_STRING ||
      option->constraint_type != SANE_CONSTRAINT_STRING_LIST || !option->constraint.string_list)
    return choices;
  // The list ends with a null pointer and belongs to SANE, so the texts are copied.
  for (const SANE_String_Const* each = option->constraint.string_list; *each; ++each) choices.emplace_back(*each);
  return choices;
}

// A string option set to one of the values it offers; others are left.
void SetString(SANE_Handle handle, const char* name, const std::string& value) {
  const std::vector<std::string> choices = StringChoices(handle, name);
  // An empty value means that the scanner keeps its own setting. The match is exact, including
  // upper and lower case.
  if (value.empty() || std::find(choices.begin(), choices.end(), value) == choices.end()) return;
  SANE_Int index = 0;
  const SANE_Option_Descriptor* option = FindOption(handle, name, index);
  // The option's size counts the closing zero, so a text of 5 characters needs a size of at least
  // 6.
  if (!option || option->size <= static_cast<SANE_Int>(value.size())) return;
  // SANE may read or write the full size of the option, so the buffer has that size rather than
  // the text's, with zeros after the text.
  std::vector<char> text(static_cast<size_t>(option->size), '\0');
  std::memcpy(text.data(), value.data(), value.size());
  sane_control_option(handle, index, SANE_ACTION_SET_VALUE, text.data(), nullptr);
}

std::string GetString(SANE_Handle handle, const char* name) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* option = FindOption(handle, name, index);
  if (!option || option->type != SANE_TYPE_STRING || option->size <= 0) return {};
  // The extra zero byte ends the text even when the backend fills the whole buffer.
  std::vector<char> text(static_cast<size_t>(option->size) + 1, '\0');
  if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, text.data(), nullptr) != SANE_STATUS_GOOD) return {};
  return text.data();
}

// The resolutions a scanner offers: its list, or the usual steps within its
// range (its least one when none of them fits).
std::vector<int> Resolutions(SANE_Handle handle) {
  std::vector<int> values;
  SANE_Int index = 0;
  const SANE_Option_Descriptor* option = FindOption(handle, SANE_NAME_SCAN_RESOLUTION, index);
  if (!option || !SANE_OPTION_IS_SETTABLE(option->cap) || !IsNumber(*option)) return values;
  if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST && option->constraint.word_list) {
    const SANE_Word* list = option->constraint.word_list;
    // Entry 0 is the number of values that follow, so they start at 1. No more than 64 are taken,
    // however many the list claims.
    for (SANE_Word i = 1; i <= list[0] && i <= 64; ++i)
      values.push_back(static_cast<int>(ToDouble(*option, list[i]) + 0.5));
  } else if (option->constraint_type == SANE_CONSTRAINT_RANGE && option->constraint.range) {
    const double least = ToDouble(*option, option->constraint.range->min);
    const double most = ToDouble(*option, option->constraint.range->max);
    // A range of 75 to 600 yields 75, 100, 150, 200, 300 and 600.
    for (int dpi : {50, 75, 100, 150, 200, 300, 600, 1200, 2400})
      if (dpi >= least && dpi <= most) values.push_back(dpi);
    // A range of 10 to 40 holds none of the steps and yields 10. The floor of 1 keeps a least
    // value of 0 from being offered, as 0 dpi means "unchanged" in ScanSettings.
    if (values.empty()) values.push_back(static_cast<int>(std::max(1.0, least) + 0.5));
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// The largest value a number option in millimetres can take; 0 without one.
double MillimetreLimit(SANE_Handle handle, const char* name) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* option = FindOption(handle, name, index);
  // An area given in pixels also counts as no limit, because the settings are in millimetres.
  if (!option || !SANE_OPTION_IS_SETTABLE(option->cap) || !IsNumber(*option) || option->unit != SANE_UNIT_MM ||
      option->constraint_type != SANE_CONSTRAINT_RANGE || !option->constraint.range)
    return 0;
  return ToDouble(*option, option->constraint.range->max);
}

// The value of a number option; `fallback` without one.
double GetNumber(SANE_Handle handle, const char* name, double fallback) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* option = FindOption(handle, name, index);
  // The value is read into a single word, so an option of several words must be turned away here
  // or the backend would write past it.
  if (!option || !IsNumber(*option) || option->size != static_cast<SANE_Int>(sizeof(SANE_Word))) return fallback;
  SANE_Word word = 0;
  if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, &word, nullptr) != SANE_STATUS_GOOD) return fallback;
  return ToDouble(*option, word);
}

// The source and mode first: they change which resolutions and areas the
// scanner offers.
void Apply(SANE_Handle handle, const ScanSettings& settings) {
  SetString(handle, SANE_NAME_SCAN_SOURCE, settings.source);
  SetString(handle, SANE_NAME_SCAN_MODE, settings.mode);
  if (settings.dpi > 0) SetNumber(handle, SANE_NAME_SCAN_RESOLUTION, settings.dpi);
  // Without an area that can be set in millimetres the scanner keeps its own. This is asked only
  // now, since the source chosen above may have changed it.
  if (settings.width <= 0 || settings.height <= 0 || MillimetreLimit(handle, SANE_NAME_SCAN_BR_X) <= 0) return;
  SetNumber(handle, SANE_NAME_SCAN_TL_X, settings.left);
  SetNumber(handle, SANE_NAME_SCAN_TL_Y, settings.top);
  // SANE takes two corners, not a size: left 10 and width 100 set the right edge to 110.
  SetNumber(handle, SANE_NAME_SCAN_BR_X, settings.left + settings.width);
  SetNumber(handle, SANE_NAME_SCAN_BR_Y, settings.top + settings.height);
}

// Returns false in every case, so that callers can report and leave in one statement.
bool Fail(std::string& error, const char* what, SANE_Status status) {
  error = std::string(what) + ": " + sane_strstatus(status);
  return false;
}

}  // namespace

std::vector<ScannerDevice> ListScanners() {
  std::lock_guard guard(g_saneLock);
  std::vector<ScannerDevice> devices;
  const SANE_Device** list = nullptr;
  // SANE_TRUE limits the search to scanners attached to this machine. A failure and a search that
  // finds nothing both give an empty list.
  if (!StartSane() || sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list) return devices;
  // SANE owns the list, which ends with a null pointer and lasts only until the next search, so
  // its texts are copied.
  for (int i = 0; list[i]; ++i)
    devices.push_back({list[i]->name ? list[i]->name : "", list[i]->vendor ? list[i]->vendor : "",
                       list[i]->model ? list[i]->model : ""});
  return devices;
}

namespace {

// Reads one page (all frames of a three-pass scanner) of an open scanner
// whose options are set, at most `maxPixels` pixels. `empty` tells that a
// feeder had no page left.
bool ReadPage(SANE_Handle handle, ScannedPage& page, std::string& error, const std::atomic<bool>* cancel,
              uint64_t maxPixels, bool& empty) {
  page = ScannedPage();
  empty = false;
  // Three-pass scanners send red, green and blue as frames of their own.
  for (bool last = false; !last;) {
    if (SANE_Status status = sane_start(handle); status != SANE_STATUS_GOOD) {
      // Only a page's first frame can find the feeder empty.
      empty = status == SANE_STATUS_NO_DOCS && page.width == 0;
      return Fail(error, "start", status);
    }
    SANE_Parameters p{};
    if (SANE_Status status = sane_get_parameters(handle, &p); status != SANE_STATUS_GOOD)
      return Fail(error, "parameters", status);
    // Single-pass scanners set this on their only frame. Otherwise the loop starts the next frame,
    // which fills its own colour into the same page.
    last = p.last_frame != SANE_FALSE;
    const int channels = p.format == SANE_FRAME_RGB ? 3 : 1;
    if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0 || (p.depth != 1 && p.depth != 8 && p.depth != 16) ||
        p.format > SANE_FRAME_BLUE) {
      error = "The scanner sends a picture of a kind that cannot be read.";
      return false;
    }
    // Counted in bits, since samples may be smaller than a byte: 2480 pixels of 8-bit RGB need
    // 59520 bits, or 7440 bytes. Longer, padded lines pass. Shorter ones are refused, as Sample
    // would read beyond the buffer.
    const uint64_t expected = static_cast<uint64_t>(p.pixels_per_line) * static_cast<uint64_t>(p.depth) *
                              static_cast<uint64_t>(channels);
    if (static_cast<uint64_t>(p.bytes_per_line) * 8 < expected) {
      error = "The scanner's line length does not fit its picture.";
      return false;
    }
    // The first frame fixes the width. Later ones must match it, because all frames share one row
    // layout in `page.rgb`.
    if (page.width == 0) page.width = p.pixels_per_line;
    if (p.pixels_per_line != page.width) {
      error = "The scanner's frames differ in width.";
      return false;
    }
    std::vector<uint8_t> line(static_cast<size_t>(p.bytes_per_line));
    size_t filled = 0;
    int row = 0;
    for (;;) {
      // Looked at before each read, so a cancel takes effect once the read under way returns. The
      // caller's OpenDevice then ends the scan.
      if (cancel && *cancel) {
        error = "The scan was cancelled.";
        return false;
      }
      SANE_Int got = 0;
      const SANE_Status status = sane_read(handle, line.data() + filled,
                                           static_cast<SANE_Int>(line.size() - filled), &got);
      // The regular end of a frame. Bytes of an unfinished last line are dropped.
      if (status == SANE_STATUS_EOF) break;
      if (status != SANE_STATUS_GOOD) return Fail(error, "read", status);
      // A read may return any part of a line: for 7440 bytes, 4000 and then 3440. The row is
      // decoded only when the line is full.
      filled += static_cast<size_t>(got);
      if (filled < line.size()) continue;
      filled = 0;
      // Tested before the buffer grows, and in 64 bits so that the product cannot overflow. The
      // height is not known beforehand, so the limit is checked at each row.
      if (static_cast<uint64_t>(row + 1) * static_cast<uint64_t>(page.width) > maxPixels) {
        error = "The scanned page is too large.";
        return false;
      }
      const size_t rowBytes = static_cast<size_t>(page.width) * 3;
      // Grows with the first frame. Later frames find their rows there already and must not clear
      // the colours written earlier.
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
            // The red, green and blue frame codes follow one another, so the difference is the
            // byte's place in the pixel: 0, 1 or 2.
            out[x * 3 + (p.format - SANE_FRAME_RED)] = Sample(line, p, x);
            break;
        }
      }
      ++row;
    }
    // Frames may differ in length. The longest counts, and a colour missing from the rows below a
    // shorter frame stays 0.
    page.height = std::max(page.height, row);
  }
  page.rgb.resize(static_cast<size_t>(page.width) * 3 * static_cast<size_t>(page.height));
  if (page.width <= 0 || page.height <= 0) {
    error = "The scanner sent an empty page.";
    return false;
  }
  return true;
}

}  // namespace

namespace {

// Starts SANE when it is not yet and opens the device; the caller holds the
// lock.
bool Open(const std::string& device, SANE_Handle& raw, std::string& error) {
  if (!StartSane()) {
    error = "The scanner interface could not be started.";
    return false;
  }
  if (SANE_Status status = sane_open(device.c_str(), &raw); status != SANE_STATUS_GOOD) return Fail(error, "open", status);
  return true;
}

}  // namespace

bool IsFeederSource(const std::string& source) {
  std::string lower;
  // Only A to Z are lowered, whatever the locale. "ADF Duplex" and "Automatic Document Feeder"
  // match, "Flatbed" does not.
  for (char c : source) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower.find("adf") != std::string::npos || lower.find("feeder") != std::string::npos;
}

bool DescribeScanner(const std::string& device, ScannerChoices& choices, std::string& error) {
  std::lock_guard guard(g_saneLock);
  choices = ScannerChoices();
  SANE_Handle raw = nullptr;
  if (!Open(device, raw, error)) return false;
  OpenDevice handle(raw);
  choices.resolutions = Resolutions(handle.Get());
  choices.modes = StringChoices(handle.Get(), SANE_NAME_SCAN_MODE);
  choices.sources = StringChoices(handle.Get(), SANE_NAME_SCAN_SOURCE);
  choices.maxWidth = MillimetreLimit(handle.Get(), SANE_NAME_SCAN_BR_X);
  choices.maxHeight = MillimetreLimit(handle.Get(), SANE_NAME_SCAN_BR_Y);
  // An area needs both limits. With one missing both are zeroed, and the call still succeeds with
  // the other choices filled in.
  if (choices.maxWidth <= 0 || choices.maxHeight <= 0) {
    choices.maxWidth = choices.maxHeight = 0;
    return true;
  }
  choices.left = GetNumber(handle.Get(), SANE_NAME_SCAN_TL_X, 0);
  choices.top = GetNumber(handle.Get(), SANE_NAME_SCAN_TL_Y, 0);
  // The scanner reports corners, so the size is their difference: a right edge of 210 and a left
  // one of 5 give 205.
  choices.width = GetNumber(handle.Get(), SANE_NAME_SCAN_BR_X, choices.maxWidth) - choices.left;
  choices.height = GetNumber(handle.Get(), SANE_NAME_SCAN_BR_Y, choices.maxHeight) - choices.top;
  return true;
}

bool ScanPages(const std::string& device, const ScanSettings& settings,
               const std::function<bool(ScannedPage&)>& take, std::string& error,
               const std::atomic<bool>* cancel, bool* more, uint64_t maxPixels) {
  std::lock_guard guard(g_saneLock);
  if (more) *more = false;
  SANE_Handle raw = nullptr;
  if (!Open(device, raw, error)) return false;
  OpenDevice handle(raw);
  Apply(handle.Get(), settings);
  // Asked of the scanner rather than taken from the settings, whose source may be empty or not on
  // offer and so never applied.
  const bool feeder = IsFeederSource(GetString(handle.Get(), SANE_NAME_SCAN_SOURCE));
  uint64_t used = 0;
  uint64_t last = 0;
  for (int pages = 0;; ++pages) {
    // A feeder's next page is only drawn in when it fits beside the others.
    if (pages > 0 && (pages >= kMaxFeederPages || used + last > maxPixels)) {
      if (more) *more = true;
      return true;
    }
    ScannedPage page;
    bool empty = false;
    std::string why;
    // ReadPage never exceeds the budget it is given, so `used` stays within `maxPixels` and the
    // subtraction cannot wrap.
    if (!ReadPage(handle.Get(), page, why, cancel, maxPixels - used, empty)) {
      if (pages == 0) {
        error = empty ? "The document feeder holds no page." : why;
        return false;
      }
      // The pages taken so far stay taken; a fault after them is told.
      if (!empty) error = why;
      return true;
    }
    // Counted before `take` runs, as the callback may change the page or move it away.
    last = static_cast<uint64_t>(page.width) * static_cast<uint64_t>(page.height);
    used += last;
    if (!take(page) || !feeder) return true;
  }
}

bool ScanPage(const std::string& device, ScannedPage& page, std::string& error, int dpi,
              const std::atomic<bool>* cancel) {
  ScanSettings settings;
  settings.dpi = dpi;
  page = ScannedPage();
  return ScanPages(
      device, settings,
      [&page](ScannedPage& scanned) {
        // Returning false after the first page keeps a feeder from drawing in a second one.
        page = std::move(scanned);
        return false;
      },
      error, cancel);
}

}  // namespace platform
