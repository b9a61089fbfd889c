// SANE stays started until the process ends (as in the program); the test
// scanner's buffers are let go with it, after the leak check. libgphoto2
// loads its camera drivers and port libraries to probe them and unloads
// them again; what they allocated on loading (and libusb's device list of
// the USB port library) stays behind in code that is gone by the check.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libsane-test.so\nleak:libgphoto2.so\nleak:libgphoto2_port.so\nleak:libltdl.so\nleak:libusb-1.0.so\n";
}
