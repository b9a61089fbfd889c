#pragma once
// Face and photo identification data of one photo, as the caches store it:
// the identification library's feature container behind this interface, so
// that the caches need not know the library.

class CCBMemoryStream;

class IRvLentixData {
 public:
  // 1 when the data was written into `stream`.
  virtual int SaveToStream(CCBMemoryStream& stream) = 0;
  // False when the stream holds no data this side can read.
  virtual bool LoadFromStream(CCBMemoryStream& stream) = 0;
  // Whether the loaded data was made by the feature extractor in use now;
  // older data must be extracted again.
  virtual bool IsCurrentFeatureVersion() const = 0;
  virtual void Release() = 0;

 protected:
  ~IRvLentixData() = default;
};
