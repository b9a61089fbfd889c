#pragma once
// The application object as the runtime foundation sees it. The program's
// application object registers itself at start; the foundation asks it, by
// run-time type, whether it also creates the configuration manager or a
// singleton itself (CConfigManFactory, CSingletonFactory<T>).

class IApplicationObject {
 public:
  virtual ~IApplicationObject();
};

// Null until the program registers its application object.
IApplicationObject* GetApplicationObject();
// Registers (or, with null, withdraws) the application object.
void SetApplicationObject(IApplicationObject* application);
