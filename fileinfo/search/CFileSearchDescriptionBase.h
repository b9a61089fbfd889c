#pragma once
// What the search dialog is opened with and hands back: the location shown
// when it opens (the main window's current folder), the file selected then,
// and a reference count. Full descriptions add what was searched.

#include <atomic>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfo;

class CFileSearchDescriptionBase {
 public:
  // Starts with one reference.
  CFileSearchDescriptionBase() = default;
  CFileSearchDescriptionBase(const CFileSearchDescriptionBase&) = delete;
  CFileSearchDescriptionBase& operator=(const CFileSearchDescriptionBase&) = delete;

  virtual LONG AddRef();
  virtual LONG Release();

  const CString& GetLocationText() const { return m_text; }
  void SetLocationText(const char* text) { m_text = text ? text : ""; }
  // Borrowed; the description holds its own reference.
  CFileInfo* GetFileRecord() const { return m_fileRecord; }
  void SetFileRecord(CFileInfo* record);

 protected:
  // Only Release ends a description.
  virtual ~CFileSearchDescriptionBase();

 private:
  CString m_text;
  CFileInfo* m_fileRecord = nullptr;
  std::atomic<LONG> m_references{1};
};
