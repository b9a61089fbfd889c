/*
 * Runs a row callback over first up to but excluding end, in order on the calling thread.
 */
#include "libs/seamjoin/ForEachRow.h"

namespace seamjoin {

void ForEachRow(RowFunction rowFunction, void* context, int first, int end, ProgressFunction progress,
                int progressBase, int progressTotal, int step) {
  // Keeps the modulo below from dividing by zero.
  if (step <= 0) step = 1;
  for (int i = first; i < end; ++i) {
    // Tests the row number itself, so a range starting at 3 with step 5 first reports at row 5.
    if (progress && i % step == 0) progress(progressBase + i, progressTotal);
    rowFunction(i, context);
  }
}

}  // namespace seamjoin
