/*
 * Appends a line for each non-empty drawn text to the file named by an environment variable.
 * LogDrawnText first asks On(), which opens, switches or closes the file to match the variable,
 * then builds the line and passes it to Write(). One instance serves every caller, and its mutex
 * guards the file and its path.
 */
#include "platform/gdi/TextLog.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontFace.h"

namespace lumira::gdi {

namespace {

// The file follows the variable, so a test can turn the log on after the
// program has drawn.
class TextLogFile {
 public:
  static TextLogFile& Instance() {
    static TextLogFile log;
    return log;
  }
  ~TextLogFile() { Close(); }
  // The variable is read on each call, so clearing it closes the current file. A failed open
  // leaves path_ empty, so the next call tries again.
  bool On() {
    const char* wanted = std::getenv("LUMIRA_TEXT_LOG");
    std::lock_guard lock(mutex_);
    if (!wanted || !*wanted) {
      Close();
    } else if (path_ != wanted) {
      Close();
      file_ = std::fopen(wanted, "a");
      if (file_) path_ = wanted;
    }
    return file_ != nullptr;
  }
  void Write(const std::string& line) {
    std::lock_guard lock(mutex_);
    // Another thread's On() may have closed the file since the caller's check, as the lock is not
    // held in between.
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    // Checks read the file while the program runs.
    std::fflush(file_);
  }

 private:
  TextLogFile() = default;
  void Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    path_.clear();
  }
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::string path_;
};

// Backslashes are doubled so that a literal backslash followed by "t" stays distinct from an
// escaped tab.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

}  // namespace

bool TextLogOn() { return TextLogFile::Instance().On(); }

void LogDrawnText(const DeviceContext& dc, FontFace& face, const DrawnText& drawn) {
  if (!TextLogOn() || drawn.text.empty()) return;
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "\t%d,%d,%d,%d\t", drawn.rect.left, drawn.rect.top, drawn.rect.right,
                drawn.rect.bottom);
  char extent[96];
  std::snprintf(extent, sizeof extent, " %d\t%dx%d\t%d\t#%02X%02X%02X\n", face.Metrics().tmHeight, drawn.width,
                drawn.height, drawn.fullWidth, GetRValue(dc.state.textColor), GetGValue(dc.state.textColor),
                GetBValue(dc.state.textColor));
  const std::string window = dc.owner.empty() ? std::string(dc.memory ? "(memory)" : "(none)") : dc.owner;
  TextLogFile::Instance().Write(Escaped(window) + "\t" + Escaped(drawn.text) + numbers + face.Family() + extent);
}

}  // namespace lumira::gdi
