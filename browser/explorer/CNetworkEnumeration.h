#pragma once
// Lists the children of one network container on a worker thread: each
// call of the network may wait seconds for a host that does not answer,
// which the list's window must not. One enumeration at a time; the node is
// held while the worker runs, and the container's children must not be
// read or changed by anyone else until it is done.

#include <atomic>
#include <memory>

#include "platform/base/WinTypes.h"

class CRVTessoThread;
namespace RvOSAL::Net {
class RvNetItem;
}

class CNetworkEnumeration {
 public:
  CNetworkEnumeration();
  // Waits for a worker that still runs: it holds this object.
  ~CNetworkEnumeration();
  CNetworkEnumeration(const CNetworkEnumeration&) = delete;
  CNetworkEnumeration& operator=(const CNetworkEnumeration&) = delete;

  // Starts enumerating `node`; false for a node that is no container, while
  // an earlier enumeration still runs, or when no thread could start.
  bool Start(RvOSAL::Net::RvNetItem* node);
  bool IsRunning() const;
  // Signalled when the worker is done.
  HANDLE GetDoneEvent() const { return m_done; }
  // Once done: lets the node go and answers whether the enumeration could
  // be opened. False while it still runs.
  bool Finish();

 private:
  static UINT ThreadProc(LPVOID parameter);
  void Join();

  RvOSAL::Net::RvNetItem* m_node = nullptr;  // one reference while set
  HANDLE m_done = nullptr;
  std::atomic<bool> m_succeeded{false};
  std::unique_ptr<CRVTessoThread> m_thread;
};
