#include "files/model/CRMFileFacts.h"

#include "files/model/CFileInfo.h"

CCRMFileFacts GetCRMFileFacts(const CFileInfo& record) {
  CCRMFileFacts facts;
  facts.path = record.GetPath();
  facts.mediaType = record.GetType();
  facts.folder = record.IsFolder() != FALSE;
  return facts;
}
