/*
 * Copies picture edits between a preset's path and the photo the engine shows, in either
 * direction. Both commands wait for the renderer, ask for the shown photo and run CopyEdits; a
 * failed write is reported to the user and ends the command before its use is counted.
 */
#include "engine/presets/CJPXPresetItem.h"

#include "engine/core/CVideoEngine.h"
#include "files/manager/FileChangeNotification.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/user/User.h"
#include "ui/info/InfoBoxFlags.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kUsageCategory = 21;

void ReportUnwritten(const char* path) {
  const std::string text =
      std::string(ProgramText(0, "The effect settings could not be saved:").GetString()) + "\n" + path;
  InfoMessageBox(text.c_str(), 0, MB_OK | MB_ICONWARNING, -1, nullptr, nullptr);
}

}  // namespace

bool CJPXPresetItem::CopyEdits(const char* source, const char* target, bool withRotation) {
  CJpxFile from(source);
  CJpxFile to(target);
  to.CopyCropFrom(from);
  if (withRotation) to.CopyRotationFrom(from);
  to.CopyColorsFrom(from);
  // The levels of the photo, not the preset's numbers.
  to.CopyAutoLevelFrom(from, target);
  to.CopyBlurSharpFrom(from);
  // The copies above go into `to`, and the result of this one Flush decides success for all of
  // them.
  return to.Flush();
}

bool CJPXPresetItem::ApplyToCurrent(CVideoEngine* engine) {
  if (!engine) return false;
  engine->WaitForRender();
  const std::string photo = engine->GetShownPicture();
  if (photo.empty()) return false;
  // Rotation is left out here and when a preset is made, so a preset does not turn the photo.
  if (!CopyEdits(m_path.c_str(), photo.c_str(), false)) {
    ReportUnwritten(photo.c_str());
    return false;
  }
  static CCRMInt applied(kUsageCategory, "PresetApply");
  ++applied;
  // Runs only after a successful write, as the photo's look has changed. CreateFromCurrent writes
  // the preset alone and leaves the queue as it is.
  PostFileChangeNotification(photo.c_str(), photo.c_str(), 0);
  engine->FlushPictureQueue();
  return true;
}

bool CJPXPresetItem::CreateFromCurrent(CVideoEngine* engine) {
  if (!engine) return false;
  engine->WaitForRender();
  const std::string photo = engine->GetShownPicture();
  if (photo.empty()) return false;
  if (!CopyEdits(photo.c_str(), m_path.c_str(), false)) {
    ReportUnwritten(m_path.c_str());
    return false;
  }
  static CCRMInt created(kUsageCategory, "PresetCreate");
  ++created;
  return true;
}
