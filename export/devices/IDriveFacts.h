#pragma once
// What the device list asks about a drive (0 = A): its root text, its
// label and whether it is a removable drive that is neither a disc nor a
// floppy drive. The program answers from the drive manager; tests answer
// with folders of their own.

#include <string>

class IDriveFacts {
 public:
  virtual ~IDriveFacts() = default;
  virtual unsigned int GetDriveMask() = 0;
  // "E:\" for drive 4; a folder of the test's own in tests.
  virtual std::string GetRoot(int drive) = 0;
  virtual std::string GetLabel(int drive) = 0;
  virtual bool IsRemovableMedium(int drive) = 0;
};

// The machine's drives.
IDriveFacts& GetSystemDriveFacts();
