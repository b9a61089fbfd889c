#pragma once
// A camera photo's local copy made to show it: the photo's name on the
// camera and the temporary file, which goes with the link.

class CLBPreviewCacheLink {
 public:
  static constexpr int kPathSize = 260;

  // Both texts are cut to fit.
  CLBPreviewCacheLink(const char* originalPath, const char* tempPath);
  virtual ~CLBPreviewCacheLink();
  CLBPreviewCacheLink(const CLBPreviewCacheLink&) = delete;
  CLBPreviewCacheLink& operator=(const CLBPreviewCacheLink&) = delete;

  const char* GetOriginalPath() const { return originalPath; }
  const char* GetTempPath() const { return tempPath; }

 private:
  char originalPath[kPathSize] = {};
  char tempPath[kPathSize] = {};
};
