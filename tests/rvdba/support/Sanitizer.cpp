// The embedded engine keeps ICU's collation tables and some of its own caches
// until the process ends; they are not leaks of this code.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libicuuc.so\nleak:libicui18n.so\nleak:libEngine12.so\nleak:libfbclient.so\n";
}
