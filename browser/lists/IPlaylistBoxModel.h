#pragma once
// What the playlist list box asks of the playlist model it shows: the
// model lives above the lists, so it implements this and links itself to
// the box (SetListbox), after which it builds and removes the box's rows
// through the box's item operations. Everything runs on the GUI thread.

#include "platform/base/WinTypes.h"

class CFileInfo;
class CFileInfoArray;
class CMultiReq;
class CPlaylistBox;

class IPlaylistBoxModel {
 public:
  // Null unlinks. The model rebuilds the box's rows from its entries.
  virtual BOOL SetListbox(CPlaylistBox* box) = 0;
  // The title of the model's own record; never null.
  virtual const char* GetOwnTitle() const = 0;
  virtual int GetEntryCount() const = 0;
  // 0 done, 2 cancelled, 3 refused.
  virtual int InsertFileArray(const CFileInfoArray& files, int position, int flags) = 0;
  // 0 inserted, 1 skipped, 2 abort.
  virtual int InsertRecord(CFileInfo* file, int position, int flags, CMultiReq* request) = 0;
  virtual int RemoveEntry(int index, BOOL selectNext) = 0;
  virtual BOOL MoveEntryUp(int index, int steps) = 0;
  virtual BOOL MoveEntryDown(int index, int steps) = 0;
  virtual int SetPosition(int position, int slot) = 0;
  virtual void SetModified(BOOL modified) = 0;
  // Whether entry `index` carries a video linked to it (its own effect
  // blocks); FALSE outside the entries.
  virtual BOOL HasLinkedVideo(int index) const = 0;

 protected:
  ~IPlaylistBoxModel() = default;
};
