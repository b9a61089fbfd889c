#pragma once
// The list box behind the navigation trees of the media database (by
// artist, album, year, genre and the combined trees). Its definitions fill
// plain folder nodes from their grouped queries; the list mirrors those
// nodes as folder rows, turns the selected folders into a database filter
// for the file list and writes a folder's values into the tags of files
// dropped on it. The concrete trees below only pick their definitions.

#include <map>
#include <memory>
#include <vector>

#include "browser/database/CDBBaseListbox.h"
#include "mediadb/navigation/CDBTreeNode.h"

class CDatabaseFilter;
class CFileInfoArray;
class CDBTreeDefinition;

class CDBTreeListbox : public CDBBaseListbox {
 public:
  // The database page's own list; its filters restore the selection.
  static constexpr UINT kDatabasePageListId = 2954;
  static constexpr UINT kCollapsedMessage = 1276;
  static constexpr UINT kHideQuestion = 64019;

  CDBTreeListbox();

  // ---- operations the trees add (slot order) ----------------------------------------------
  // Rebuilds at once while visible (1 when every fill succeeded); a hidden
  // list notes the request and answers 1.
  virtual int RequestTreeRefresh();
  virtual int GetTreeKind() = 0;
  virtual void InsertFixedFolders() {}
  // A folder row under `parent` (null: the top level) in front of
  // `sibling`, or last without one; the tree holds one reference. Null
  // when the insert fails.
  virtual CYVDatabaseFolderItem* AddFolderItem(const char* caption, CRV_RVTLCViewItem* parent,
                                               CRV_RVTLCViewItem* sibling);

  // ---- non-virtual ---------------------------------------------------------------------------
  // Adds a definition (not owned) that fills the rows below `folder`; null
  // fills the top level. A definition below a folder is filled only while
  // that folder is expanded.
  void AddDefinition(CDBTreeDefinition* definition, CYVDatabaseFolderItem* folder);
  BOOL Refresh();
  // The definition a row belongs to; a tree with one definition answers it
  // for every row.
  CDBTreeDefinition* FindDefinition(CRV_RVTLCViewItem* item);
  // The filter of the selection (one reference for the caller), its name
  // the captions ("A / B", "Artist >> (X / Y)"); null without a selection.
  CDatabaseFilter* GetSelectionFilter();
  // Writes the values of `target` and its ancestors into the record's tags
  // and hands it to the writer; records the target's tree does not take
  // and folders are left alone.
  void ApplyFolderValues(CFileInfo* record, CYVDatabaseFolderItem* target, CWriteContentInfo* writer);

  // Hides (asking first with the selection's name) or shows again every
  // file of the selected folders.
  void SetHiddenForFilter(BOOL hide);
  // Restores a selection that a filter of the database page's list with this
  // tree's name describes: the top-level folder of that caption, opened, and
  // its first child; else the first top-level row. Always 1.
  int SelectFromFilter(CDatabaseFilter* filter);

  // ---- the files below the folders -----------------------------------------------------------
  // "|A|B" for a row in B below the top-level A; cut to `size` − 1 and
  // always terminated. Always 0.
  int GetAncestorPath(CRV_RVTLCViewItem* item, char* buffer, int size);
  // The selected file rows in selection order (folders do not count); with
  // an array each record is added once. A failed access check empties the
  // array and gives 0.
  int CollectSelectedFiles(CFileInfoArray* array, BOOL checkAccess);
  // The visible file rows in display order; duplicates stay.
  int CollectVisibleFiles(CFileInfoArray* array, BOOL checkAccess);
  BOOL CollectFiles(CFileInfoArray* array, BOOL all, BOOL checkAccess);
  CRV_RVTLCViewItem* GetFirstSelectedFile();

  // ---- overrides -------------------------------------------------------------------------------
  void Refill() override { Refresh(); }
  void AssignDroppedFile(CFileInfo* record, CYVDatabaseFolderItem* target, CWriteContentInfo* writer) override {
    ApplyFolderValues(record, target, writer);
  }
  void* GetFilter() override { return GetSelectionFilter(); }
  int CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) override;
  int OnItemExpanded(CRV_RVTLCViewItem* item) override;
  void OnItemCollapsed(CRV_RVTLCViewItem* item) override;
  int AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) override;
  // The Delete key hides the selection's files, asking first.
  LRESULT OnDeleteKeyPressed(const tagsTLCNSelection* record) override;

 protected:
  ~CDBTreeListbox() override;

 private:
  struct Source {
    CDBTreeDefinition* definition;
    CYVDatabaseFolderItem* folder;
    CDBTreeNode root;
  };
  struct Mirror {
    Source* source;
    const CDBTreeNode* node;
  };

  BOOL FillSource(Source& source);
  // Rows follow the nodes below `node`: missing ones are made in caption
  // order, vanished ones removed, the others keep their place.
  void MirrorChildren(Source& source, const CDBTreeNode& node, CRV_RVTLCViewItem* parentItem);
  void ForgetRows(CRV_RVTLCViewItem* parentItem);
  Source* SourceOfFolder(CRV_RVTLCViewItem* item);
  // The filter and caption of `item`'s part of the selection; null when
  // nothing below it is selected.
  CDatabaseFilter* SelectionFilterBelow(CRV_RVTLCViewItem* item, CString& caption);
  CDatabaseFilter* FolderFilter(CRV_RVTLCViewItem* item);
  // Adds a file row's record; false when the access check failed.
  static bool CollectRow(CRV_RVTLCViewItem* item, CFileInfoArray* array, BOOL checkAccess, int& count);

  std::vector<std::unique_ptr<Source>> m_sources;
  std::map<CRV_RVTLCViewItem*, Mirror> m_mirrors;
};
