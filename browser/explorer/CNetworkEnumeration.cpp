/*
 * Start lends a referenced node to a worker thread and Finish collects the outcome; both go by the
 * event m_done, which stays set while no enumeration is under way.
 */
#include "browser/explorer/CNetworkEnumeration.h"

#include "foundation/network/RvNetItem.h"
#include "foundation/network/RvNetItemContainer.h"
#include "foundation/threads/CRVTessoThread.h"
#include "platform/kernel/Synch.h"

using RvOSAL::Net::RvNetItem;
using RvOSAL::Net::RvNetItemContainer;

// Manual-reset and set at first: a new object counts as idle, and polling in IsRunning does not
// use the signal up.
CNetworkEnumeration::CNetworkEnumeration() : m_done(CreateEvent(nullptr, TRUE, TRUE, nullptr)) {}

CNetworkEnumeration::~CNetworkEnumeration() {
  Join();
  if (m_node) m_node->Release();
  CloseHandle(m_done);
}

bool CNetworkEnumeration::IsRunning() const { return WaitForSingleObject(m_done, 0) != WAIT_OBJECT_0; }

bool CNetworkEnumeration::Start(RvNetItem* node) {
  if (!dynamic_cast<RvNetItemContainer*>(node) || IsRunning()) return false;
  // A worker that has set m_done may still be returning from ThreadProc.
  Join();
  if (m_node) m_node->Release();
  m_node = node;
  m_node->AddRef();
  m_succeeded = false;
  // Before the thread begins: a reset afterwards could wipe out a quick worker's signal.
  ResetEvent(m_done);
  m_thread.reset(BeginTessoThread(&CNetworkEnumeration::ThreadProc, this, "NetworkEnumeration"));
  if (m_thread) return true;
  SetEvent(m_done);
  m_node->Release();
  m_node = nullptr;
  return false;
}

bool CNetworkEnumeration::Finish() {
  if (IsRunning()) return false;
  Join();
  if (m_node) m_node->Release();
  m_node = nullptr;
  return m_succeeded;
}

void CNetworkEnumeration::Join() {
  if (!m_thread) return;
  WaitForSingleObject(m_thread->m_hThread, INFINITE);
  m_thread.reset();
}

UINT CNetworkEnumeration::ThreadProc(LPVOID parameter) {
  auto* self = static_cast<CNetworkEnumeration*>(parameter);
  self->m_succeeded = dynamic_cast<RvNetItemContainer*>(self->m_node)->Enumerate();
  // Set last, so that whoever sees it finds m_succeeded already stored.
  SetEvent(self->m_done);
  return 0;
}
