/*
 * Installs a factory through SetVideoReaderFactory that returns a new CVCMFile on each call.
 */
#include "video/files/RegisterVideoFiles.h"

#include "files/manager/VideoReaderFactory.h"
#include "video/files/CVCMFile.h"

namespace {

IVideoReader* MakeVideoReader() { return new CVCMFile; }

}  // namespace

void RegisterVideoFiles() { SetVideoReaderFactory(&MakeVideoReader); }
