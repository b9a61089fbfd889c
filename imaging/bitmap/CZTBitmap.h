#pragma once
// The picture the editor, the engine and the thumbnails work on: the pixels
// of one photo as a packed 24-bit DIB, its view and edit record and its
// red-eye list, kept consistent with the photo's edit side file. Loading
// reads the side file, decodes the pixels (reduced inside the decoder when
// a picture is very large), applies the edits that live in the pixels
// (red eye, palette, automatic levels, white balance, blur or sharpen) and
// prepares the view (crop, rotation, fit). The side file is written when
// the owner asks, when another picture is loaded and at destruction; the
// photo itself is never opened for writing.

#include <atomic>
#include <mutex>
#include <string>

#include "imaging/bitmap/CBitmapZoomHandler.h"
#include "imaging/bitmap/CRedEyeList.h"
#include "imaging/record/CBitmapInfo.h"
#include "platform/base/WinTypes.h"

struct BITMAPINFOHEADER;
struct CPictureSaveParams;
struct CDibStretchParams;
class IPackedBitmapAbstraction;
class IRCBitmapAllocator;

class CZTBitmap {
 public:
  // Larger 24-bit pictures are decoded reduced.
  static constexpr long long kMaxPixelBytes = 104857600;
  // Posted to the main window around every load and zoom render, for the
  // window that shows a wait state while the picture is decoded.
  static constexpr UINT kLoadStartMessage = 1377;
  static constexpr UINT kLoadEndMessage = 1378;

  CZTBitmap();
  virtual ~CZTBitmap();
  CZTBitmap(const CZTBitmap&) = delete;
  CZTBitmap& operator=(const CZTBitmap&) = delete;

  // The caller may replace the image through it, releasing the old one.
  IPackedBitmapAbstraction** GetImage() { return &m_image; }
  // Applies the record's history and edit requests, takes its view over,
  // copies the resulting state back into it and returns the image's DIB
  // (null without an image).
  virtual BITMAPINFOHEADER* Render(CBitmapInfo* record);
  // Loads `path` with the view of `record`; 1 when the pixels were read.
  virtual int LoadWithInfo(const char* path, CBitmapInfo* record);
  // Loads `path` with the own view.
  virtual int Load(const char* path);
  LONG AddRef();
  // Deletes the object at 0.
  LONG Release();
  void SetModified(int modified);
  void SetModifiedExtra(int modified);
  void MarkInfoChanged();
  int IsModified() const;
  // Writes the edits into the side file (or deletes it when none are left).
  void SaveParameters() { WriteParameters(false); }
  CBitmapInfo* GetInfo() { return &m_info; }
  // The comment written elsewhere (the lists' comment column) becomes the
  // picture's, without an undo step; a first comment gets the default text
  // look. The picture counts as modified, so its next save keeps it.
  void TakeComment(const char* text);

  // Loads the request's source with its edits when it asks for a decode,
  // and fits it into the target size; `block` receives the image's DIB.
  // The sides of the whole photo as the image shows it, when only turns by
  // quarters changed it: a reduced decode's image is up to a pixel off that
  // shape. {0, 0} otherwise.
  SIZE GetShownShape();
  BOOL LoadWithRequest(const CPictureSaveParams& request, BITMAPINFOHEADER** block);

  // The copy job of a picture request: a plain copy of the file, or the
  // picture decoded with its edits, fitted and written by the request's
  // exporter; the side file follows when asked. 1 on success.
  int CopyPictureFile(CPictureSaveParams* request);
  // Writes the photo with its edits into its own file; the side file goes,
  // the edits are reset and the picture is read again. 1 on success; a
  // failure leaves the photo, its side file and the edits as they were.
  int Finalise();
  // Whether the picture holds edits that are not in its pixels.
  bool HasEdits();

  // Measures the automatic levels or contrast that `mode` asks for (its
  // switches and requests) from the pixels of the picture at `path` and
  // stores them in its side file, for levels copied from another photo.
  static void RecomputeAutoLevelsForFile(const AutoLevelParameters& mode, const char* path);

  CRedEyeList& GetRedEyeList() { return m_redEyes; }
  const std::string& GetFileName() const { return m_fileName; }
  bool IsPanoramaView() const { return m_panoramaView; }

 protected:
  // Takes one reference on `allocator` and drops the previous one.
  void ReplaceAllocator(IRCBitmapAllocator* allocator);

 private:
  // The copy job without waiting for the engine's picture first.
  int CopyPictureFileNow(CPictureSaveParams* request);
  // The target's side file notes the written size and the photo's comment;
  // false when it could not be written.
  bool WriteSizeIntoSideFile(const CPictureSaveParams& request);
  int LoadPicture(const char* path, CBitmapInfo* record, bool reread);
  // SaveParameters; a side file that cannot be written is told once, or
  // at every try when `askedByUser` (a save the user asked for).
  void WriteParameters(bool askedByUser);
  // Under the image's lock.
  void StoreComment(const char* text);
  void ReadSideFile(const char* path);
  int ReadPixels(const char* path);
  bool TrimPartialPixels(int pictureWidth, int pictureHeight, int code);
  void ProcessAtLoad();
  void MeasureAutoLevels();
  int PrepareView(bool rotate);
  int Fit();
  int FitToHeight();
  int Rotate();
  int Resize(int width, int height, int enlarge);
  // A new image of `width` × `height` from the current one; false leaves
  // the current image in place.
  bool StretchInto(int width, int height, const RECT* sourceRect, CDibStretchParams* result);
  IPackedBitmapAbstraction* NewImage(int width, int height);
  void SetImage(IPackedBitmapAbstraction* image);
  bool CropImage();

  void RecordHistory(CBitmapInfo& record);
  void TakeOver(CBitmapInfo& record);
  bool ApplyRequests();
  void SetPanoramaView(bool on) { m_panoramaView = on; }
  void PostToMainWindow(UINT message);

  std::atomic<LONG> m_refs{0};
  CRedEyeList m_redEyes;
  IRCBitmapAllocator* m_allocator = nullptr;
  std::string m_fileName;
  int m_pictureWidth = 0;
  int m_pictureHeight = 0;
  int m_modified = 0;
  int m_modifiedExtra = 0;
  int m_zoomPrepared = 0;
  double m_zoomFactorPrepared = 1.0;
  // Whether the image was fitted with small pictures enlarged: a view that
  // asks otherwise fits it anew.
  BYTE m_enlargePrepared = 0;
  int m_temporaryFile = 0;
  CBitmapZoomHandler m_zoom;
  bool m_saveFailed = false;
  CBitmapInfo m_info;
  bool m_panoramaView = false;
  // The photo's Exif orientation exchanges left and right.
  bool m_mirrored = false;
  int m_panoramaChange = 0;
  AutoLevelParameters m_previousAutoLevel;
  // A picture request's box: the decoder may reduce down to it.
  SIZE m_decodeCover{0, 0};
  IPackedBitmapAbstraction* m_image = nullptr;
  std::recursive_mutex m_lock;
};
