#pragma once
// The records of the sub-folders of one folder that the database knows,
// read with one query and carrying the flags, owner and volume of their
// folder rows, for a folder listing that then asks entry by entry. A folder
// the database knows but the disk no longer has gets no entry; with the
// database closed the cache is empty and every entry is read from the disk.
//
// A record handed out for a cached folder is borrowed; one made fresh comes
// with no reference, and the caller takes the first.

#include "mediadb/listing/ListingNameMap.h"
#include "platform/base/CString.h"

class CFileInfo;
struct WIN32_FIND_DATA;

class CDBDirDirs {
 public:
  explicit CDBDirDirs(const char* folder);
  virtual ~CDBDirDirs();
  CDBDirDirs(const CDBDirDirs&) = delete;
  CDBDirDirs& operator=(const CDBDirDirs&) = delete;

  // The record of a sub-folder found on disk (also of the entry ".."), or
  // null.
  CFileInfo* GetFolderInfo(const WIN32_FIND_DATA& entry);
  size_t GetCount() const { return m_records.size(); }

 private:
  void Load();
  CFileInfo* ReadSubFolder(const char* name) const;
  CFileInfo* ReadParentFolder() const;

  CString m_folder;
  ListingNameMap<CFileInfo*> m_records;
};
