/*
 * Masks the thumbnail request bits out of a job's flags before running it.
 */
#include "browser/explorer/CDTLAsyncWork.h"

CDTLAsyncWork::CDTLAsyncWork(CYVTessoItem* scratch, int kind, int priorityOffset)
    : CYVItemAsyncWorker(scratch, kind, priorityOffset) {}

void CDTLAsyncWork::Execute(LONG flags) { RunJob(static_cast<DWORD>(flags) & ~kThumbnailRequests); }
