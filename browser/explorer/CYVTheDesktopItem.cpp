/*
 * Falls back to the whole path when the base item finds nothing, so a non-null path never gets
 * null.
 */
#include "browser/explorer/CYVTheDesktopItem.h"

const char* CYVTheDesktopItem::GetPathBelow(const char* path) {
  if (const char* below = CYVShellItem::GetPathBelow(path)) return below;
  return path;
}
