// Control sections of dialog layout files from any skin a user installs:
// random text is read into a designer's control entries and a control
// object is made for each valid entry. Nothing may crash, hang, overflow
// or read outside the input.

#include <cstddef>
#include <cstdint>

#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/CRVStringAndIntTable.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesigner.h"
#include "skin/render/SkinServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!g_pRVStringAndIntTable) g_pRVStringAndIntTable = new CRVStringAndIntTable;
  CRVIniFileReader reader;
  if (!reader.LoadFromText(reinterpret_cast<const char*>(data), static_cast<int>(size))) return 0;
  CRV_BeautyDialogDesigner designer;
  designer.ReadControlSections(&reader, false);
  designer.CreateAllControlObjects();
  tagsRVBDDControlEntry entry;
  for (int i = 0; designer.GetControlEntry(i, &entry); ++i) designer.DestroyControlObject(i, true);
  return 0;
}
