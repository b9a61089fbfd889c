#pragma once
// Turns a slideshow description (picture files with display times, each
// picture with a side file holding its size and caption) into one
// presentation made from a template, and writes it to the target.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct PackJob;

// CR LF pairs, a pair that ends the text not counted, plus one.
LONG CountDescriptionLines(const std::string& text);
// 0 with the name (at most 259 characters) and the display time, the read
// position moved behind the line's LF; E_FAIL at the end or at a line that
// breaks the rules; E_INVALIDARG without job or output.
HRESULT ReadDescriptionLine(PackJob* job, std::string* name, DWORD* time);

// The onConstruct script the generator writes for the pictures' times.
std::string SlideshowScript(LONG lineCount, const std::vector<DWORD>& times, int effect);
// The caption's rich text, the caption escaped.
std::string CaptionRichText(const std::string& caption);

// 0 on success, else an error code. The pictures and their side files are
// deleted only once the target is written; after a failure all stay.
// `step` (may be empty) runs once per picture.
HRESULT GenerateSlideshow(const std::function<void()>& step, PackJob* job, const std::string& target,
                          int templateNumber);
