// The embedded engine keeps ICU's collation tables and some of its own caches
// until the process ends; they are not leaks of this code. SANE stays
// started until the process ends (as in the program); the test scanner's
// buffers are let go with it, after the leak check. libgphoto2 loads its
// camera drivers and port libraries to probe them and unloads them again;
// what they allocated on loading (and libusb's device list of the USB port
// library) stays behind in code that is gone by the check.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libicuuc.so\nleak:libicui18n.so\nleak:libEngine12.so\nleak:libfbclient.so\n"
         "leak:libsane-test.so\nleak:libgphoto2.so\nleak:libgphoto2_port.so\nleak:libltdl.so\nleak:libusb-1.0.so\n";
}

// The engine's threads keep dynamic thread-local blocks that LeakSanitizer's
// tracer cannot always walk at exit (it faults on a stale block and the run
// fails after passing); the engine's own memory is not checked anyway.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
