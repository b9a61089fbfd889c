#pragma once
// The consumers of remote-control and media keys, in order of registration:
// the keyboard handlers of the open dialogs. One list for the process, made
// on first use; it owns the remote-control source when one is there.
#include <list>
#include <memory>

#include "app/remote/CRemoteControl.h"
#include "app/remote/CRemoteControlConsumer.h"
#include "platform/base/WinTypes.h"

class CRemoteConsumerList {
 public:
  static CRemoteConsumerList& GetConsumerList();
  // A later GetConsumerList makes a new list.
  static void DestroyConsumerList();

  BOOL AddConsumer(CRemoteControlConsumer* consumer);
  BOOL RemoveConsumer(CRemoteControlConsumer* consumer);
  BOOL IsRemoteAvailable() const;
  size_t GetCount() const { return m_consumers.size(); }
  // Every consumer in turn; a consumer may remove itself meanwhile.
  void Broadcast(int keyNumber, int state);
  // Media and volume keys (WM_APPCOMMAND) as a press then a release of their
  // remote key; other messages are left alone.
  void OnAppCommand(UINT message, WPARAM wParam, LPARAM lParam);
  // The remote key of an application command; 0 for none.
  static int RemoteKeyOfAppCommand(int appCommand);

  // Where another source of remote keys plugs in; the list owns it.
  void SetSource(std::unique_ptr<CRemoteControl> source) { m_source = std::move(source); }

 private:
  CRemoteConsumerList() = default;

  std::list<CRemoteControlConsumer*> m_consumers;
  std::unique_ptr<CRemoteControl> m_source;
};
