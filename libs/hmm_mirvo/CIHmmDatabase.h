#pragma once
// The HMM face database behind the library's export: the recogniser of the
// person gallery, reached through the host's bitmaps and byte streams. No
// failure inside escapes an operation; each answers with a result code and
// lines in the library's log.

#include <memory>

#include "libs/hmm_mirvo/FaceRecognition.h"
#include "libs/hmm_mirvo/HmmObjects.h"
#include "libs/lentix/IHmmDatabase.h"

namespace hmm_mirvo {

// The largest gallery text a stream may hand in.
constexpr int kMaxGalleryBytes = 1 << 28;

class CIHmmDatabase : public HmmCounted<IHmmDatabase> {
 public:
  CIHmmDatabase();
  ~CIHmmDatabase() override;

  EGXRReturn ClearDatabase() override;
  EGXRReturn GetSupportedModelVersions(char* buf, int& len) override;
  int GetModelsNum() override;
  EGXRReturn AddModel(IHmmModel* model, int personId) override;
  EGXRReturn RemoveModel(int personId) override;
  EGXRReturn GetModel(IHmmModel*& out, int personId) override;
  EGXRReturn AppendFace(IGXRBitmap& face, IPointArray* points, int personId) override;
  bool NeedTraining() override;
  EGXRReturn Train() override;
  EGXRReturn Recognize(IGXRBitmap& face, IPointArray* points, int maxResults, IGXRT_IdsVec*& out) override;
  EGXRReturn Save(IGXR_CBStream& stream) override;
  EGXRReturn Load(IGXR_CBStream& stream) override;

  EGXRReturn SetConfig(int config);
  FaceRecognition* recogniser() { return m_recogniser.get(); }

 private:
  std::unique_ptr<FaceRecognition> m_recogniser;
};

}  // namespace hmm_mirvo
