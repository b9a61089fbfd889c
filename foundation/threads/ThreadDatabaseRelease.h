#pragma once
// The database layer's per-thread release: every named thread's environment
// calls it when the thread ends, so that the thread's database access is
// dropped on the thread that made it. The database layer installs it; until
// then nothing is released.

using PFN_THREAD_DATABASE_RELEASE = int (*)();

// Returns the hook that was installed before.
PFN_THREAD_DATABASE_RELEASE SetThreadDatabaseRelease(PFN_THREAD_DATABASE_RELEASE release);
// The hook's answer (0 released, 6 the thread had no access), or 6 without one.
int ReleaseThreadDatabaseAccess();
