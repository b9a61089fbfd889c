#pragma once
// The desktop tree's background worker: tree nodes get their records
// refreshed but never a thumbnail, and the worker goes straight on to the
// next job instead of giving its thread away after each one.

#include "browser/work/CYVItemAsyncWorker.h"

class CDTLAsyncWork : public CYVItemAsyncWorker {
 public:
  // The thumbnail requests a node's job never carries.
  static constexpr DWORD kThumbnailRequests = 0x2000 | 0x4000 | 0x8000;

  CDTLAsyncWork(CYVTessoItem* scratch, int kind, int priorityOffset);

  void Execute(LONG flags) override;

 protected:
  ~CDTLAsyncWork() override = default;
};
