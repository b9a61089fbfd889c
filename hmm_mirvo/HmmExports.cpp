// The library's exported factories. Each hands out its object with the one
// reference that belongs to the caller.

#include "lentix/HmmExports.h"

#include <new>
#include <string>

#include "hmm_mirvo/CIHmmDatabase.h"
#include "hmm_mirvo/HmmLog.h"
#include "lentix/GXRTextOut.h"

using namespace hmm_mirvo;

EGXRReturn GetHmmDllVersion(char* buf, int& len) { return GXRTextOut(versionText(), buf, len); }

// Exceptions end here and do not reach the caller. The return value is GXR_Ok even then, so
// success shows only in the pointer, which is null after a failure.
EGXRReturn GetHmmDatabase(IHmmDatabase*& out, EHmmConfig config) {
  if (config == EHC_SLOW_ACCURATE) logProgress("GetHmmDatabase(IHmmDatabase*& db, EHC_SLOW_ACCURATE) ");
  if (config == EHC_FAST) logProgress("GetHmmDatabase(IHmmDatabase*& db, EHC_FAST) ");
  logProgress("GetHmmDatabase QlnaMirvoVersion: " + versionText());
  CIHmmDatabase* db = nullptr;
  try {
    db = new CIHmmDatabase();
    db->SetConfig(config);
  } catch (...) {
    db = nullptr;
  }
  out = db;
  return GXR_Ok;
}

EGXRReturn GetHmmModel(IHmmModel*& out) {
  logProgress("GetHmmModel(IHmmModel*& model)  Not Yet Implemented");
  // A failed allocation gives a null pointer instead of an exception, again together with GXR_Ok.
  out = new (std::nothrow) CIHmmModel();
  return GXR_Ok;
}
