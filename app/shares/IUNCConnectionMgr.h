#pragma once
// Told when a share joins or leaves the user's list (the explorer adds or
// drops the share's node).

class CUNCConnectionMgr;
class CUNCServerConnection;

class IUNCConnectionMgr {
 public:
  virtual ~IUNCConnectionMgr() = default;
  virtual void OnShareAdded(CUNCConnectionMgr* manager, const CUNCServerConnection& connection) = 0;
  virtual void OnShareRemoved(CUNCConnectionMgr* manager, const CUNCServerConnection& connection) = 0;
};
