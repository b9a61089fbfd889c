#pragma once
// What a file handle stands for: an open Linux file with the access it was
// opened with. Its sharing markers go with the descriptor when it closes.

#include <string>

#include "platform/base/WinTypes.h"
#include "platform/kernel/KernelObject.h"

namespace platform {

class FileObject : public KernelObject {
 public:
  FileObject(int fd, std::string linuxPath, DWORD access, bool deleteOnClose);
  ~FileObject() override;

  int fd() const { return fd_; }
  const std::string& linuxPath() const { return linuxPath_; }
  bool canRead() const;
  bool canWrite() const;

 private:
  int fd_;
  std::string linuxPath_;
  DWORD access_;
  bool deleteOnClose_;
};

}  // namespace platform
