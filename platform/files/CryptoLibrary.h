#pragma once
// The cryptography library (digests, TLS) stays whole until the process
// has ended. By default it frees its locks and tables from an exit handler,
// while a worker that is still hashing a file or speaking TLS goes on
// using them: a crash at the end of a run. Threads are not joined at every
// exit (a signal's end, a worker deep in a long file), so the library keeps
// what it holds to the end instead; the system reclaims it.

namespace platform {

// Idempotent; first in main, before any thread starts, and again before
// each first use, for the processes whose main does not call it.
void KeepCryptoLibraryToExit();

}  // namespace platform
