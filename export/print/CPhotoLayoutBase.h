#pragma once
// The document run shared by the photo print layouts: it starts the print
// job (or, for the preview, takes the page from the given rectangle), walks
// the photos cell by cell over the pages and draws each through the working
// image, with the white border and black frame the options ask for. A
// layout gives its cell rectangles and its description. A cell that cannot
// be drawn aborts the whole job, so no half document reaches the printer,
// and the photo that failed is kept for the message.

#include <string>

#include "export/print/IPhotoPrintLayoutInterface.h"

class IProgressDlg;

class CPhotoLayoutBase : public IPhotoPrintLayoutInterface {
 public:
  explicit CPhotoLayoutBase(int layoutType) : m_layoutType(layoutType) {}

  int SetPhotoList(const PhotoList& photos) override;
  int GetLayoutInfo(const TPhotoLayoutInfo** info, int* count, PRINTDLG* setup) override;
  int SelectLayout(int index, PRINTDLG* setup) override;
  int PrintDocument(HDC dc, PRINTDLG* setup, const RECT* page, std::timed_mutex* lock,
                    const TPhotoPrintOptions* options) override;
  int PrintPage(HDC dc, PRINTDLG* setup, const std::atomic<BYTE>* stop, const RECT* page, std::timed_mutex* lock,
                int quick, const TPhotoPrintOptions* options, int pageNumber, HWND notify) override;
  int PreparePrintDlg(PRINTDLG* setup) override;

  virtual int StartDocument(PRINTDLG* setup, HDC dc, const RECT* page);
  virtual int EndDocument(HDC dc);
  virtual int GetCellRect(RECT* cell, HDC dc, PRINTDLG* setup, int pageNumber, int index) = 0;
  virtual int DrawPhoto(const char* path, const RECT& cell, HDC dc, const TPhotoPrintOptions* options,
                        std::timed_mutex* lock, int quick, int part);
  virtual int ComputeLayout(PRINTDLG* setup) = 0;
  virtual int DrawBlackFrame(HDC dc, const RECT& cell);
  virtual int InsetWhiteBorder(HDC dc, RECT* cell, const TPhotoPrintOptions* options);

  int GetLayoutType() const { return m_layoutType; }
  const TPhotoLayoutInfo& GetInfo() const { return m_info; }
  // The photo whose cell stopped the last document, empty when none did.
  const std::string& GetFailedPhoto() const { return m_failedPhoto; }
  // The last page index of a document (pages − 1).
  int LastPageIndex(const TPhotoPrintOptions* options) const;
  // The progress dialog the next PrintDocument shows; none by default.
  void SetProgress(IProgressDlg* progress) { m_progressGiven = progress; }

  static int GetWhiteBorderWidth(HDC dc, const TPhotoPrintOptions* options);

 protected:
  int PageWidth() const { return m_pageWidth; }
  int PageHeight() const { return m_pageHeight; }
  int PhotoCount() const { return static_cast<int>(m_photos.size()); }
  void SetInfo(int nameId, int descriptionId, WORD cellsPerPage, BYTE hasProperties = 0);
  int DrawPhotoCore(const char* path, const RECT& cell, HDC dc, const TPhotoPrintOptions* options, int quick,
                    int part);

  BOOL m_documentStarted = FALSE;
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  BOOL m_computed = FALSE;
  TPhotoLayoutInfo m_info;
  PhotoList m_photos;
  IProgressDlg* m_progress = nullptr;
  int m_layoutType;

 private:
  void CountDocumentStart(HDC dc, PRINTDLG* setup);
  // Computes the layout once, unless it has been already.
  void EnsureComputed(PRINTDLG* setup);
  bool m_onPrinter = false;
  std::string m_failedPhoto;
  IProgressDlg* m_progressGiven = nullptr;
};
