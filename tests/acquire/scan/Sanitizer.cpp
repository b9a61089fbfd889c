// SANE stays started until the process ends (as in the program); the test
// scanner's buffers are let go with it, after the leak check.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsane-test.so\n"; }
