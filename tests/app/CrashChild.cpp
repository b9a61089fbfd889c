// A program that faults as a run of the program can: under the crash guard
// it calls a pure virtual function of an object still being built. Lying
// in the program's folder, it leaves its report in the program's crash
// log, where the next start of the program finds it.
#include "foundation/crash/CrashRecorder.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "foundation/crash/PureCallHandler.h"

namespace {

class HalfBuilt {
 public:
  HalfBuilt();
  virtual ~HalfBuilt() = default;
  virtual int Value() const = 0;
};

// Out of the compiler's sight, so that the call goes through the table.
__attribute__((noinline)) int AskValue(const HalfBuilt* object) {
  const HalfBuilt* volatile target = object;
  return target->Value();
}

HalfBuilt::HalfBuilt() { AskValue(this); }

class Built : public HalfBuilt {
 public:
  int Value() const override { return 0; }
};

}  // namespace

int main() {
  MSJExceptionHandler handler;
  InstallExceptionRecorder();
  InstallPureCallHandler();
  Built built;
  return built.Value();
}
