/*
 * Makes photo edits undoable by keeping what is needed to write the state before or after an edit
 * into a picture's edit record. CTessoJpxAction calls ApplyOld for undo and ApplyNew for redo with
 * the records of a loaded picture; except for the red-eye kinds, both go through one Write and
 * differ only in the value passed, so the two directions can't drift apart. Some kinds also take
 * the picture's current record, while the rest leave that argument unnamed. CRvActionManager owns
 * the stored actions and offers each new edit to the current one, which may absorb it through
 * MergeSame.
 */
#pragma once
// The photo edit actions, one per value group of the edit record. Each
// holds the group's value before the edit and after it; the kinds that
// merge absorb the next action of their own kind while the user keeps
// changing that value.

#include <string>
#include <vector>

#include "engine/undo/CTessoJpxAction.h"
#include "imaging/record/BitmapTextRenderOptions.h"
#include "imaging/record/CBitmapInfo.h"

// One member of the tone group (0 gamma, 1 brightness, 2 contrast, 5 gamma
// on shadows, 6 on mid-tones, 7 on lights); writing it writes the whole
// group with the other members the picture has at that moment.
class CJpxActionTone : public CTessoJpxAction {
 public:
  // The values skip 3 and 4, so they can't index a packed array of six or be walked by a plain
  // counting loop.
  enum Member { kGamma = 0, kBrightness = 1, kContrast = 2, kShadows = 5, kMidtones = 6, kLights = 7 };
  CJpxActionTone(Member member, int before, int now);
  IRvAction* Clone() const override { return new CJpxActionTone(*this); }
  // Merge passes the next edit on without checking its kind, so that is left to this method. On
  // kRvDone the manager deletes that edit, so its value has to be copied out and no pointer to it
  // kept. For one undo to cross a whole run, m_old has to stay while m_new moves: 10 to 20 and
  // then 20 to 35 must end as 10 and 35.
  int MergeSame(IRvAction* next) override;
  CCRMInt* GetUsageCounter() const override;
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo* current) override { return Write(target, current, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo* current) override { return Write(target, current, m_new); }
  Member GetMember() const { return m_member; }

 private:
  // Not static, because m_member decides which part of the group the value goes to.
  int Write(CBitmapInfo* target, const CBitmapInfo* current, int value) const;
  // Brightness and contrast edits are both of this class, so the class alone doesn't tell whether
  // two actions belong to one run.
  Member m_member;
  int m_old, m_new;
};

// Colour-correction angle and strength together.
class CJpxActionColorAngle : public CTessoJpxAction {
 public:
  CJpxActionColorAngle(const int before[2], const int now[2]);
  IRvAction* Clone() const override { return new CJpxActionColorAngle(*this); }
  int MergeSame(IRvAction* next) override;
  CCRMInt* GetUsageCounter() const override;
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo* current) override { return Write(target, current, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo* current) override { return Write(target, current, m_new); }

 private:
  int Write(CBitmapInfo* target, const CBitmapInfo* current, const int value[2]) const;
  // Kept as a pair, so one undo brings back angle and strength together even if just one of them
  // changed.
  int m_old[2], m_new[2];
};

// One member of hue, saturation, value and replace hue.
class CJpxActionHsv : public CTessoJpxAction {
 public:
  enum Member { kHue = 0, kSaturation = 1, kValue = 2, kReplaceHue = 3 };
  CJpxActionHsv(Member member, int before, int now);
  IRvAction* Clone() const override { return new CJpxActionHsv(*this); }
  int MergeSame(IRvAction* next) override;
  CCRMInt* GetUsageCounter() const override;
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo* current) override { return Write(target, current, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo* current) override { return Write(target, current, m_new); }

 private:
  int Write(CBitmapInfo* target, const CBitmapInfo* current, int value) const;
  Member m_member;
  int m_old, m_new;
};

class CJpxActionColorTemperature : public CTessoJpxAction {
 public:
  CJpxActionColorTemperature(int before, int now);
  IRvAction* Clone() const override { return new CJpxActionColorTemperature(*this); }
  int MergeSame(IRvAction* next) override;
  CCRMInt* GetUsageCounter() const override;
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo* current) override { return Write(target, current, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo* current) override { return Write(target, current, m_new); }

 private:
  static int Write(CBitmapInfo* target, const CBitmapInfo* current, int value);
  int m_old, m_new;
};

// A turn by a step: undo and redo turn by the difference to the rotation
// the picture has at that moment.
class CJpxActionRotation : public CTessoJpxAction {
 public:
  // Takes the present rotation and the step, not a before and after pair as the tone kind does;
  // both are doubles, so swapped arguments would still compile.
  CJpxActionRotation(double current, double step);
  IRvAction* Clone() const override { return new CJpxActionRotation(*this); }
  // With m_old 0 and the picture now at 90, undo has to turn by 0 - 90 = -90; were the picture
  // already at 0, the turn would be 0. That is why the current record is needed here.
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo* current) override { return Write(target, current, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo* current) override { return Write(target, current, m_new); }

 private:
  static int Write(CBitmapInfo* target, const CBitmapInfo* current, double value);
  double m_old, m_new;
};

// Palette, white balance and blur or sharpen: a switch and a value.
class CJpxActionColorPalette : public CTessoJpxAction {
 public:
  CJpxActionColorPalette(const int before[2], const int now[2]);
  IRvAction* Clone() const override { return new CJpxActionColorPalette(*this); }
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_new); }

 private:
  static int Write(CBitmapInfo* target, const int value[2]);
  int m_old[2], m_new[2];
};

class CJpxActionWhiteBalance : public CTessoJpxAction {
 public:
  CJpxActionWhiteBalance(const int before[2], const int now[2]);
  IRvAction* Clone() const override { return new CJpxActionWhiteBalance(*this); }
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_new); }

 private:
  static int Write(CBitmapInfo* target, const int value[2]);
  int m_old[2], m_new[2];
};

class CJpxActionBlurSharp : public CTessoJpxAction {
 public:
  CJpxActionBlurSharp(const int before[2], const int now[2]);
  IRvAction* Clone() const override { return new CJpxActionBlurSharp(*this); }
  int MergeSame(IRvAction* next) override;
  CCRMInt* GetUsageCounter() const override;
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_new); }

 private:
  // The base keeps the texts as stored strings and GetTexts only hands them out, so a change to
  // m_new leaves them out of date until they are set again.
  void UpdateTexts();
  static int Write(CBitmapInfo* target, const int value[2]);
  int m_old[2], m_new[2];
};

// Red-eye rectangles in picture pixels: redo adds them, undo removes them.
class CJpxActionRedEyeRect : public CTessoJpxAction {
 public:
  explicit CJpxActionRedEyeRect(const RECT& rect);
  IRvAction* Clone() const override { return new CJpxActionRedEyeRect(*this); }
  // No before value is stored: the two states differ only by this rectangle, so taking it out is
  // enough to go back.
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo*) override;
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo*) override;

 private:
  RECT m_rect;
};

// Several rectangles as one step: a single undo removes the whole set, where separate rectangle
// actions would need one undo each.
class CJpxActionRedEyeVector : public CTessoJpxAction {
 public:
  explicit CJpxActionRedEyeVector(std::vector<RECT> rects);
  IRvAction* Clone() const override { return new CJpxActionRedEyeVector(*this); }
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo*) override;
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo*) override;

 private:
  std::vector<RECT> m_rects;
};

// Crop geometry: left, right, top, bottom, aspect.
class CJpxActionRectangle : public CTessoJpxAction {
 public:
  // The order is left, right, top, bottom, aspect, not the left, top, right, bottom of a RECT;
  // copying a RECT's members in their own order would swap right and top.
  CJpxActionRectangle(const double before[5], const double now[5]);
  IRvAction* Clone() const override { return new CJpxActionRectangle(*this); }
  int MergeSame(IRvAction* next) override;
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_new); }

 private:
  void UpdateTexts();
  static int Write(CBitmapInfo* target, const double value[5]);
  double m_old[5], m_new[5];
};

// The comment text before and after, each held as its own string, so the caller may free or reuse
// its buffers once the action is made.
class CJpxActionCommentText : public CTessoJpxAction {
 public:
  CJpxActionCommentText(const char* before, const char* now);
  IRvAction* Clone() const override { return new CJpxActionCommentText(*this); }
  int MergeSame(IRvAction* next) override;
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_new); }

 private:
  static int Write(CBitmapInfo* target, const std::string& value);
  std::string m_old, m_new;
};

class CJpxActionTextPos : public CTessoJpxAction {
 public:
  CJpxActionTextPos(const double before[2], const double now[2]);
  IRvAction* Clone() const override { return new CJpxActionTextPos(*this); }
  int MergeSame(IRvAction* next) override;
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_new); }

 private:
  void UpdateTexts();
  static int Write(CBitmapInfo* target, const double value[2]);
  double m_old[2], m_new[2];
};

// An unchanged look only closes the run of the current action.
class CJpxActionTextOptions : public CTessoJpxAction {
 public:
  CJpxActionTextOptions(const BitmapTextRenderOptions& before, const BitmapTextRenderOptions& now);
  IRvAction* Clone() const override { return new CJpxActionTextOptions(*this); }
  // CRvActionManager::Add asks this first: nonzero keeps the action out of the list, hands it to
  // the current action's Merge and leaves it with the caller to delete.
  int IsFinalizer() const override { return m_finalizer; }
  int MergeSame(IRvAction* next) override;
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_new); }
  int Differs() const;

 private:
  static int Write(CBitmapInfo* target, const BitmapTextRenderOptions& value);
  BitmapTextRenderOptions m_old, m_new;
  int m_finalizer = 0;
};

// Unchanged levels only close the run of the current action.
class CJpxActionAutoLevel : public CTessoJpxAction {
 public:
  CJpxActionAutoLevel(const AutoLevelParameters& before, const AutoLevelParameters& now);
  IRvAction* Clone() const override { return new CJpxActionAutoLevel(*this); }
  // When this is nonzero the action takes no place in the history and the redo tail survives it,
  // since only Add's path for ordinary edits drops the tail.
  int IsFinalizer() const override { return m_finalizer; }
  int ApplyOld(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_old); }
  int ApplyNew(CBitmapInfo* target, const CBitmapInfo*) override { return Write(target, m_new); }
  int Differs() const;

 private:
  static int Write(CBitmapInfo* target, const AutoLevelParameters& value);
  // Both full parameter sets are stored, so undo doesn't depend on the levels the picture has by
  // then.
  AutoLevelParameters m_old, m_new;
  int m_finalizer = 0;
};
