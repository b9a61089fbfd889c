#pragma once
// The packager's message texts by their numbers.

#include "platform/base/WinTypes.h"

constexpr UINT kErrorCaption = 20000;
constexpr UINT kQuestionCaption = 20001;
constexpr UINT kImportantCaption = 20002;
constexpr UINT kStubMissingText = 20031;
constexpr UINT kCreatedText = 20100;
constexpr UINT kGeneralErrorText = 20103;
constexpr UINT kUsageText = 20200;
constexpr UINT kSyntaxErrorText = 20201;
constexpr UINT kBadFileNameText = 20202;
constexpr UINT kNoModeText = 20203;
constexpr UINT kOverwriteReadOnlyText = 20261;

// The text of the number; an empty text for one that is not known.
const char* PackString(UINT id);
