/*
 * Files frames under their keys and deletes them with the header.
 */
#include "thumbs/tags/ID3V2Header.h"

#include "thumbs/tags/ID3V2Frame.h"

ID3V2Header::~ID3V2Header() {
  for (auto& [key, frame] : frames) delete frame;
}

void ID3V2Header::Add(ID3V2Frame* frame) { frames.emplace(frame->GetKey(), frame); }
