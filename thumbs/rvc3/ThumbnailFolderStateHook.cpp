/*
 * Installs a captureless lambda that makes a short-lived CRVC3Directory for the reported folder
 * and passes the exclusion on to SetDisabled.
 */
#include "thumbs/rvc3/ThumbnailFolderStateHook.h"

#include "mediadb/handler/ThumbnailFolderState.h"
#include "thumbs/rvc3/CRVC3Directory.h"

void RegisterThumbnailFolderState() {
  SetThumbnailFolderStateHook([](const char* folder, UINT driveType, DWORD serial, bool excluded) {
    CRVC3Directory directory(RvOSAL::RvPath(folder), 0, driveType, serial);
    directory.SetDisabled(excluded);
  });
}
