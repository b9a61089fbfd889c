/*
 * Draws one contact sheet cell as a photo with caption lines beneath it. DrawPhoto collects the
 * lines from CaptionLines, measures them, shrinks the photo's rectangle by their height, has
 * DrawPhotoCore paint the photo, and then writes the text into the space left. FitTextToWidth
 * shortens lines that are too wide. The optional lock is held just while text is measured and
 * again while it is drawn, not during the photo itself.
 */
#include "export/print/CRPLIndexPrint.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/paths/PathTexts.h"
#include "platform/base/CRT.h"
#include "platform/base/Utf8.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShownPath.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"

using namespace photo_print;

namespace {

// The longest wait for the DC lock. When it runs out, the caption step is skipped and drawing goes
// on.
constexpr auto kLockWait = std::chrono::milliseconds(1000);

// Works in double, so the product cannot overflow an int, and rounds to nearest: 8 points at 600
// dpi is 8 * 600 / 72 = 66.67, giving 67. A zero divisor gives -1.
int MulDivRounded(int a, int b, int c) {
  return c == 0 ? -1 : static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// Measures with the font currently selected in `dc`, so callers must select the caption font
// first. A failed measurement counts as width 0.
int TextWidth(HDC dc, const std::string& text) {
  SIZE size{0, 0};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// Steps back over one whole UTF-8 character from the end, or forward from
// the front, so a shortened caption never splits one.
void DropOne(std::string& text, bool front) {
  if (text.empty()) return;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (front)
    text.erase(0, utf8::SequenceLength(begin, end));
  else
    text.erase(static_cast<size_t>(utf8::Previous(begin, end) - begin));
}

// In the one style of every date the program shows.
std::string CreationDate(const WIN32_FILE_ATTRIBUTE_DATA& data) {
  FILETIME local{};
  char text[64];
  if (!FileTimeToLocalFileTime(&data.ftCreationTime, &local) || !FormatFileTime(local, text, sizeof text, 2)) return "";
  return text;
}

}  // namespace

std::string FitTextToWidth(const std::string& text, HDC dc, int width, bool front) {
  if (TextWidth(dc, text) <= width) return text;
  std::string rest = text;
  // Drops one character per turn and measures again with the dots included, so the longest
  // remainder that fits is the one returned.
  while (!rest.empty()) {
    DropOne(rest, front);
    const std::string candidate = front ? "..." + rest : rest + "...";
    if (TextWidth(dc, candidate) <= width) return candidate;
  }
  return "...";
}

std::string FormatFileSizeText(long long size, int wording) {
  static const char* const units[3][7] = {
      {"Bytes", "kByte", "MB", "GB", "TB", "PB", "EB"},
      {"Bytes", "kBytes", "MBytes", "GBytes", "TBytes", "PBytes", "EBytes"},
      {"Bytes", "Kilobytes", "MB", "Gigabytes", "Terabytes", "Petabytes", "Exabytes"},
  };
  if (wording < 0 || wording > 2) wording = 0;
  int step = 0;
  // Exactly 1024 stays "1024 Bytes", and the division cuts off fractions: 2097151 becomes 2047,
  // then 1, shown as "1 MB".
  while (size > 1024 && step < 6) {
    size /= 1024;
    ++step;
  }
  char text[64];
  snprintf(text, sizeof text, "%lld %s", size, units[wording][step]);
  return text;
}

// The 36 must match the grid inherited from CRPL36PerPage, whose GetCellRect accepts indexes 0 to
// 35.
int CRPLIndexPrint::ComputeLayout(PRINTDLG*) {
  SetInfo(10085, 10084, 36, 1);
  return kOk;
}

std::vector<std::string> CRPLIndexPrint::CaptionLines(const char* path, const TPhotoPrintOptions& options) {
  std::vector<std::string> lines;
  char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
  _splitpath(path, drive, dir, name, ext);
  if (options.captionFileName == 1) lines.push_back(std::string(name) + ext);
  if (options.captionDirectory == 1) {
    // The folder as the user knows it, on paper as on screen.
    std::string folder = platform::ShownPath(std::string(drive) + dir);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    lines.push_back(folder);
  }
  // Date and size share one line, in that order, joined by a comma when both are present. If the
  // attributes cannot be read, an empty line is still added and takes up its height in the cell.
  if (options.captionFileSize == 1 || options.captionDate == 1) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    std::string line;
    if (GetFileAttributesEx(path, GetFileExInfoStandard, &data)) {
      if (options.captionDate == 1) line = CreationDate(data);
      if (options.captionFileSize == 1) {
        if (!line.empty()) line += ", ";
        // nFileSizeLow is unsigned, so the OR does not spread a sign bit into the high half. High
        // 1 and low 0 give 4294967296, shown as "4 GB".
        const long long size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        line += FormatFileSizeText(size, 0);
      }
    }
    lines.push_back(line);
  }
  return lines;
}

int CRPLIndexPrint::DrawPhoto(const char* path, const RECT& cell, HDC dc, const TPhotoPrintOptions* options,
                              std::timed_mutex* lock, int quick, int part) {
  if (!path || !*path || !dc) return kMissingArgument;
  // The preview uses 2 point text, other output 8 point. The size is set again on each call, so
  // one layout object can serve both.
  m_fontSize = options && options->preview ? 2 : 8;
  std::vector<std::string> lines;
  if (options) lines = CaptionLines(path, *options);
  LOGFONT font{};
  font.lfHeight = std::abs(MulDivRounded(m_fontSize, GetDeviceCaps(dc, LOGPIXELSY), 72));
  font.lfWeight = 400;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = PROOF_QUALITY;
  font.lfPitchAndFamily = FF_SWISS | DEFAULT_PITCH;
  snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", m_fontFace.c_str());
  const int b = GetWhiteBorderWidth(dc, options);
  RECT photo = cell;
  int lineHeight = 0, x0 = cell.left + b / 2, lowestTop = 0;
  const int textWidth = (cell.right - cell.left) - b;
  bool captions = false;
  HFONT created = nullptr;
  // If the lock is not obtained in time, `captions` stays false and the photo keeps the full cell.
  if (options && !lines.empty() && (!lock || lock->try_lock_for(kLockWait))) {
    created = CreateFontIndirect(&font);
    HGDIOBJ old = SelectObject(dc, created);
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, lines[0].c_str(), static_cast<int>(lines[0].size()), &size);
    // The first line can be empty, which may measure as zero height; "X" then supplies the line
    // height.
    if (size.cy == 0) GetTextExtentPoint32(dc, "X", 1, &size);
    lineHeight = size.cy;
    SelectObject(dc, old);
    if (lock) lock->unlock();
    lowestTop = cell.bottom - b / 2 - lineHeight;
    photo.bottom -= lineHeight * static_cast<int>(lines.size()) + b;
    captions = true;
  }
  // The frame goes round the whole cell, captions included.
  TPhotoPrintOptions unframed;
  if (options) unframed = *options;
  // The frame is switched off in a copy, because DrawPhotoCore gets the shortened rectangle and
  // would be asked to frame that instead of the cell.
  unframed.blackFrame = 0;
  int result = DrawPhotoCore(path, photo, dc, options ? &unframed : nullptr, quick, part);
  if (result == kOk && options && options->blackFrame) result = DrawBlackFrame(dc, cell);
  // Captions are written even when the photo failed; the photo's or frame's result is still what
  // the caller gets.
  if (captions && (!lock || lock->try_lock_for(kLockWait))) {
    HGDIOBJ old = SelectObject(dc, created);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    int drawn = 0;
    // Lines are stored top first but placed from the bottom up, hence the reverse walk.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line, ++drawn) {
      const std::string fitted = FitTextToWidth(*line, dc, textWidth, true);
      const int width = TextWidth(dc, fitted);
      TextOut(dc, x0 + (textWidth - width) / 2, lowestTop - lineHeight * drawn, fitted.c_str(),
              static_cast<int>(fitted.size()));
    }
    SetBkMode(dc, oldMode);
    // The font must be out of the DC before DeleteObject is called on it below.
    SelectObject(dc, old);
    if (lock) lock->unlock();
  }
  if (created) DeleteObject(created);
  return result;
}
