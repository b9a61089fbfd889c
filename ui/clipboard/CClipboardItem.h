#pragma once
// One item read from the clipboard: the entry it stands for (kept by value
// as the player file record of its file) and the format it came from.

#include <array>

#include "platform/base/WinTypes.h"
#include "ui/clipboard/ClipboardBlocks.h"

class CFileInfo;
class IClipboardFileInfoSource;

class CClipboardItem {
 public:
  enum class Source { PlaylistEntry, FileRecord, WebRadio };
  // `block` is one checked entry or record of the format `source` names;
  // the web-radio item takes none.
  CClipboardItem(Source source, const BYTE* block);
  CClipboardItem(const CClipboardItem&) = delete;
  CClipboardItem& operator=(const CClipboardItem&) = delete;
  virtual ~CClipboardItem();

  // The player file record of the entry's file (all zero for web radio).
  const BYTE* GetEntry() const { return m_record.data(); }
  // The entry's file record, made on first use by the registered source;
  // null when no source is registered or it made none.
  CFileInfo* GetFileInfo();
  UINT GetFormat() const { return m_format; }

 private:
  std::array<BYTE, clipboard_blocks::kPlayerRecordSize> m_record{};
  UINT m_format = 0;
  CFileInfo* m_fileInfo = nullptr;               // one reference held
  IClipboardFileInfoSource* m_source = nullptr;  // the one that made it
};
