/*
 * Serves a single element, the album, which it makes when first switched to or asked for, and owns
 * until destruction. Requests for either of its two lists end at that element's album list.
 */
#include "navigator/destination/CDestinationNavi.h"

#include "navigator/destination/CPlaylistNaviElement_KDT.h"

CDestinationNavi::CDestinationNavi() : CTrueNavigator(nullptr) { m_currentId = kAlbumElement; }

CDestinationNavi::~CDestinationNavi() {
  if (m_album) m_album->DestroyElement();
}

CPlaylistNaviElement* CDestinationNavi::GetPlaylistElement() {
  // The element needs this window as its parent. A failed creation is not kept, so the next call
  // tries again.
  if (!m_album && GetSafeHwnd()) {
    auto element = std::make_unique<CPlaylistNaviElement_KDT>(this);
    if (!element->CreateElement(this)) return nullptr;
    m_album = std::move(element);
  }
  return m_album.get();
}

bool CDestinationNavi::GetElement(int elementId, INavigatorElement*& element) {
  if (elementId != kAlbumElement) return false;
  element = GetPlaylistElement();
  return true;
}

void CDestinationNavi::HideElement(INavigatorElement* element) {
  if (element) element->Hide();
}

CRV_RVTLCBaseListbox* CDestinationNavi::ActivateList(int listId, int kind, int flag) {
  if (listId != kAlbumList && listId != kBurnList) return nullptr;
  // Switches also when the id is right but no element was made yet.
  if (GetCurrentElementId() != kAlbumElement || !GetCurrentElement()) SwitchElement(kAlbumElement);
  CPlaylistNaviElement* album = FindPlaylistElement();
  // Both ids lead to the same box: a request for 2952 activates 2951.
  return album ? album->ActivateList(kAlbumList, kind, flag) : nullptr;
}

void CDestinationNavi::UpdateAlbumInfo() {
  if (m_album) m_album->UpdateInfo();
}
