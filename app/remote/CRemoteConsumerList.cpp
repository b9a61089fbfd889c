/*
 * Passes remote and media keys to the registered consumers. A source calls Dispatch, while window
 * messages come in through OnAppCommand, which maps a command to a key number; both end in
 * Broadcast, which calls the consumers in list order. The list holds plain pointers, so a consumer
 * must be removed before it is deleted.
 */
#include "app/remote/CRemoteConsumerList.h"

#include <algorithm>

namespace {

constexpr UINT kAppCommandMessage = 0x319;  // WM_APPCOMMAND

struct AppCommandKey {
  int appCommand;
  int keyNumber;
};

constexpr AppCommandKey kAppCommandKeys[] = {
    {9, 15},  {10, 14}, {11, 41}, {12, 40}, {13, 43}, {14, 42}, {46, 39},
    {47, 42}, {48, 44}, {49, 41}, {50, 40}, {51, 16}, {52, 17},
};

// The one list of the process.
std::unique_ptr<CRemoteConsumerList>& TheList() {
  static std::unique_ptr<CRemoteConsumerList> list;
  return list;
}

}  // namespace

void CRemoteControl::Dispatch(int keyNumber, int state) { m_owner.Broadcast(keyNumber, state); }

CRemoteConsumerList& CRemoteConsumerList::GetConsumerList() {
  // No built-in remote-control receiver exists here; a source is plugged in
  // with SetSource.
  if (!TheList()) TheList().reset(new CRemoteConsumerList());
  return *TheList();
}

void CRemoteConsumerList::DestroyConsumerList() { TheList().reset(); }

BOOL CRemoteConsumerList::AddConsumer(CRemoteControlConsumer* consumer) {
  // Refusing duplicates means that a broadcast reaches a consumer once and that one RemoveConsumer
  // is enough.
  if (!consumer || std::find(m_consumers.begin(), m_consumers.end(), consumer) != m_consumers.end()) return FALSE;
  m_consumers.push_back(consumer);
  return TRUE;
}

BOOL CRemoteConsumerList::RemoveConsumer(CRemoteControlConsumer* consumer) {
  const auto found = std::find(m_consumers.begin(), m_consumers.end(), consumer);
  if (found == m_consumers.end()) return FALSE;
  m_consumers.erase(found);
  return TRUE;
}

BOOL CRemoteConsumerList::IsRemoteAvailable() const { return m_source && m_source->IsAvailable(); }

void CRemoteConsumerList::Broadcast(int keyNumber, int state) {
  // Relies on std::list: erasing the current node leaves the iterator to the next one valid.
  for (auto it = m_consumers.begin(); it != m_consumers.end();) {
    CRemoteControlConsumer* consumer = *it;
    ++it;  // fetched first: the consumer may remove itself
    consumer->OnRemoteKey(keyNumber, state);
  }
}

int CRemoteConsumerList::RemoteKeyOfAppCommand(int appCommand) {
  for (const AppCommandKey& entry : kAppCommandKeys)
    if (entry.appCommand == appCommand) return entry.keyNumber;
  return 0;
}

void CRemoteConsumerList::OnAppCommand(UINT message, WPARAM, LPARAM lParam) {
  if (message != kAppCommandMessage) return;
  // The high word carries the command below four device bits: 0x800E0000 gives 0x800E, masked to
  // 14, which the table maps to key 42.
  const int appCommand = static_cast<int>((static_cast<DWORD>(lParam) >> 16) & 0x0FFF);
  const int keyNumber = RemoteKeyOfAppCommand(appCommand);
  if (!keyNumber) return;
  Broadcast(keyNumber, 0);
  Broadcast(keyNumber, -1);
}
