/*
 * Joins the columns into one set on the first call and returns a reference to that same static
 * object each time; AddFolderFromDatabase passes it to its view before running it.
 */
#include "browser/folders/FolderViewColumns.h"

#include "rvdba/frame/RVDBColumns.h"

const rvdba::CRVDBCol& FolderViewColumns() {
  using namespace rvdba;
  static const CRVDBCol columns = RVDBF_C_Directory | RVDBF_C_Drive | RVDBF_C_VolumeName | RVDBF_C_VolumeSerial |
                                  RVDBF_C_FilesystemName | RVDBF_C_Filesize | RVDBF_C_LastWriteTime |
                                  RVDBF_C_CreationTime | RVDBF_C_MediaCreationTm | RVDBF_C_RefDirectoryID |
                                  RVDBF_C_DirectoryFlags | RVDBF_C_Location | RVDBF_C_MediatypeFlags | RVDBF_C_Count |
                                  RVDBF_C_FolderCreationTm;
  return columns;
}
