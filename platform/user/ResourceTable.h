#pragma once
// The program's resource table beside the strings: dialog templates, menus
// and bitmaps by number. They are read from the folder that holds the
// strings file ("dialogs/<id>.dlg" binary templates, "bitmaps/<id>.png"),
// or registered in memory by the program or a test; a registered item wins.
// Animation clips are PNG strips of square frames ("animations/<id>.png").

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace lumira::user {

class ResourceTable {
 public:
  // An animation's frame time is its item's text, in milliseconds
  // ("animations/<id>.ms").
  enum class Kind { Dialog, Menu, Bitmap, AnimationFrameTime };
  struct Item {
    Kind kind;
    UINT id;
    std::vector<BYTE> data;
  };

  static ResourceTable& Instance();

  // The folder of the resource files (the strings file's folder).
  std::string Folder() const;
  void Register(Kind kind, UINT id, std::vector<BYTE> data);
  void Forget(Kind kind, UINT id);
  // Null when there is none; the item lives as long as the table.
  const Item* Find(Kind kind, UINT id);

 private:
  ResourceTable() = default;
  std::mutex mutex_;
  std::map<std::pair<int, UINT>, std::unique_ptr<Item>> items_;
};

// A PNG file of the resource folder ("<folder>/<id>.png") as a 32-bit DIB
// section; null (ERROR_RESOURCE_NAME_NOT_FOUND) when there is none.
HBITMAP LoadPngResource(const char* folder, UINT id);

}  // namespace lumira::user
