#pragma once
// The in-place editor of one media file's cell in the explorer list: edits
// a tag (written to the file, the database and the list) or, in the name
// column without title mode, renames the file with its side files.

#include "browser/columnedit/IColumnTagWriter.h"
#include "ui/columnedit/CColumnEditDlg.h"

class CFileInfo;

class CCEOnFileInfoDlg : public CColumnEditDlg {
 public:
  // Holds a reference on `record`. `titleMode`: the name column shows the
  // title tag.
  CCEOnFileInfoDlg(UINT column, CFileInfo* record, const RECT& cell, BOOL titleMode, CWnd* list);
  ~CCEOnFileInfoDlg() override;

  // Replaces the tag writer (tests).
  void SetTagWriterFactory(ColumnTagWriterFactory factory) { m_makeWriter = std::move(factory); }

 protected:
  void PrepareEditor(RECT& rect) override;
  void CommitValue() override;

 private:
  // True when the file was renamed.
  bool Rename();

  CFileInfo* m_record;
  BOOL m_titleMode;
  UINT m_column;
  ColumnTagWriterFactory m_makeWriter;
};
