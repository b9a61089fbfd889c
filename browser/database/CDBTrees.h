#pragma once
// The six navigation trees: four that browse one definition from the top
// (artist, album, year, genre) and two combined trees of fixed folders, each
// folder with a definition of its own, filled once it is opened.

#include <memory>
#include <vector>

#include "browser/database/CDBTreeListbox.h"
#include "browser/items/CYVDatabaseFolderItem.h"

class CDBTreeDefinition;

// A fixed folder of a combined tree; a group folder gathers the folders
// below it and its definition, without levels, only selects its media kind.
class CDBTreeBaseFolder : public CYVDatabaseFolderItem {
 public:
  CDBTreeBaseFolder(const char* caption, std::unique_ptr<CDBTreeDefinition> definition, bool group = false);
  CDBTreeDefinition* GetDefinition() const { return m_definition.get(); }
  bool IsGroup() const { return m_group; }

 protected:
  ~CDBTreeBaseFolder() override;

 private:
  std::unique_ptr<CDBTreeDefinition> m_definition;
  bool m_group;
};

// A tree of one definition from the top level.
class CDBTreeSingle : public CDBTreeListbox {
 public:
  explicit CDBTreeSingle(int kind);
  int GetTreeKind() override { return m_kind; }
  // After an answered refresh the query is rebuilt for the next one, so
  // that changed conditions (the web downloads switch) take effect.
  int RequestTreeRefresh() override;

 protected:
  ~CDBTreeSingle() override;

 private:
  int m_kind;
  std::unique_ptr<CDBTreeDefinition> m_definition;
};

class CDBTreeLB_Artist : public CDBTreeSingle {
 public:
  CDBTreeLB_Artist();
};
class CDBTreeLB_Album : public CDBTreeSingle {
 public:
  CDBTreeLB_Album();
};
class CDBTreeLB_Year : public CDBTreeSingle {
 public:
  CDBTreeLB_Year();
};
class CDBTreeLB_Genre : public CDBTreeSingle {
 public:
  CDBTreeLB_Genre();
};

// A tree of fixed folders; the definitions are filled in folder order.
class CDBTreeCombined : public CDBTreeListbox {
 public:
  explicit CDBTreeCombined(int kind);
  int GetTreeKind() override { return m_kind; }
  // Each folder under its group (or at the top), marked as there to stay.
  void InsertFixedFolders() override;
  const std::vector<CDBTreeBaseFolder*>& Folders() const { return m_folders; }

 protected:
  ~CDBTreeCombined() override;
  // A group's filter selects every file of its media kind.
  CDatabaseFilter* GroupFolderFilter(CRV_RVTLCViewItem* item) override;

 private:
  int m_kind;
  std::vector<CDBTreeBaseFolder*> m_folders;  // one reference each
  std::vector<int> m_parents;                 // index of the group, -1 at the top
};

class CDBTreeLB_ClassicAudio : public CDBTreeCombined {
 public:
  CDBTreeLB_ClassicAudio();
};
class CDBTreeLB_Classic : public CDBTreeCombined {
 public:
  CDBTreeLB_Classic();
};
