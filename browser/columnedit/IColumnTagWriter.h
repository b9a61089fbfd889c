#pragma once
// What the in-place editors write an edited record with: the file's tags,
// its database row and the changed-path notice. The program's writer is
// the media database's tag writer; tests give their own.

#include <functional>
#include <memory>

#include "platform/base/WinTypes.h"

class CFileInfo;

class IColumnTagWriter {
 public:
  virtual ~IColumnTagWriter() = default;
  virtual void Write(CFileInfo* record) = 0;
  // TRUE once the user cancelled a write of several files.
  virtual BOOL IsCancelled() = 0;
};

using ColumnTagWriterFactory =
    std::function<std::unique_ptr<IColumnTagWriter>(BOOL severalFiles, BOOL withUserInterface)>;

// The writer over the media database's tag writer.
std::unique_ptr<IColumnTagWriter> MakeContentInfoTagWriter(BOOL severalFiles, BOOL withUserInterface);
