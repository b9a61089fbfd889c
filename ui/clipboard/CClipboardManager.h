#pragma once
// Reads what the clipboard holds into items for one paste: playlist
// entries first, then file records, then a web-radio station; a picture on
// the clipboard is offered to be saved as a file instead. A manager lives
// on the stack for one paste and owns its items.

#include <memory>
#include <vector>

#include "foundation/paths/RvPath.h"
#include "platform/base/WinTypes.h"
#include "ui/clipboard/CClipboardItem.h"

class CClipboardManager {
 public:
  // What saving the clipboard picture came to: saved, ended without a
  // word (cancelled, no clipboard, no picture), or the text id reported.
  enum SaveResult : int {
    kSaved = 0,
    kEndedSilently = -1,
    kUnsupportedImage = 64630,
    kSaveFailed = 64631,
    kNotEnoughMemory = 16408,
  };

  CClipboardManager() = default;
  CClipboardManager(const CClipboardManager&) = delete;
  CClipboardManager& operator=(const CClipboardManager&) = delete;
  virtual ~CClipboardManager();

  void Clear();
  void ReadClipboard(HWND owner);
  // Null outside 0 .. count - 1.
  CClipboardItem* GetItem(int index) const;
  int GetCount() const { return static_cast<int>(m_items.size()); }

  // Whether the list with this control number can paste what is there.
  static BOOL CanPaste(int listId);
  // Asks for a file name and saves the clipboard picture there, reporting
  // a failure in an information box.
  static void SaveClipboardBitmap(HWND owner);
  // The same without the question and the box: the picture goes to `path`.
  static SaveResult SaveClipboardBitmapTo(HWND owner, const char* path);
  // The suggested file: "New image.jpg" in the explorer list's folder.
  static RvOSAL::RvPath GetDefaultImagePath();

 private:
  std::vector<std::unique_ptr<CClipboardItem>> m_items;
};
