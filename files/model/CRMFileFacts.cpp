#include "files/model/CRMFileFacts.h"

#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"

CCRMFileFacts GetCRMFileFacts(CFileInfo& record) {
  CCRMFileFacts facts;
  facts.path = record.GetPath();
  facts.mediaType = record.GetType();
  facts.folder = record.IsFolder() != FALSE;
  facts.region = (record.m_stateA & CFileInfo::A14_InContainer) != 0;
  // A size read from an older state of the file would count the wrong
  // class; the check may look at the file on disk.
  if (record.GetMediaClass() == MediaClassPicture && (record.m_visualFlags & CVisualInfo::SizeValid) &&
      record.IsUpToDate()) {
    facts.countPixels = true;
    facts.width = record.m_width;
    facts.height = record.m_height;
  }
  return facts;
}
