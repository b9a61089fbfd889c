#pragma once
// What the progress window tests share: the headless display while a
// fixture lives, and reading back what a progress dialog shows.

#include <string>

#include "platform/base/WinTypes.h"

class CWnd;

namespace progress_test {

class HeadlessDisplay {
 public:
  HeadlessDisplay();
  ~HeadlessDisplay();
  HeadlessDisplay(const HeadlessDisplay&) = delete;
  HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;
};

// The level of a bar's meter; -1 when the dialog has no such meter.
float BarLevel(const CWnd& dialog, int id);
// The text of a skinned label; "<none>" when the dialog has no such label.
std::string LineText(const CWnd& dialog, int id);
// Handles the calling thread's pending messages.
void Pump();

}  // namespace progress_test
