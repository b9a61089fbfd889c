/*
 * Zeroes the second half of a filter record in place.
 */
#include "audio/buffer/FilterHistory.h"

#include <algorithm>

void ClearFilterHistory(int32_t* record) { std::fill(record + 8, record + kFilterRecordWords, 0); }
