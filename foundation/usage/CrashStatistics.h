#pragma once
// The usage statistics of a fault are written at the next start, on the
// GUI thread, never inside the fault handler: when Crash.log holds a report
// that was not counted yet, the crash counter goes up and the statistics
// are written as the crash guard would have written them.

// True when a new report was found and counted. The report is remembered
// (its size and checksum, in the program settings), so it counts once.
bool CountNewCrashReport();
