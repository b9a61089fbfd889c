#pragma once
// Told on the notification thread when a watched folder changed.

class CFSNotificationItem;

class IFSNotificationMgr {
 public:
  virtual ~IFSNotificationMgr() = default;
  // `item` is the manager's own copy of the watched item.
  virtual void OnFSNotification(CFSNotificationItem* item) = 0;
};
