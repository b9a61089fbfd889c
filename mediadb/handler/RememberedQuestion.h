#pragma once
// A question whose answer the user may have told the program to remember:
// a remembered answer is returned without asking.

#include "platform/base/WinTypes.h"

int AskRememberedQuestion(const char* text, UINT style, UINT messageId);
