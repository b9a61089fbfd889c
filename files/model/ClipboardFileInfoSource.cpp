/*
 * Supplies the clipboard code with counted CFileInfo records through one shared, registered
 * instance.
 */
#include "files/model/ClipboardFileInfoSource.h"

#include <new>

#include "files/model/CFileInfo.h"
#include "ui/clipboard/IClipboardServices.h"

namespace {

class CClipboardFileInfoSource : public IClipboardFileInfoSource {
 public:
  CFileInfo* FileInfoFromPlayerRecord(const BYTE* record) override {
    auto* info = new (std::nothrow) CFileInfo(record);
    // This reference is the caller's, to be given back through ReleaseFileInfo; null comes back
    // when the record's memory cannot be allocated.
    if (info) info->AddRef();
    return info;
  }
  void ReleaseFileInfo(CFileInfo* info) override {
    if (info) info->Release();
  }
};

}  // namespace

void RegisterClipboardFileInfoSource() {
  static CClipboardFileInfoSource source;  // lives as long as the program
  SetClipboardFileInfoSource(&source);
}
