#pragma once
// Renaming output files by a mask, as the batch converter asks for it: the
// renaming subsystem registers the service at start; while none is
// registered the converter renames nothing.

#include <memory>

class CFileInfoArray;
class CString;

class IRenameRun {
 public:
  virtual ~IRenameRun() = default;
  virtual void SetMask(const char* mask) = 0;
  // True when the names coincide and need a counter.
  virtual bool Prepare() = 0;
  virtual void Start() = 0;
  // The next record's new full path and old path with the counter suffix
  // (none for 0 or less): 0 done, 1 a token is not supported, 2 the mask
  // has an error, 3 all records are done, 4 the name cannot be used.
  virtual int Next(CString& newPath, CString& oldPath, int counter) = 0;
};

class IRenameService {
 public:
  virtual ~IRenameService() = default;
  // A run over the records, in array order.
  virtual std::unique_ptr<IRenameRun> Create(const CFileInfoArray& records) = 0;
};

// Null until registered; not owned.
IRenameService* GetRenameService();
void SetRenameService(IRenameService* service);
