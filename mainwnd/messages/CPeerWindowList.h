#pragma once
// The windows of cooperating programs that announced themselves with the
// registered open message, each with the word that came with it. At most
// ten; only windows of this process are admitted until the family's programs
// talk over the application's authenticated socket.
#include <vector>

#include "platform/base/WinTypes.h"

class CPeerWindowList {
 public:
  static constexpr size_t kMaxPeers = 10;

  enum class AddResult { kAdded, kKnown, kFull, kRefused };

  // Refused: null, not a window, or a window of another process.
  AddResult Add(HWND window, WPARAM word);
  // Later entries move up one place; false when it was not listed.
  bool Remove(HWND window);
  void Clear() { m_peers.clear(); }
  bool Contains(HWND window) const;
  // True when `thread` owns a listed window: the sender of a sent message
  // may act on the program only then.
  bool IsListedThread(DWORD thread) const;
  size_t GetCount() const { return m_peers.size(); }
  HWND GetWindow(size_t index) const { return index < m_peers.size() ? m_peers[index].window : nullptr; }

 private:
  struct Peer {
    HWND window;
    WPARAM word;
  };
  std::vector<Peer> m_peers;
};
