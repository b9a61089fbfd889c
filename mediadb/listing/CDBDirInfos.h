#pragma once
// The database records of every file of one folder, read with one query,
// for a folder listing that then asks entry by entry. With the database
// closed it holds nothing and every entry is read from the disk.
//
// A record handed out for a stored row is borrowed (the cache keeps its
// reference until it is destroyed); one made fresh from the disk comes
// with no reference, and the caller takes the first.

#include "foundation/paths/CTessoPath.h"
#include "mediadb/listing/ListingNameMap.h"

class CFileInfo;
struct WIN32_FIND_DATA;

class CDBDirInfos {
 public:
  explicit CDBDirInfos(const CTessoPath& folder);
  virtual ~CDBDirInfos();
  CDBDirInfos(const CDBDirInfos&) = delete;
  CDBDirInfos& operator=(const CDBDirInfos&) = delete;

  // The record of a file found on disk, or null; `stored` tells whether it
  // is the file's stored row (checked against the entry) or made fresh.
  CFileInfo* GetFileInfo(const WIN32_FIND_DATA& entry, bool* stored = nullptr);
  size_t GetCount() const { return m_records.size(); }

 private:
  void Load();

  CTessoPath m_folder;
  ListingNameMap<CFileInfo*> m_records;
};
