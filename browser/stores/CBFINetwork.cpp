/*
 * Keeps a network place alive for as long as a history entry refers to it: the constructor takes a
 * reference and derives the display text from the place, and the destructor gives the reference
 * back.
 */
#include "browser/stores/CBFINetwork.h"

#include <string>

#include "foundation/network/RvNetItem.h"
#include "foundation/network/RvNetServer.h"
#include "foundation/network/RvNetShare.h"
#include "platform/base/CRT.h"

CBFINetwork::CBFINetwork(int listId, RvOSAL::Net::RvNetItem* place) : m_listId(listId), m_place(place) {
  if (m_place) m_place->AddRef();
  SetDisplayText(PathOf(m_place));
}

CBFINetwork::~CBFINetwork() {
  if (m_place) m_place->Release();
}

LONG CBFINetwork::AddRef() { return ++m_references; }

LONG CBFINetwork::Release() {
  // The new count is kept in a local because the member is gone after the delete.
  const LONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

void CBFINetwork::SetDisplayText(const char* text) {
  std::string value(text ? text : "");
  if (value.size() > static_cast<size_t>(kMaxText)) {
    // If a two-byte character fills bytes 127 and 128, byte 128 is a continuation byte, so the cut
    // moves back to 127.
    size_t end = kMaxText;
    // Never half a character.
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    value.resize(end);
  }
  lstrcpyn(m_text, value.c_str(), kMaxText + 1);
}

CString CBFINetwork::PathOf(const RvOSAL::Net::RvNetItem* place) {
  if (const auto* server = dynamic_cast<const RvOSAL::Net::RvNetServer*>(place)) return server->GetPath().GetFullPath();
  if (const auto* share = dynamic_cast<const RvOSAL::Net::RvNetShare*>(place)) return share->GetPath().GetFullPath();
  return place ? place->GetRemoteName() : CString();
}
