// libgphoto2 loads every camera driver to read their abilities and unloads
// them again; what those drivers allocate on loading stays behind, in code
// that is gone by the time the leak check runs. A full unwind keeps the
// library's frames in the stacks so that only its allocations are let go.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgphoto2.so\nleak:libgphoto2_port.so\nleak:libltdl.so\n";
}

extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
