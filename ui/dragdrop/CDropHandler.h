#pragma once
// Fills the data source of a drag of media items out of the main window:
// the plain files among the dragged items as a file list, and the first of
// them under the registered "FileName" format.

#include "platform/base/WinTypes.h"

class COleDataSource;
class CRV_RVTLCDropContainer;

class CDropHandler {
 public:
  // The first name's block: 260 bytes of path and its zero.
  static constexpr size_t kFileNameBlockSize = 261;

  CDropHandler();
  virtual ~CDropHandler() = default;

  // TRUE when `source` got both blocks; FALSE (and nothing cached) when no
  // dragged item is a plain file or a block cannot be made.
  BOOL FillDataSource(CRV_RVTLCDropContainer* container, COleDataSource* source);
  WORD GetFileNameFormat() const { return m_fileNameFormat; }

 private:
  WORD m_fileNameFormat = 0;
};
