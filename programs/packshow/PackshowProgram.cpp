/*
 * Carries one run from the command line to the dialog: parse, load the description, fill the
 * PackJob, show the dialog, delete the description. Errors before the dialog are shown in a
 * message box and leave the description in place. Closing the dialog without making anything still
 * deletes it.
 */
#include "programs/packshow/PackshowProgram.h"

#include <string>
#include <vector>

#include "programs/packshow/AuthoringRuntime.h"
#include "programs/packshow/CreateSlideshowDialog.h"
#include "programs/packshow/PackCommandLine.h"
#include "programs/packshow/PackJob.h"
#include "programs/packshow/PackStrings.h"
#include "programs/packshow/SlideshowGenerator.h"
#include "platform/display/Display.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "programs/player/MemoryBlock.h"

namespace {

void ShowStop(const char* text) { MessageBox(nullptr, text, PackString(kErrorCaption), MB_OK | MB_ICONSTOP); }

int Run(const std::vector<std::string>& arguments) {
  PackCommand command;
  if (const UINT message = ParsePackCommandLine(arguments, &command); message != 0) {
    ShowStop(PackString(message));
    return 0;
  }
  PackJob job;
  BYTE* text = nullptr;
  DWORD size = 0;
  if (const DWORD code = LoadFile(command.description.c_str(), &text, &size); code != 0) {
    char shown[260] = {};
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, shown, sizeof shown,
                  nullptr);
    ShowStop(shown);
    return 0;
  }
  // The length is passed because the block is bytes with a size, so a zero byte inside does not
  // cut the text short.
  job.text.assign(reinterpret_cast<const char*>(text), size);
  BlockFree(text);
  job.mode = command.mode;
  job.mail = command.mail;
  job.lineCount = CountDescriptionLines(job.text);
  job.folder = command.description.substr(0, command.description.find_last_of('\\'));
  job.target = PackTarget(command, job.folder);
  // A failed run keeps the description, so the user can try again.
  if (RunCreateSlideshowDialog(&job) != kDialogFailed) DeleteFile(command.description.c_str());
  return 0;
}

}  // namespace

int PackshowMain(int argc, char** argv) {
  // Started before the arguments are parsed, since even a usage error opens a message box.
  lumira::display::StartDisplay();
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  Run(arguments);
  lumira::display::StopDisplay();
  return 0;
}
