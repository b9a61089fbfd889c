/*
 * Copies the player file record out of a clipboard block, so the item stays usable after the block
 * is unlocked, and makes the file info from that copy on demand.
 */
#include "ui/clipboard/CClipboardItem.h"

#include <algorithm>

#include "ui/clipboard/ClipboardFormats.h"
#include "ui/clipboard/IClipboardServices.h"

CClipboardItem::CClipboardItem(Source source, const BYTE* block) {
  switch (source) {
    case Source::PlaylistEntry:
      m_format = CF_TESSO_PLAYLISTENTRY;
      std::copy_n(block + clipboard_blocks::kEntryRecordOffset, m_record.size(), m_record.begin());
      break;
    case Source::FileRecord:
      m_format = CF_TESSO_QZFILEINFO;
      std::copy_n(block, m_record.size(), m_record.begin());
      break;
    case Source::WebRadio:
      m_format = CF_TESSO_WEBRADIO;
      break;
  }
}

CClipboardItem::~CClipboardItem() {
  // The source that made the file info releases it, even if another has been registered since.
  if (m_fileInfo) m_source->ReleaseFileInfo(m_fileInfo);
}

CFileInfo* CClipboardItem::GetFileInfo() {
  // A failed attempt leaves the pointer null, so the next call asks the source registered by then.
  if (!m_fileInfo) {
    m_source = GetClipboardFileInfoSource();
    if (m_source) m_fileInfo = m_source->FileInfoFromPlayerRecord(m_record.data());
  }
  return m_fileInfo;
}
