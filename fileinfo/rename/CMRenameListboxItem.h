#pragma once
// A row of the rename preview: a copy of one file's record, shown with its
// old name, the new name the engine gives it now, its tags and its date.
// The row is at the same time one file of the engine, so the engine renames
// exactly the rows the list shows; the list and the engine each hold one
// reference on it.

#include "browser/items/CYVTessoItem.h"
#include "fileinfo/rename/CRenameCB.h"

class CRenameEx;

class CMRenameListboxItem : public CYVTessoItem {
 public:
  CMRenameListboxItem(CRenameEx* engine, const CFileInfo& record);

  // The engine's view of the row.
  CRenameCB* GetRenameCB() { return &m_callback; }
  int GetIndex() const { return m_index; }
  void SetIndex(int index) { m_index = index; }
  // How the new name clashes (a `CRenameEx::Clash`), shown beside it.
  static constexpr int kNoClash = -1;
  void SetClash(int clash) { m_clash = clash; }

  bool GetColumnText(int column, char* buffer, int length) override;
  BOOL GetSortKey(int column, char* buffer, int length) override;
  UINT GetColumnFormat(int column) override;

 private:
  class Callback final : public CRenameCB {
   public:
    explicit Callback(CMRenameListboxItem& row) : m_row(row) {}
    CFileInfo* GetFileInfo() override { return m_row.CYVTessoItem::GetFileInfo(FALSE); }
    void SetFileInfoRef(CFileInfo**) override {}
    void SetFileInfo(CFileInfo*) override {}
    int* GetIndex() override { return &m_row.m_index; }
    void Release() override { m_row.Release(); }

   private:
    CMRenameListboxItem& m_row;
  };

  CString ColumnText(int column);

  CRenameEx* m_engine;
  Callback m_callback{*this};
  int m_index = 0;
  int m_clash = kNoClash;
};
