#pragma once
// A place of the network neighbourhood (a network, a domain, a server) as a
// browse state: the explorer can browse the place again from it, and the
// history shows the place's path.

#include <atomic>

#include "browser/stores/CBrowseFileInfo.h"
#include "platform/base/CString.h"

namespace RvOSAL::Net {
class RvNetItem;
}

class CBFINetwork : public CBrowseFileInfo {
 public:
  static constexpr int kMaxText = 128;

  // Holds one reference on `place` (which may be null); the display text
  // starts as the place's path.
  CBFINetwork(int listId, RvOSAL::Net::RvNetItem* place);

  LONG AddRef() override;
  LONG Release() override;
  int GetListId() override { return m_listId; }
  const char* GetDisplayText() override { return m_text; }
  // Texts longer than 128 characters are cut to their first 128.
  void SetDisplayText(const char* text);
  // The held place, no reference for the caller.
  RvOSAL::Net::RvNetItem* GetPlace() const { return m_place; }

  // The path the explorer shows for a place: a server's or share's UNC
  // path, else the place's name; empty for null.
  static CString PathOf(const RvOSAL::Net::RvNetItem* place);

 protected:
  ~CBFINetwork() override;

 private:
  std::atomic<LONG> m_references{0};
  char m_text[kMaxText + 1] = {};
  int m_listId;
  RvOSAL::Net::RvNetItem* m_place;
};
