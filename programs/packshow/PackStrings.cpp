/*
 * Keeps the message texts in one constant table that PackString searches by number, so the callers
 * pass numbers around and fetch the text only to show it.
 */
#include "programs/packshow/PackStrings.h"

namespace {

// The search goes by id, so the order of rows is free, but a repeated id would hide the later row.
const struct {
  UINT id;
  const char* text;
} kStrings[] = {
    {kErrorCaption, "packshow"},
    {kQuestionCaption, "packshow"},
    {kImportantCaption, "Important message:"},
    {kStubMissingText, "The player program that the slideshow is copied into is missing."},
    {kCreatedText, "The slideshow was created successfully."},
    {kGeneralErrorText, "An error encountered."},
    {kUsageText,
     "These parameters are valid:\n\n\t\"<file name>\"\tfor the name of the R3V file\n\t/e \"<file name>\"\tfor "
     "creating EXE\n\t/s \"<file name>\"\tfor screen saver\n\t/d \"<file name>\"\tfor desktop background\n\t/m\t\tfor "
     "giving it to the mail client as attachment"},
    {kSyntaxErrorText, "Syntax error in command line."},
    {kBadFileNameText, "Invalid file name in command line."},
    {kNoModeText, "Creation mode is missing in command line."},
    {kOverwriteReadOnlyText, "The target file is read-only. Do you want to replace it?"},
};

}  // namespace

// The result points to a literal: it stays valid and must not be freed.
const char* PackString(UINT id) {
  for (const auto& entry : kStrings)
    if (entry.id == id) return entry.text;
  return "";
}
