#pragma once
// The result codes of the face libraries' interfaces.

enum EGXRReturn : int {
  GXR_Error = 0,
  GXR_Ok = 1,
  GXR_NotSupported = 2,
  GXR_MoreData = 3,
  GXR_DataError = 4,
  GXR_NoFaceFound = 5,
};
