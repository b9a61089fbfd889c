/*
 * Declares an up-down control wrapper; the control holds the range, position, buddy and
 * acceleration table.
 */
#pragma once
// The class library's up-down control ("msctls_updown32").

#include "platform/mfc/CWnd.h"
#include "platform/user/CommonControls.h"

class CSpinButtonCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Limits beyond a short need SetRange32.
  void SetRange(short lower, short upper);
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int pos);
  int GetPos() const;
  int SetPos32(int pos);
  // Pass a pointer to tell a real position from a failed read.
  int GetPos32(BOOL* failed = nullptr) const;
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
  BOOL SetAccel(int count, UDACCEL* accel);
  UINT GetAccel(int count, UDACCEL* accel) const;
  int SetBase(int base);
  UINT GetBase() const;
};
