#pragma once
// The face database's save thread, as the main window waits for it when the
// program closes. The face recognition subsystem registers it; while none is
// registered there is nothing to wait for.
class IFaceDataSaver {
 public:
  virtual ~IFaceDataSaver() = default;
  // Asks the thread to save what it holds now.
  virtual void SaveNow() = 0;
  // True until the thread has finished its save.
  virtual bool IsSaving() = 0;
};

// Null until registered; not owned.
IFaceDataSaver* GetFaceDataSaver();
void SetFaceDataSaver(IFaceDataSaver* saver);
