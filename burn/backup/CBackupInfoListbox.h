#pragma once
// The tree of the files that need a backup, under their drive and folder
// rows, each row with the backup action the user chose. It fills itself
// from the media database, tells the dialogs how many bytes are to be
// burned now, hands the files to burn to the burn job and writes the
// chosen actions back. A folder's action follows its children: one action
// shared by all of them, else none.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "browser/lists/CTessoBaseListbox.h"

class CBackupStatus;
class CFileInfoArray;
class CYVBackupItem;

class CBackupInfoListbox : public CTessoBaseListbox {
 public:
  static constexpr UINT kListId = 5043, kProgressTemplate = 3094;
  static constexpr UINT kSearchText = 62464, kCollectText = 62471, kStoreText = 62473;

  CBackupInfoListbox();

  void OnItemCheckChanged(CRV_RVTLCViewItem* item) override;
  void DeleteAllItems() override;
  // The owner hears of every selection change (WM_COMMAND code 1).
  void OnSelectionChanged(int cause) override;
  // Places the row under its drive and folders (made as needed); 0 when it
  // cannot.
  virtual int InsertIntoTree(CYVBackupItem* item, CYVBackupItem* parent);

  // Empties and fills the list; true when a row was added. The database is
  // read on a thread of its own while this thread places the rows page by
  // page and keeps answering the user (and the reader's questions).
  bool FillFromDatabase();
  // A candidate as the filling takes it (also for a caller's own rows).
  bool AddCandidate(CBackupStatus& status, CFileInfo* record);
  // Arranges the rows after filling: folders open, actions follow children.
  void ArrangeTree();
  // Moves every row of `source` (with its subtree) into this list.
  void TakeItemsFrom(CBackupInfoListbox& source);

  // False when the user cancelled.
  bool CollectFilesToBurn(CFileInfoArray& files, bool completeFolders);
  void GetSizeToBurn(uint64_t& size, bool completeFolders);
  void GetSelectionSize(uint64_t& size, bool completeFolders);
  void SetActionOfSelection(int action);
  void SetActionRecursive(CYVBackupItem* item, int action);
  void UpdateParentAction(CYVBackupItem* item);
  int CountItemsWithAction(int action);
  void StoreActions();

  // Depth first from the first top-level row, parents before children.
  CYVBackupItem* First();
  CYVBackupItem* Next(CYVBackupItem* item);
  CYVBackupItem* FirstChild(CYVBackupItem* item);
  CYVBackupItem* NextSibling(CYVBackupItem* item);
  CYVBackupItem* Parent(CYVBackupItem* item);
  // Every file row's size, whatever its action.
  uint64_t GetSubtreeSize(CYVBackupItem* item);

 protected:
  ~CBackupInfoListbox() override;

 private:
  // The child folder row of `parent` whose path is `path`, whatever its case.
  CYVBackupItem* FindChildFolder(CYVBackupItem* parent, std::string_view path);
  void ForgetFolders();
  CYVBackupItem* CreateFolderItem(const char* path, size_t length, CYVBackupItem* parent);
  bool AddUnder(CYVBackupItem* item, CYVBackupItem* parent);
  uint64_t GetSubtreeSizeToBurn(CYVBackupItem* item, bool completeFolders);
  void ArrangeSubtree(CYVBackupItem* item);
  // The next row after the item's subtree.
  CYVBackupItem* NextAfterSubtree(CYVBackupItem* item);

  int m_propagate = 1;
  int m_propagating = 0;
  bool m_filling = false;
  // The folder rows by their path in upper case, each with a reference, so
  // that placing a row finds its folder without walking the siblings.
  std::unordered_map<std::string, CYVBackupItem*> m_folders;
};
