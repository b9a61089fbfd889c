/*
 * Holds one file's ID3v2 tag, saves it on destruction if marked changed, and tests its OWNE frame
 * for the shop's mark.
 */
#include "files/media/CTavikID3V2Extension.h"

#include <string>

#include "files/media/OwnershipFrame.h"

CTavikID3V2Extension::CTavikID3V2Extension(const char* path) : m_tag(OpenId3v2TagFile(path)) {}

CTavikID3V2Extension::~CTavikID3V2Extension() {
  if (m_changed && m_tag) m_tag->Save();
}

BOOL CTavikID3V2Extension::IsShopPurchase() {
  std::string data;
  if (!m_tag || !m_tag->GetFrameData("OWNE", data)) return FALSE;
  return IsShopPurchaseFrame(reinterpret_cast<const BYTE*>(data.data()), data.size());
}
