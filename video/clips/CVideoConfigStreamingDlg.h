#pragma once
// "Configure Internet Video Streaming": the address of an Internet video
// stream, for the engine's own stream source or a video slot of the song.
// The caller fills Url before DoModal and reads it after OK.

#include "platform/base/CString.h"
#include "ui/dialogs/CTessoDlg.h"

class CVideoConfigStreamingDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 734;
  static constexpr int kUrlEdit = 4187;

  // The slot keeps the address in a field of 260 bytes with its end.
  static constexpr int kMaxUrl = 259;

  explicit CVideoConfigStreamingDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  CString Url;
};
