#pragma once
// The exports of the HMM face library, as the identification library links
// them by name.

#include "libs/lentix/EGXRReturn.h"
#include "libs/lentix/FaceRecords.h"
#include "libs/lentix/IFaceAnalyzer.h"
#include "libs/lentix/IHmmDatabase.h"

#define HMM_MIRVO_EXPORT __attribute__((visibility("default")))

extern "C" {
// The library's version text, by the rule of GXRTextOut.
HMM_MIRVO_EXPORT EGXRReturn GetHmmDllVersion(char* buf, int& len);
HMM_MIRVO_EXPORT EGXRReturn GetHmmDatabase(IHmmDatabase*& out, EHmmConfig config);
// 4 (data error) when the face finder's network cannot be read.
HMM_MIRVO_EXPORT EGXRReturn GetFaceAnalyzer(IFaceAnalyzer*& out, EHmmConfig config);
HMM_MIRVO_EXPORT EGXRReturn GetHmmModel(IHmmModel*& out);
}
