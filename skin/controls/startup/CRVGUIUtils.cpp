/*
 * Creates the toolkit's global services, leaving alone those that exist already, and frees them at
 * the end. The destructor frees what the globals hold, whoever made it, and nulls the pointers so
 * that a later object builds them anew.
 */
#include "skin/controls/startup/CRVGUIUtils.h"

#include "gfx/draw/CRVStringAndIntTable.h"
#include "skin/controls/timer/CRVTextException.h"
#include "skin/controls/timer/CRVTimerObject.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/CRV_DIBList.h"
#include "skin/render/SkinServices.h"

namespace {

DWORD g_guiOptionFlags = 0;

}  // namespace

DWORD CRVGUIUtils::GetGuiOptionFlags() { return g_guiOptionFlags; }
void CRVGUIUtils::SetGuiOptionFlags(DWORD flags) { g_guiOptionFlags = flags; }

CRVGUIUtils::CRVGUIUtils() {
  if (!HasControlTemplateFiles()) CreateControlTemplateFiles();
  if (!GetIniReaderCache()) {
    CreateIniReaderCache();
    // The limit is set only for a cache made here; one that exists already keeps its own.
    SetIniReaderCacheLimit(CRVIniReaderCache::kMinimumLimit);
  }
  if (!g_pRVStringAndIntTable) g_pRVStringAndIntTable = new CRVStringAndIntTable;
  if (!g_pRVDIBList) g_pRVDIBList = new CRV_DIBList;
  if (!g_pRVTimerObject) {
    try {
      // A throwing constructor leaves the pointer null, which the destructor's delete accepts.
      g_pRVTimerObject = new CRVTimerObject;
    } catch (const CRVTextException&) {
      // Another timer object lives already; the skinned controls use that one.
    }
  }
}

CRVGUIUtils::~CRVGUIUtils() {
  delete g_pRVDIBList;
  g_pRVDIBList = nullptr;
  delete g_pRVStringAndIntTable;
  g_pRVStringAndIntTable = nullptr;
  DestroyControlTemplateFiles();
  DestroyIniReaderCache();
  delete g_pRVTimerObject;
  g_pRVTimerObject = nullptr;
}
