// Editing a value where it stands: the mouse resting on a cell of a row
// opens the cell's in-place editor over the row.

#include "browser/columnedit/CCEOnFileInfoDlg.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegBoolListenable.h"

void CExplorerListBox::ShowHoverInfo(int column, CYVTessoItem* item, const RECT& screenRect) {
  if (column < 0 || !item) return;
  CFileInfo* record = item->GetFileInfo(TRUE);
  if (!record) return;
  // Entries inside a container file, regions and fixed rows have no value of
  // their own to write back.
  if (record->m_stateA & (CFileInfo::A14_InContainer | CFileInfo::A15_TagsLocked)) return;
  if (record->m_stateB & CFileInfo::B1_Fixed) return;
  // A file's name column shows its title while the list shows tag texts, so
  // that is what gets edited; a folder always edits its name.
  const BOOL titleMode = item->IsFolder() ? FALSE : CYVFileItem::ShowID3TagExplorer().GetValue();
  // The editor is modeless and deletes itself when it closes; it holds its
  // own reference on the record.
  auto* editor = new CCEOnFileInfoDlg(static_cast<UINT>(column), record, screenRect, titleMode, this);
  editor->Open();
}
