// The library's exported factories. Each hands out its object with the one
// reference that belongs to the caller.

#include "libs/lentix/HmmExports.h"

#include <exception>
#include <memory>
#include <new>
#include <string>

#include "libs/hmm_mirvo/CIFaceAnalyzer.h"
#include "libs/hmm_mirvo/CIHmmDatabase.h"
#include "libs/hmm_mirvo/HmmLog.h"
#include "libs/lentix/GXRTextOut.h"

using namespace hmm_mirvo;

EGXRReturn GetHmmDllVersion(char* buf, int& len) { return GXRTextOut(versionText(), buf, len); }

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

EGXRReturn GetFaceAnalyzer(IFaceAnalyzer*& out, EHmmConfig config) {
  logProgress("GetFaceAnalyzer(IFaceAnalyzer*& analyzer)");
  // The face finder's network is read here; a definition that cannot be
  // read is a data error of this call, and the fast configuration, which
  // never asks the finder, does without it.
  std::unique_ptr<tenvor::FaceDetect::RowleyFaceFinder> finder;
  try {
    finder = std::make_unique<tenvor::FaceDetect::RowleyFaceFinder>();
  } catch (const std::exception& e) {
    logError(std::string("GetFaceAnalyzer: the face finder's network cannot be read: ") + e.what());
    if (config != EHC_FAST) return GXR_DataError;
  }
  out = new (std::nothrow) CIFaceAnalyzer(config, std::move(finder));
  return GXR_Ok;
}

EGXRReturn GetHmmModel(IHmmModel*& out) {
  logProgress("GetHmmModel(IHmmModel*& model)  Not Yet Implemented");
  out = new (std::nothrow) CIHmmModel();
  return GXR_Ok;
}
