#pragma once
// The base of the photo edit actions: one value group of a picture's edit
// record with its old and new value, written into a record's request when
// undone or redone on a loaded picture, with the texts of the undo and
// redo buttons and the merging of a run of edits of one value.

#include <cstdint>
#include <string>

#include "engine/undo/IRvAction.h"
#include "platform/base/WinTypes.h"

class CBitmapInfo;
class CCRMInt;
class CVideoEngine;

class CTessoJpxAction : public IRvAction {
 public:
  CTessoJpxAction(UINT nameId, const char* name, UINT descriptionId, const char* description);

  int Redo(IRvDocument* document) override;
  int Undo(IRvDocument* document) override;
  // A finalising action closes merging for good; until then a following
  // action of the same kind is absorbed when the kind merges.
  int Merge(IRvAction* next) override;
  int IsFinalizer() const override { return 0; }
  void GetTexts(const char** name, const char** description, const char** value) const override;

  virtual int MergeSame(IRvAction* /*next*/) { return kRvNotMerged; }
  virtual CCRMInt* GetUsageCounter() const { return nullptr; }
  // Write the old or new value into `target`'s request, the other members
  // of the group from `current`; 1 when a record is missing.
  virtual int ApplyOld(CBitmapInfo* target, const CBitmapInfo* current) = 0;
  virtual int ApplyNew(CBitmapInfo* target, const CBitmapInfo* current) = 0;

  // A step of the history asked for by a picture's path only: when `engine`
  // shows that picture, one step is posted to its cell (`CVideoEngine`'s
  // undo or redo request) for the next frame, which applies it through the
  // working image. Always kRvForwarded: the list position waits.
  static int ForwardStep(CVideoEngine* engine, const char* path, int32_t cell);

  const std::string& GetValueText() const { return m_value; }
  int IsMergeable() const { return m_mergeable; }

 protected:
  void SetTexts(UINT nameId, const char* name, UINT descriptionId, const char* description);
  // "%+3.0lf%%" of (now − before) · 100 / divisor.
  void SetPercentText(double before, double now, double divisor = 32768);

  std::string m_name;
  std::string m_description;
  std::string m_value;
  int m_mergeable = 1;
};
