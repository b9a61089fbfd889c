#pragma once
// The engine's side of the working image: edits recorded as actions in the
// program's undo history, undo and redo on a loaded picture, the engine's
// update requests and its effect processing.

#include "imaging/bitmap/IWorkingImageServices.h"

class CWorkingImageServices final : public IWorkingImageServices {
 public:
  void RecordRequest(const char* path, const CBitmapInfo& incoming, const CBitmapInfo& own) override;
  void RecordCrop(const char* path, const double now[5], const double before[5]) override;
  void RecordRedEyeRect(const char* path, const RECT& rect) override;
  void RecordRedEyeVector(const char* path, const std::vector<RECT>& rects) override;
  void RecordAutoLevel(const char* path, const AutoLevelParameters& now, const AutoLevelParameters& before) override;
  int Undo(const char* path, CBitmapInfo* target, CBitmapInfo* current, int steps) override;
  int Redo(const char* path, CBitmapInfo* target, CBitmapInfo* current, int steps) override;
  void RequestUpdate(int level) override;
  bool ProcessBitmap(const CEffectMask& mask, const CEffectParamSet* params, BYTE* bits, int width, int height,
                     int contextId) override;
  void OnPictureFinalised(const char* path) override;
  void WaitForShownPicture(const char* path) override;
  // The engine's master gamma as the user last set it ("Video"/"MasterGamma").
  int GetDisplayGamma() override;
};

// Registers one implementation for the run (null unregisters).
void RegisterEngineWorkingImageServices(bool on);
