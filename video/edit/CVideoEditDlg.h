#pragma once
// "Video In/Out Marker": trims a video without rewriting it. Two markers on
// the cutter bar, or two typed frame numbers, choose the first and the last
// frame played; both frames are shown as pictures with their times. OK
// stores the choice as the in- and out-marker of the file's stream facts,
// in its tags and in the media database. Frames decode on a worker.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "files/riff/AviHeaderInfo.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "video/edit/CVideoCutterCtrl.h"
#include "video/edit/IVideoCutterCtrl.h"

class CFileInfo;
class CVideoFramePicture;
class CVideoFrameWorker;
class IVideoReader;

class CVideoEditDlg : public CRVTessoDialog, public CRV_BeautyDialogDesignerListener, public IVideoCutterCtrl {
 public:
  static constexpr UINT kTemplateId = 1392;
  enum : int {
    kFirstPicture = 6084,
    kLastPicture = 6083,
    kPointField = 6085,
    kFirstPictureText = 6086,
    kLastPictureText = 6087,
    kFirstTime = 6088,
    kLastTime = 6089,
    kFirstFrameText = 6113,
    kLastFrameText = 6114,
    kFirstFrameEdit = 6115,
    kLastFrameEdit = 6116,
  };
  // The results of DoModal.
  static constexpr int kEditedOk = 1, kCancelled = 2, kCannotOpen = 3;
  // Posted by the worker: a marker's picture (wParam 0 or 1) is new.
  static constexpr UINT kFrameDecodedMessage = WM_USER + 1;

  CVideoEditDlg(CFileInfo* file, CWnd* parent);
  ~CVideoEditDlg() override;

  // 3 at once when the video does not open.
  INT_PTR DoModal() override;
  const char* GetIniFileName() const override { return "Dialogs\\VideoEditDlg.ini"; }
  UINT GetDialogId() const override { return kTemplateId; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  // The cutter's reports and the typed values both land here.
  void OnMarkerMoved(CVideoCutterCtrl* control, int marker, INT64 frame) override;
  void SetMarkerFrame(int marker, INT64 frame);

  void OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name, const std::string& templateName,
                             const RECT& position, bool create, CWnd** window, int* id,
                             CRVControlTemplateCacheEntry* templateFile) override;
  void OnDestroyUnknownObject(const CRV_Sender& sender, const std::string& name, const RECT& position,
                              bool create) override;
  void OnBeforeCreateButton(const CRV_Sender& sender, tagsRVTemplate* record, int* id,
                            const std::string& name) override {
    CRVTessoDialog::OnBeforeCreateButton(sender, record, id, name);
  }

  // 0 when the video is open.
  int GetOpenResult() const { return m_openResult; }
  INT64 GetFrameCount() const { return m_frameCount; }
  float GetFrameRate() const { return m_frameRate; }
  INT64 GetInFrame() const { return m_inFrame; }
  INT64 GetOutFrame() const { return m_outFrame; }
  CVideoCutterCtrl& GetCutter() { return m_cutter; }
  size_t GetPendingRequests(int marker) const;
  // The worker ends; what it decodes now is finished first.
  void StopWorker();
  bool IsWorkerRunning() const;
  // The centre pixel (RGB) of a marker's decoded picture; false before one
  // is decoded.
  bool GetPictureCentre(int marker, COLORREF& colour) const;

  // OK's order rules: the first frame at most the last one minus 1, a last
  // frame before the first one comes right after it, then both within the
  // clip.
  static void OrderMarkers(INT64& in, INT64& out, INT64 frameCount);
  // A frame as 100-ns units of the stream facts, by way of 44.1 kHz samples.
  static INT64 FrameToStreamTime(INT64 frame, double frameRate, INT64 frameCount);
  // "mm:ss", or "hh:mm:ss" from an hour on.
  static std::string TimeText(INT64 frame, double frameRate);
  // The frames the markers open at, from the stream facts.
  static void InitialFrames(INT64 inMarker, INT64 endPosition, double frameRate, INT64 frameCount, INT64& first,
                            INT64& last);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int OpenVideo();
  void CloseVideo();
  bool CreateCutter(int left, int top);
  void StartWorker();
  void Decode(int marker, INT64 frame);
  void PaintPicture(int marker, HDC dc, const RECT& client);
  void OnTypedFrame(int edit);
  void ShowFrame(int edit, INT64 frame);

  CFileInfo* m_file;
  CVideoCutterCtrl m_cutter;
  IVideoReader* m_video = nullptr;
  int m_openResult = -1;
  float m_frameRate = 0;
  INT64 m_frameCount = 0;
  BITMAPINFOHEADER m_frameFormat{};
  mutable std::mutex m_pictureLock;
  std::vector<BYTE> m_pictures[2];
  bool m_decoded[2] = {false, false};
  std::unique_ptr<CVideoFrameWorker> m_worker;
  std::unique_ptr<CVideoFramePicture> m_pictureWindows[2];
  INT64 m_inFrame = 0;
  INT64 m_outFrame = 0;
  bool m_initialising = true;
};
