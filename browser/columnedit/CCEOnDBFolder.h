#pragma once
// The in-place editor of a folder node of a database tree list (an artist,
// album, year or genre): the new value goes into every file the node's
// filter stands for, after asking when many files are concerned.

#include "browser/columnedit/IColumnTagWriter.h"
#include "ui/columnedit/CColumnEditDlg.h"

class CListboxFilter;

class CCEOnDBFolder : public CColumnEditDlg {
 public:
  // `startText`: the node's name. Holds a reference on `filter`.
  CCEOnDBFolder(UINT column, const char* startText, CListboxFilter* filter, const RECT& cell, CWnd* list);
  ~CCEOnDBFolder() override;

  void SetTagWriterFactory(ColumnTagWriterFactory factory) { m_makeWriter = std::move(factory); }

 protected:
  void PrepareEditor(RECT& rect) override;
  void CommitValue() override;

 private:
  CListboxFilter* m_filter;
  UINT m_column;
  ColumnTagWriterFactory m_makeWriter;
};
