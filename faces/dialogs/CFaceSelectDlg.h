#pragma once
// "Add a new face": shows the rectangle the user drew around a face the
// detector missed and takes three clicks, the middle of the left eye, of
// the right eye and of the mouth. The left eye is always the one with the
// smaller x. On OK the points (pixels of the source photo) make a face
// given by its eyes and mouth.

#include "faces/dialogs/CFaceStatic.h"
#include "ui/dialogs/CTessoDlg.h"

class CFaceSelectDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1395;
  enum : int { kFacePicture = 6098, kInstruction = 5834, kBack = 6110, kLeftEye = 6107, kRightEye = 6108, kMouth = 6109 };
  enum Step { kNoPoint, kLeftEyeSet, kBothEyesSet, kAllSet };

  CFaceSelectDlg(const CFaceStatic& source, const RECT& rect, CWnd* parent);

  const char* GetIniFileName() const override { return "Dialogs\\FaceSelectDlg.ini"; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void GetPoints(POINT& leftEye, POINT& rightEye, POINT& mouth) const;
  // A click on the face picture (its picture point in source coordinates,
  // its client point); false when the step refuses it.
  bool AcceptPoint(const TFaceOrganPoint& point);
  void Back();
  Step GetStep() const;
  CFaceStatic& GetFacePicture() { return m_facePicture; }

 private:
  void UpdateStep();

  const CFaceStatic& m_source;
  RECT m_rect;
  TFaceOrganPoint m_leftEye{}, m_rightEye{}, m_mouth{};
  bool m_leftEyeSet = false, m_rightEyeSet = false, m_mouthSet = false;
  CFaceStatic m_facePicture;
};
