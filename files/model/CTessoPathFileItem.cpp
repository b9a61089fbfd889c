/*
 * Turns a record's path into a path object; the text is completed before SetPath sees it.
 */
#include "files/model/CTessoPathFileItem.h"

#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/paths/RvPathText.h"

CTessoPath& SetFromFileItem(CTessoPath& path, const CFileInfo& item) {
  // A null path counts as empty text.
  CString text(item.GetPath() ? item.GetPath() : "");
  if (item.IsFolder()) RvOSAL::AddTrailingBackslash(text);
  return path.SetPath(text);
}

CTessoPath TessoPathFromFileItem(const CFileInfo& item) {
  CTessoPath path;
  SetFromFileItem(path, item);
  return path;
}
