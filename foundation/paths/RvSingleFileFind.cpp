#include "foundation/paths/RvSingleFileFind.h"

namespace RvOSAL {

RvSingleFileFind::~RvSingleFileFind() = default;

bool RvSingleFileFind::IsFound() const { return m_handle != INVALID_HANDLE_VALUE; }

bool RvSingleFileFind::Find(const RvPath& path) {
  Close();
  bool ok = false;
  if (path.IsFolder()) {
    CString pattern = path.GetFullPathString();
    if (path.IsUNC() && path.IsUNCServerShare()) {
      pattern += "*";
    } else {
      while (!pattern.IsEmpty() && (pattern[pattern.GetLength() - 1] == '\\' || pattern[pattern.GetLength() - 1] == '/'))
        pattern = pattern.Left(pattern.GetLength() - 1);
    }
    ok = Start(pattern, path);
  } else {
    ok = Start(path.GetFullPathString(), RvPath(path.GetFolder()));
  }
  m_found = false;
  return ok;
}

}  // namespace RvOSAL
