// A small shared library that the module tests load by name.

extern "C" __attribute__((visibility("default"))) int KernelTestAnswer() { return 42; }
