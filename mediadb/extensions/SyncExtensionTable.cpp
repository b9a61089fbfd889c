/*
 * Loads the stored extension rows into a map, then walks the program's file type table and
 * compares each entry with its row. Missing rows are created for registered entries, missing flag
 * bits are added, and a row is committed only if something changed. Bits already stored are kept.
 */
#include "mediadb/extensions/SyncExtensionTable.h"

#include "files/model/FileTypeTable.h"
#include "files/model/MediaTypes.h"
#include "mediadb/extensions/CExtensionsMap.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/handler/VolumeKeys.h"
#include "platform/base/CString.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/IRVDBExtension.h"
#include "rvdba/mapping/IRVDBExtensions.h"

using namespace rvdba;

int MediaTypeFlagOfClass(unsigned int mediaClass) { return MediaClassToTypeMask(mediaClass); }

void SyncExtensionTable() {
  CExtensionsMap map;
  {
    DbRef<IRVDBExtensions> rows;
    if (RVDBCreateExtensions(rows.Put()) == RVDB_OK && rows && rows->Execute() == RVDB_OK) {
      IRVDBExtension* row = nullptr;
      while (rows->Fetch(&row) == RVDB_OK && row) {
        CString text;
        row->GetExtension(&text);
        // The map takes over the fetched reference, so the pointer is cleared below instead of
        // released.
        map.Add(text, row);
        row = nullptr;
      }
    }
  }
  for (const TFileTypeEntry& entry : FileTypeTable) {
    // Drops one leading dot so that ".jpg" and "jpg" give the same key.
    const char* key = entry.extension[0] == '.' ? entry.extension + 1 : entry.extension;
    const int typeFlag = MediaTypeFlagOfClass(GetMediaClassOfType(entry.type));
    // The lowest byte decides about a row of its own, the next byte about extension flag 0x1. An
    // entry with 0x0100 therefore flags an existing row but does not create one.
    const bool registered = (entry.flags & 0xFF) != 0;
    const bool flagged = ((entry.flags >> 8) & 0xFF) != 0;
    DbRef<IRVDBExtension> extension(map.Lookup(key));
    bool changed = false;
    if (registered) {
      if (!extension) {
        if (RVDBCreateExtension(extension.Put(), key) != RVDB_OK || !extension) continue;
        changed = true;
      }
      int types = 0;
      extension->GetMediatypeFlags(&types);
      // Adds the bit to those of other media types: stored 0x1 with flag 0x2 becomes 0x3.
      if ((types & typeFlag) != typeFlag) {
        extension->SetMediatypeFlags(types | typeFlag);
        changed = true;
      }
    }
    if (!extension) continue;
    int flags = 0;
    extension->GetExtensionFlags(&flags);
    if (flagged && !(flags & 0x1)) {
      extension->SetExtensionFlags(flags | 0x1);
      changed = true;
    }
    if (changed) extension->Commit();
  }
}
