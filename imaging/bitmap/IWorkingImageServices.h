#pragma once
// What the working image needs of the rendering engine above it: the undo
// history of each picture (one action per changed value group, undo and
// redo applied to a loaded picture), the engine's update requests and its
// effect processing over a picture's pixels. The engine registers its
// implementation at start; without one, edits still apply but nothing is
// recorded, and sepia and blur or sharpen leave the pixels as they are.

#include <vector>

#include "platform/base/WinTypes.h"

class CBitmapInfo;
class CEffectMask;
class CEffectParamSet;
struct AutoLevelParameters;

class IWorkingImageServices {
 public:
  virtual ~IWorkingImageServices() = default;
  // One action for each value group that `incoming`'s request changes
  // against `own`, recorded for the picture `path`.
  virtual void RecordRequest(const char* path, const CBitmapInfo& incoming, const CBitmapInfo& own) = 0;
  // Crop geometry: left, right, top, bottom, aspect.
  virtual void RecordCrop(const char* path, const double now[5], const double before[5]) = 0;
  virtual void RecordRedEyeRect(const char* path, const RECT& rect) = 0;
  virtual void RecordRedEyeVector(const char* path, const std::vector<RECT>& rects) = 0;
  virtual void RecordAutoLevel(const char* path, const AutoLevelParameters& now, const AutoLevelParameters& before) = 0;
  // Undo or redo `steps` of the picture: the actions write their values
  // into `target`'s request, reading the rest from `current`. The list's
  // result code.
  virtual int Undo(const char* path, CBitmapInfo* target, CBitmapInfo* current, int steps) = 0;
  virtual int Redo(const char* path, CBitmapInfo* target, CBitmapInfo* current, int steps) = 0;
  // The engine shows the current picture anew (1) or re-reads its edit
  // values as well (2).
  virtual void RequestUpdate(int level) = 0;
  // Runs the effects of `mask` over a bottom-up 24-bit picture; false when
  // nothing ran.
  virtual bool ProcessBitmap(const CEffectMask& mask, const CEffectParamSet* params, BYTE* bits, int width,
                             int height, int contextId) = 0;
  // The picture's file now holds its edits: its undo history is over.
  virtual void OnPictureFinalised(const char* /*path*/) {}
  // When the engine shows `path`, waits (at most a second) until it has
  // taken the picture anew, so that a copy reads its latest edits.
  virtual void WaitForShownPicture(const char* /*path*/) {}
  // The gamma the engine lays over every picture it shows (0: none), which
  // a copy asked to look as on screen bakes into its pixels.
  virtual int GetDisplayGamma() { return 0; }
};

// The implementation lives until the end of the run; null unregisters.
void RegisterWorkingImageServices(IWorkingImageServices* services);
IWorkingImageServices* GetWorkingImageServices();
