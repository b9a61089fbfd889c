// The embedded engine keeps ICU's collation tables and some of its own caches
// until the process ends; they are not leaks of this code.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libicuuc.so\nleak:libicui18n.so\nleak:libEngine12.so\nleak:libfbclient.so\n";
}

// The engine's threads keep dynamic thread-local blocks that LeakSanitizer's
// tracer cannot always walk at exit (it faults on a stale block and the run
// fails after passing); the engine's own memory is not checked anyway.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
