#pragma once
// The index print: the contact sheet's 36 cells, each photo with up to
// three centred caption lines under it (file name, folder, date and size).

#include <string>
#include <vector>

#include "export/print/PhotoGridLayouts.h"

class CRPLIndexPrint : public CRPL36PerPage {
 public:
  CRPLIndexPrint() : CRPL36PerPage(6) {}
  int ComputeLayout(PRINTDLG* setup) override;
  int DrawPhoto(const char* path, const RECT& cell, HDC dc, const TPhotoPrintOptions* options, std::timed_mutex* lock,
                int quick, int part) override;

  // The caption lines of `path`, top first.
  static std::vector<std::string> CaptionLines(const char* path, const TPhotoPrintOptions& options);

 private:
  std::string m_fontFace = "Arial";
  int m_fontSize = 8;
};

// Shortens `text` with "..." (in front, or at the end) until it is no wider
// than `width` in `dc`'s font; text that fits comes back unchanged, and
// when even "..." alone is too wide, "..." is the result.
std::string FitTextToWidth(const std::string& text, HDC dc, int width, bool front);
// "%lld %s" with the size divided by 1024 while it is greater than 1024, at
// most six times, and the unit of the step reached in the given wording.
std::string FormatFileSizeText(long long size, int wording);
