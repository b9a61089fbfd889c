/*
 * Hands out the shared counter set and picks the counter for a start time or skin command.
 */
#include "mainwnd/window/MainWindowCounters.h"

MainWindowCounters& MainWindowCounters::Instance() {
  static MainWindowCounters counters;
  return counters;
}

CCRMInt& MainWindowCounters::StartUpCounter(int seconds) {
  if (seconds <= 5) return startUp[0];
  if (seconds > 30) return startUp[6];
  // 6 to 10 seconds give index 1, 26 to 30 give 5.
  return startUp[(seconds - 1) / 5];
}

void MainWindowCounters::CountSkinCommand(UINT id) {
  if (id == 3780)
    ++skinDark;
  else if (id == 3781)
    ++skinBright;
  else if (id >= 3782 && id <= 3798)
    ++skinUnknown;
}
