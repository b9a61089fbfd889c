#pragma once
// A file path's location, folder text and file name, and the lookup of the
// file's row. File names are kept in their case: the database compares them
// case-sensitively, as the file systems here do.

#include <cstdint>
#include <string>

#include "rvdba/mapping/CDBDirInfo.h"

namespace rvdba {

namespace fb {
class FbTransaction;
}

class CDBFileInfo : public CDBDirInfo {
 public:
  explicit CDBFileInfo(const char* path);

  // The file's C_FileID, or -1 (which no row has) when it has no row and
  // `create` is 0. With `create` a missing row is written first; a caller's
  // transaction is then committed and started again, so that its later
  // statements see the new row. Without a transaction one of the calling
  // thread's connection is used. Throws on failure.
  int32_t GetFileID(int create, fb::FbTransaction* transaction) const;

  std::string fileName;
  std::string quotedFileName;
  std::string path;
};

}  // namespace rvdba
