#pragma once
// Exports photos with a profile: each is copied or re-encoded into the
// chosen folder, resized, with or without its edits and comment, under its
// own name or a new one. The main window's progress box shows the photos
// and takes Cancel.

#include <string>
#include <vector>

#include "export/profiles/CExportPictureListItem.h"

struct CPictureSaveParams;
class CImageExport;

struct PictureExportChoice {
  std::string folder;   // program path form
  std::string newName;  // empty: the photos keep their names
  bool overwrite = false;
  bool comment = false;
};

class CPictureExportJob {
 public:
  struct Failure {
    std::string photo;
    std::string reason;
  };
  struct Result {
    int written = 0;
    int failed = 0;
    bool cancelled = false;
    std::vector<Failure> failures;  // each photo not exported, and why
  };

  // The extension (with the dot) of format `globalIndex` of the exporter
  // list; ".jpg" for an index beyond it.
  static std::string FormatExtension(int globalIndex);
  // The target of photo `index` of `count`: inside `folder` whatever the
  // names hold; empty when no such name can be made.
  static std::string TargetPath(const std::string& folder, const std::string& source, const std::string& newName,
                                int index, int count, const std::string& extension);
  // The request for one photo with the profile's size, format, quality,
  // effects and comment; `exporter` has the profile's format selected.
  static void FillRequest(CPictureSaveParams& request, const CExportPictureListItem& profile,
                          const PictureExportChoice& choice, CImageExport* exporter);

  // `target` unless an earlier photo of the run took it (a RAW photo and its
  // JPEG share their title): then "title_1", "title_2", ... past the names
  // the run took and the folder holds; empty when none is left.
  static std::string FreeTargetInRun(const std::string& target, const std::vector<std::string>& taken);

  // What the user is told of a run with failures: how many, and each photo
  // with its reason (the first ten).
  static std::string FailureText(const Result& result);

  // The profile's format options go to the exporter before.
  static Result Run(const std::vector<std::string>& photos, const CExportPictureListItem& profile,
                    const PictureExportChoice& choice);
};
