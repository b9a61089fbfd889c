#pragma once
// What the similar-photo search compares of a photo (its identification
// data, kept in the folder's cache) is made by the face recognition, which
// stands above the lists and the media scan and registers itself at start.
// Without it pictures are listed and scanned as usual, only not examined.

class IPhotoIdentification {
 public:
  virtual ~IPhotoIdentification() = default;
  // Makes and caches the identification data of the picture at `path`
  // (program form) unless the cache already holds current ones. Any
  // thread; the caller waits while the picture is examined.
  virtual void ExaminePicture(const char* path) = 0;
};

// The registered examiner (not owned), or null. Registered before the first
// list or scan; read from any thread.
IPhotoIdentification* GetPhotoIdentification();
void SetPhotoIdentification(IPhotoIdentification* identification);
