#pragma once
// An entry of the list of files on a portable device (phone, player). Its
// thumbnail is set by the list from a local copy, the device's bitmap or
// the default picture, so it never takes background work.

#include "browser/items/CYVFileItem.h"

class CYVHandyThumbItem : public CYVFileItem {
 public:
  explicit CYVHandyThumbItem(CFileInfo* record);

  // "Creation date" is the content date, else the file's creation time.
  bool GetColumnText(int kind, char* buffer, int length) override;

 protected:
  ~CYVHandyThumbItem() override = default;
};
