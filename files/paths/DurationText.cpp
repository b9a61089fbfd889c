#include "files/paths/DurationText.h"

CString FormatDurationText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  CString text;
  if (seconds >= 3600)
    text.Format("%02u:%02u:%02u", static_cast<unsigned>(seconds / 3600), static_cast<unsigned>(seconds / 60 % 60),
                static_cast<unsigned>(seconds % 60));
  else
    text.Format("%02u:%02u", static_cast<unsigned>(seconds / 60), static_cast<unsigned>(seconds % 60));
  return text;
}

void FormatDuration(int64_t milliseconds, CString& text) {
  const long long seconds = milliseconds < 0 ? 0 : milliseconds / 1000;
  const long long rest = seconds % 3600;
  text.Format("%lldh:%.2lldm:%.2llds", seconds / 3600, rest / 60, rest % 60);
}
