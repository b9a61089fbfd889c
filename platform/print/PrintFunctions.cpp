// The printer DC's document calls and the printer and paper choices.

#include <cups/cups.h>
#include <strings.h>

#include <array>
#include <memory>

#include "platform/print/CairoPrintJob.h"
#include "platform/print/Print.h"

using lumira::print::CairoPrintJob;

namespace {

struct Paper {
  const char* name;
  double width, height;
};
constexpr std::array<Paper, 5> kPapers{{
    {"A4", 210, 297}, {"Letter", 215.9, 279.4}, {"A5", 148, 210}, {"A3", 297, 420}, {"Legal", 215.9, 355.6}}};
// A file has no printer whose margins it could take; these keep the page
// printable on the common office printers it may later go to.
constexpr double kFileMargin = 5;

CairoPrintJob* JobOf(HDC hdc) { return dynamic_cast<CairoPrintJob*>(lumira::gdi::FindPrinterSink(hdc)); }

struct Dests {
  cups_dest_t* list = nullptr;
  int count = 0;
  Dests() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &list); }
  ~Dests() { cupsFreeDests(count, list); }
};

// The chosen destination (the default one when none is named) and what
// the server tells of it; both null when there is none.
struct ChosenDest {
  Dests dests;
  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  explicit ChosenDest(const PrinterChoice& choice)
      : dest(cupsGetDest(choice.destination.empty() ? nullptr : choice.destination.c_str(), nullptr, dests.count,
                         dests.list)),
        info(dest ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest) : nullptr) {}
  ~ChosenDest() {
    if (info) cupsFreeDestInfo(info);
  }
  ChosenDest(const ChosenDest&) = delete;
  ChosenDest& operator=(const ChosenDest&) = delete;
};

const Paper* PaperNamed(const std::string& name) {
  for (const Paper& p : kPapers)
    if (strcasecmp(p.name, name.c_str()) == 0) return &p;
  return nullptr;
}

// The chosen paper as the destination has it (its margins), else its
// default paper when none was chosen. A queue that describes no paper (a
// raw queue) takes the chosen paper with a file's margins: it still prints.
bool CupsPage(const PrinterChoice& choice, PrinterPage& page) {
  const ChosenDest chosen(choice);
  if (!chosen.dest) return false;
  cups_size_t size{};
  bool known = false;
  if (chosen.info) {
    known = !choice.paper.empty() &&
            cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, chosen.dest, chosen.info, choice.paper.c_str(),
                                   CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
    if (!known && !PaperNamed(choice.paper))
      known = cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, chosen.dest, chosen.info, 0, &size) != 0;
  }
  if (!known || size.width <= 0 || size.length <= 0) {
    const Paper* paper = PaperNamed(choice.paper);
    if (!paper) return false;
    page = {paper->width, paper->height, kFileMargin, kFileMargin, kFileMargin, kFileMargin};
    return true;
  }
  // CUPS measures in hundredths of a millimetre.
  page.paperWidth = size.width / 100.0;
  page.paperHeight = size.length / 100.0;
  page.left = size.left / 100.0;
  page.right = size.right / 100.0;
  page.top = size.top / 100.0;
  page.bottom = size.bottom / 100.0;
  return true;
}

}  // namespace

std::vector<std::string> PrinterPapers() {
  std::vector<std::string> names;
  for (const Paper& p : kPapers) names.emplace_back(p.name);
  return names;
}

bool GetPrinterPage(const PrinterChoice& choice, PrinterPage& page) {
  page = PrinterPage{};
  bool known = false;
  if (choice.outputFile.empty()) {
    known = CupsPage(choice, page);
  } else if (const Paper* paper = PaperNamed(choice.paper)) {
    page = {paper->width, paper->height, kFileMargin, kFileMargin, kFileMargin, kFileMargin};
    known = true;
  }
  if (!known) return false;
  if (choice.orientation == DMORIENT_LANDSCAPE)
    page = {page.paperHeight, page.paperWidth, page.top, page.right, page.bottom, page.left};
  return true;
}

std::vector<std::string> ListPrinters() {
  Dests dests;
  std::vector<std::string> names;
  for (int i = 0; i < dests.count; ++i) names.emplace_back(dests.list[i].name);
  return names;
}

bool IsRawQueue(const PrinterChoice& choice) {
  if (!choice.outputFile.empty()) return false;
  const ChosenDest chosen(choice);
  return chosen.info && cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, chosen.dest, chosen.info, 0) == 0;
}

std::string DefaultPrinter() {
  Dests dests;
  const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, dests.count, dests.list);
  return dest ? dest->name : "";
}

HDC CreatePrinterDC(const PrinterChoice& choice) {
  PrinterPage page;
  if (!GetPrinterPage(choice, page)) return nullptr;
  return lumira::gdi::CreateSinkDC(std::make_unique<CairoPrintJob>(choice, page));
}

int StartDoc(HDC hdc, const DOCINFO* info) {
  CairoPrintJob* job = JobOf(hdc);
  if (!job || !info) return 0;
  return job->StartDoc(info->lpszDocName);
}

int StartPage(HDC hdc) {
  CairoPrintJob* job = JobOf(hdc);
  return job ? job->StartPage() : 0;
}

int EndPage(HDC hdc) {
  CairoPrintJob* job = JobOf(hdc);
  return job ? job->EndPage() : 0;
}

int EndDoc(HDC hdc) {
  CairoPrintJob* job = JobOf(hdc);
  return job ? job->EndDoc() : 0;
}

int AbortDoc(HDC hdc) {
  CairoPrintJob* job = JobOf(hdc);
  return job ? job->AbortDoc() : 0;
}
