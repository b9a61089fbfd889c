#pragma once
// A worker of a list's background work as the rows see it when it is
// offered to them. The background work itself is built on this; a row
// accepts a job by assigning itself to the worker.

#include "platform/base/WinTypes.h"

class CYVTessoItem;

class CYVItemAsyncWork {
 public:
  virtual ~CYVItemAsyncWork() = default;
  // 0 to 3; the kinds' jobs grow in priority.
  virtual int GetJobKind() const = 0;
  // Queues the job for the row; 0 when it cannot be queued.
  virtual int Assign(CYVTessoItem* item, DWORD flags, int priority) = 0;
};
