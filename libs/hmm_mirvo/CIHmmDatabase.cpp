#include "libs/hmm_mirvo/CIHmmDatabase.h"

#include <charconv>
#include <exception>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "libs/hmm_mirvo/BitmapImage.h"
#include "libs/hmm_mirvo/HmmLog.h"
#include "libs/lentix/GXRTextOut.h"

namespace hmm_mirvo {

namespace {

// Calls of AppendFace in this process, for the log.
int g_appendCalls = 0;

int32_t PersonIdOf(const std::string& id) {
  int32_t value = 0;
  std::from_chars(id.data(), id.data() + id.size(), value);
  return value;
}

// Runs one operation; a failure inside becomes `failed` after an error line.
template <typename F>
auto Guarded(const char* what, decltype(std::declval<F>()()) failed, F&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    logError(std::string(what) + " failed: " + e.what());
  } catch (...) {
    logError(std::string(what) + " failed.");
  }
  return failed;
}

}  // namespace

CIHmmModel::CIHmmModel() { logProgress("CIHmmModel::CIHmmModel"); }
CIHmmModel::~CIHmmModel() { logProgress("CIHmmModel::~CIHmmModel"); }

EGXRReturn CIHmmModel::Save(IGXR_CBStream&) {
  logProgress("CIHmmDatabase::Save( IGXR_CBStream& Stream) IGNORED.");
  return GXR_Error;
}

EGXRReturn CIHmmModel::GetModelVersion(int32_t) {
  logProgress("CIHmmDatabase::GetModelVersion IGNORED.");
  return GXR_Error;
}

EGXRReturn CIHmmModel::GetModelVersion(int32_t, int32_t) {
  logProgress("CIHmmDatabase::GetModelVersion IGNORED.");
  return GXR_Error;
}

EGXRReturn CIHmmModel::DupModel(IHmmModel*& out) {
  out = new (std::nothrow) CIHmmModel();
  logProgress("CIHmmDatabase::DupModel IGNORED.");
  return GXR_Error;
}

CIHmmDatabase::CIHmmDatabase() {
  logProgress("CIHmmDatabase::CIHmmDatabase()");
  m_recogniser = std::make_unique<FaceRecognition>();
}

CIHmmDatabase::~CIHmmDatabase() { logProgress("CIHmmDatabase::~CIHmmDatabase() "); }

EGXRReturn CIHmmDatabase::SetConfig(int config) {
  if (!m_recogniser) {
    logError("CIHmmDatabase::SetConfig" + std::to_string(config) + " no hmm-database present.");
    return GXR_Error;
  }
  if (config == EHC_SLOW_ACCURATE) {
    logProgress("CIHmmDatabase::SetConfig EHC_SLOW_ACCURATE");
    m_recogniser->setConfig(EHC_SLOW_ACCURATE);
  } else if (config == EHC_FAST) {
    logProgress("CIHmmDatabase::SetConfig EHC_FAST");
    m_recogniser->setConfig(EHC_FAST);
  }
  return GXR_Ok;
}

EGXRReturn CIHmmDatabase::ClearDatabase() {
  logProgress("CIHmmDatabase::ClearDatabase : models cleared.");
  m_recogniser->clear();
  return GXR_Ok;
}

EGXRReturn CIHmmDatabase::GetSupportedModelVersions(char* buf, int& len) {
  const EGXRReturn r = GXRTextOut(versionText(), buf, len);
  if (r == GXR_Ok) {
    logProgress("CIHmmDatabase::GetSupportedModelVersions  '" + versionText() + "'");
    logProgress("CIHmmDatabase::GetSupportedModelVersions : IGNORED.  ");
  }
  return r;
}

int CIHmmDatabase::GetModelsNum() {
  const int count = m_recogniser->modelCount();
  logProgress("CIHmmDatabase::GetModelsNum  return " + std::to_string(count));
  return count;
}

EGXRReturn CIHmmDatabase::AddModel(IHmmModel*, int personId) {
  logProgress("CIHmmDatabase::AddModel with personID = " + std::to_string(personId) + " IGNORED.");
  return GXR_Error;
}

EGXRReturn CIHmmDatabase::RemoveModel(int personId) {
  logProgress("CIHmmDatabase::RemoveModel with personID = " + std::to_string(personId) + " IGNORED.");
  return GXR_Error;
}

EGXRReturn CIHmmDatabase::GetModel(IHmmModel*& out, int personId) {
  logProgress("CIHmmDatabase::GetModel from personID " + std::to_string(personId));
  auto* model = new (std::nothrow) CIHmmModel();
  if (!model) return GXR_Error;
  out = model;
  return GXR_Ok;
}

EGXRReturn CIHmmDatabase::AppendFace(IGXRBitmap& face, IPointArray*, int personId) {
  logProgress("CIHmmDatabase::AppendFace " + std::to_string(g_appendCalls++) + " call. id " +
              std::to_string(personId));
  return Guarded("CIHmmDatabase::AppendFace", GXR_Error, [&] {
    // A face the bitmap cannot give is not learnt.
    auto image = importBitmap(face, true);
    if (!image) return GXR_Error;
    return m_recogniser->addFace(image.get(), std::to_string(personId)) ? GXR_Ok : GXR_Error;
  });
}

bool CIHmmDatabase::NeedTraining() {
  logProgress("CIHmmDatabase::NeedTraining");
  return m_recogniser->trainer().trainingPending();
}

EGXRReturn CIHmmDatabase::Train() {
  logProgress("CIHmmDatabase::Train");
  Guarded("CIHmmDatabase::Train", false, [&] { return m_recogniser->train(); });
  return GXR_Ok;
}

EGXRReturn CIHmmDatabase::Recognize(IGXRBitmap& face, IPointArray*, int, IGXRT_IdsVec*& out) {
  return Guarded("CIHmmDatabase::Recognize", GXR_Error, [&] {
    auto image = importBitmap(face, true);
    if (!image) return GXR_Error;
    const RecognitionResult result = m_recogniser->recognize(image.get());
    std::vector<S_FacePerson> persons;
    persons.reserve(result.records.size());
    for (const ResultRecord& record : result.records) {
      const int32_t id = PersonIdOf(record.id);
      persons.push_back(S_FacePerson{id, id, record.score, result.confidence});
    }
    out = new CResultIdsVec(std::move(persons));
    return GXR_Ok;
  });
}

EGXRReturn CIHmmDatabase::Save(IGXR_CBStream& stream) {
  logProgress("CIHmmDatabase::Save " + std::to_string(m_recogniser->modelCount()) + " models to save. ");
  std::ostringstream text;
  if (!Guarded("CIHmmDatabase::Save", false, [&] { return m_recogniser->save(text); })) return GXR_Error;
  const std::string bytes = text.str();
  if (bytes.size() > static_cast<std::size_t>(kMaxGalleryBytes)) {
    logError("CIHmmDatabase::Save gallery text too large.");
    return GXR_Error;
  }
  logProgress("CIHmmDatabase::Save " + std::to_string(bytes.size()) + " bytes to store.");
  const EGXRReturn r = stream.Write(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  if (r == GXR_Ok) {
    logProgress("CIHmmDatabase::Save Write to IGXR_CBStream sucessfull.");
  } else {
    const std::string line = "CIHmmDatabase::Save Write was not sucessful. return value: " + std::to_string(r);
    logError(line);
    logProgress(line);
    if (r == GXR_MoreData) logError("CIHmmDatabase::Save ok == GXR_MoreData");
  }
  return r;
}

EGXRReturn CIHmmDatabase::Load(IGXR_CBStream& stream) {
  logProgress("CIHmmDatabase::Load: ");
  const int size = stream.GetSize();
  logProgress("CIHmmDatabase::Load: IGXR_CBStream.GetSize() = " + std::to_string(size));
  if (size <= 0 || size > kMaxGalleryBytes) {
    logError("CIHmmDatabase::Load ERROR: Stream.GetSize returns " + std::to_string(size) + ".");
    return GXR_Error;
  }
  std::vector<unsigned char> buffer;
  try {
    buffer.assign(static_cast<std::size_t>(size) + 1, 0);
  } catch (const std::bad_alloc&) {
    logError("CIHmmDatabase::Load ERROR: no memory for the stream.");
    return GXR_Error;
  }
  int len = size;
  const EGXRReturn r = stream.Read(buffer.data(), len);
  if (r == GXR_Ok) {
    // The stream may report fewer bytes than it was asked for.
    const std::size_t got = static_cast<std::size_t>(std::clamp(len, 0, size));
    std::istringstream text(std::string(reinterpret_cast<const char*>(buffer.data()), got));
    const bool loaded = Guarded("CIHmmDatabase::Load", false, [&] { return m_recogniser->load(text); });
    if (!loaded) return GXR_DataError;
  } else {
    logError("CIHmmDatabase::Load ERROR: Stream.Read returns " + std::to_string(r) + " ???");
    if (r == GXR_MoreData) logError("CIHmmDatabase::Load Stream.Read returns <GXR_MoreData> Unhandled yet.");
  }
  logProgress("CIHmmDatabase::Load " + std::to_string(m_recogniser->modelCount()) + " number of models ready. ");
  return r;
}

}  // namespace hmm_mirvo
