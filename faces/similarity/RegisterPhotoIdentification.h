#pragma once
// Lets the lists and the media scan have photos examined for the
// similar-photo search, for the program's lifetime.

void RegisterPhotoIdentification();
