#pragma once
// The two small choices of how a slideshow or mix leaves the program as a
// video: the format alone (CChooseVideoExportModul, which stores a click
// at once), and the format with the way of rendering
// (CChooseVideoExportModul2, which stores on OK). Callers read the choice
// from the settings after the dialog ends.

#include "platform/base/WinTypes.h"
#include "ui/dialogs/CTessoDlg.h"

// The settings both dialogs keep, and the formats in their order.
struct VideoExportChoice {
  enum Format : int { kWmv = 0, kRvv = 1, kAvi = 2, kReal = 3, kMov = 4, kFormats = 5 };
  enum Style : int { kRenderToVideo = 0, kHandToMovieShow = 1 };
  static int GetExportType();
  static void SetExportType(int format);
  static int GetExportStyle();
  static void SetExportStyle(int style);
};

class CChooseVideoExportModul : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 799;
  enum : int { kGroup = 5299, kRvv = 4457, kWmv = 4458, kAvi = 4459, kReal = 4460, kMov = 4461 };

  explicit CChooseVideoExportModul(CWnd* parent);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void RegisterControls() override;
  const char* GetIniFileName() const override { return "Dialogs\\ChooseVideoExportModul.ini"; }

  // The button of a format, and the format of a button (-1 for none).
  static int ButtonOf(int format);
  static int FormatOf(int button);

 private:
  void ShowFormat(int format);
};

class CChooseVideoExportModul2 : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 6341;
  enum : int { kGroup = 5299, kStyleGroup = 6339, kFormatCombo = 6340, kRenderToVideo = 6067, kHandToMovieShow = 6072 };

  explicit CChooseVideoExportModul2(CWnd* parent);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void RegisterControls() override;
  const char* GetIniFileName() const override { return "Dialogs\\ChooseVideoExportModul2.ini"; }

 private:
  void ShowStyle(int style);
};
