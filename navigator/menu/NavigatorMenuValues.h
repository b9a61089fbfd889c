#pragma once
// The skin values of the navigator's topic panel (Surface.ini section
// "Navigator") as the panel takes them: the five motion values, read only
// when the skin asks for it with "ReadMenuValues", and the gap between
// topics, whose text is cut at its first non-digit.

#include "platform/base/CString.h"

class CRV_AssistantOptions;
class CRegBoolListenable;

// True when "ReadMenuValues" holds something other than nothing or "0".
bool SkinAsksForMenuValues(const CString& readMenuValues);
// The leading decimal digits of `text` as a number; 0 without digits.
int LeadingNumber(const CString& text);
// Writes the skin's motion values into the panel's record when the skin
// asks for them; otherwise the record keeps its own.
void ReadMenuValues(CRV_AssistantOptions& record);
// Writes one skin motion value (its panel index) into the record, in the
// unit the panel applies it in.
void SetMenuValue(CRV_AssistantOptions& record, int index, double skinValue);

// "Navigator"/"NoAnimation": the menus listen to it and lay out at once
// while it is set.
CRegBoolListenable& NavigatorNoAnimationSetting();
