#pragma once
// The templates of the face dialogs, registered once unless the program's
// resources bring their own.

#include "platform/base/WinTypes.h"

namespace face_templates {

constexpr UINT kRecognition = 1394;
constexpr UINT kManualFace = 1395;
constexpr UINT kSimilaritySearch = 1106;

void Ensure(UINT templateId);

}  // namespace face_templates
