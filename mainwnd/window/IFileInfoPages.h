#pragma once
// The navigator's file-information pages as the main window feeds them:
// the pages live above the main window and register themselves here.

class CFileInfo;
class CYVTessoItem;

class IFileInfoPages {
 public:
  virtual ~IFileInfoPages() = default;
  // Whether any page exists: without one nothing is read for them.
  virtual bool HasPages() = 0;
  // The item goes to every summary page; a hidden page keeps it for when
  // it shows.
  virtual void ShowItemInAll(CYVTessoItem* item) = 0;
  // The record (null empties them) goes to every Exif page.
  virtual void ShowFileInAll(CFileInfo* record) = 0;
};

// Registers (or, with null, withdraws) the pages; not owned.
void SetFileInfoPages(IFileInfoPages* pages);
IFileInfoPages* GetFileInfoPages();
