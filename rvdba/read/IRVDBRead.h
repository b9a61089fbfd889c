#pragma once
// The library's query: a condition and the columns a caller wants, run as
// one SELECT over T_Files, its rows walked one data set at a time.

#include <cstdint>
#include <functional>

#include "platform/base/WinTypes.h"
#include "rvdba/frame/CRVDBFlag.h"
#include "rvdba/frame/IRVDBA.h"

namespace rvdba {

class IRVDBCondition;
class IRVDBDataSet;

class IRVDBRead : public IRVDBA {
 public:
  // RVDB_E_FAIL (and no change) for a column the catalogue does not know.
  virtual uint32_t AddColumnOfInterest(const CRVDBCol& columns, int distinct) = 0;
  // `rowLimit` is accepted and has no effect (callers pass -1).
  virtual uint32_t Execute(int rowLimit) = 0;
  // 0 and the next row with one reference; RVDB_E_FAIL at the end, before
  // Execute or on a database error (`row` then unchanged).
  virtual uint32_t Fetch(IRVDBDataSet** row) = 0;
  virtual uint32_t GetCount(int* count) = 0;
  // Executes with a statistic (0 plain, 1 sum, 2 min, 3 max, 4 average) and fetches the first row.
  virtual uint32_t ExecuteAndFetch(IRVDBDataSet** row, int statistic) = 0;
  // Posts `message` to `window` (wParam 1 insert, 2 update, 4 delete; lParam
  // this read) when any process changes rows that match the read, for the
  // kinds set in `kinds`. Messages come while the calling thread dispatches
  // its connection's events (RVDBDispatchEvents); a second call only changes
  // window and message. RVDB_E_FAIL without a condition or on failure.
  virtual uint32_t WatchEvent(int32_t kinds, HWND window, UINT message) = 0;

 protected:
  ~IRVDBRead() = default;
};

// A read over the condition (all files for null or a foreign condition).
uint32_t RVDBCreateRead(IRVDBCondition* condition, IRVDBRead** out);
// One file's row with the columns: 0, RVDB_E_FAIL when no file has the id, or the read's code.
uint32_t RVDBReadFileByID(IRVDBDataSet** out, int fileId, const CRVDBCol* columns);
// Hands the row of the file at `path` with the columns to `visit`, read
// through a statement the thread's connection keeps prepared, so that a
// scan's lookups compile once. The row is only valid inside `visit` (kept
// longer, it reads each value by its file id). RVDB_OK after the visit,
// RVDB_E_FAIL when the catalogue holds no such file, or the read's code.
uint32_t RVDBVisitFileRow(const char* path, const CRVDBCol& columns, const std::function<void(IRVDBDataSet*)>& visit);

}  // namespace rvdba
