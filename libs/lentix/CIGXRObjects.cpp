/*
 * Adapts the reference-counted IGXR interfaces to two kinds of engine, the library's own classes
 * and the HMM objects, chosen by the type given at construction. The manager builds a database or
 * an extractor, asks hasEngine() whether that worked and hands the object out holding one
 * reference. An extractor fills a container, which then goes to a database through AddFeature or
 * Search. For HMM the face bitmap and its points travel inside the container's signature, put
 * there by StoreHmmFace and taken out by ReadHmmFace. Engine calls mostly run inside Caught, which
 * turns exceptions into return values.
 */
#include "libs/lentix/CIGXRObjects.h"

#include <sstream>

#include "libs/lentix/GXRTextOut.h"
#include "libs/lentix/GXR_Exception.h"
#include "libs/lentix/HmmExports.h"
#include "libs/lentix/HmmFaceData.h"
#include "platform/kernel/DebugStream.h"

namespace {

// The cast gives null both for a null pointer and for another implementation of the interface, so
// callers need only one test.
IGXR_Container* contentOf(IGXRContainer* container) {
  auto* own = dynamic_cast<CIGXRContainer*>(container);
  return own == nullptr ? nullptr : own->content();
}

// The private copy of the system container that an engine reads while it
// is built; a container without feature objects cannot be copied.
bool CopySystem(IGXRContainer* sysData, IGXR_Container& copy) {
  // Having no system data counts as success: copy stays empty, and the engine is later given a
  // pointer to that empty container, not null.
  if (sysData == nullptr) {
    return true;
  }
  IGXRContainer* copied = nullptr;
  if (sysData->CopyTo(copied) != GXR_Ok) {
    return false;
  }
  // The content must be assigned before the Release, which drops the temporary container's only
  // reference and deletes it together with its content.
  copy = *contentOf(copied);
  copied->Release();
  return true;
}

// Reads the host's stream the one way the libraries do: its whole size in
// one call.
bool ReadWhole(IGXR_CBStream& stream, std::string& bytes) {
  const int size = stream.GetSize();
  // A negative size has to stop here, because the cast to size_t below would turn it into a huge
  // allocation.
  if (size < 0) {
    return false;
  }
  bytes.assign(static_cast<std::size_t>(size), '\0');
  int len = size;
  return stream.Read(reinterpret_cast<unsigned char*>(bytes.data()), len) == GXR_Ok;
}

// Runs one operation and answers a failure with `failed`, keeping its text
// when asked.
template <typename R, typename Step>
R Caught(R failed, std::string* lastError, Step step) {
  // R is deduced from the failure value, so GXR_Error, false and 0 give three result types from
  // one helper. On success lastError is left alone and may still hold the text of an earlier
  // failure. A null lastError drops the text.
  try {
    return step();
  } catch (const std::exception& e) {
    if (lastError != nullptr) {
      *lastError = e.what();
    }
  } catch (...) {
    if (lastError != nullptr) {
      *lastError = "unknown exception";
    }
  }
  return failed;
}

}  // namespace

const std::string& getDllVersion() {
  static const std::string version = "Lentix.dll 0.5 Aug  8 2007 ";
  return version;
}

// The content is created with the container and kept for its whole life, which is why the methods
// use m_content without a null test.
CIGXRContainer::CIGXRContainer() : m_content(std::make_unique<IGXR_Container>()) {}

EGXRReturn CIGXRContainer::Save(IGXR_CBStream& stream) {
  return Caught(GXR_Error, nullptr, [&] { return SaveContainer(*m_content, stream); });
}

EGXRReturn CIGXRContainer::Load(IGXR_CBStream& stream) {
  return Caught(GXR_Error, nullptr, [&] { return LoadContainer(*m_content, stream); });
}

EGXRReturn CIGXRContainer::GetFeatureVersion(char* buf, int& len) {
  return Caught(GXR_Error, nullptr, [&] { return GXRTextOut(m_content->getFeatureVersion(), buf, len); });
}

EGXRReturn CIGXRContainer::CopyTo(IGXRContainer*& target) {
  return Caught(GXR_Error, nullptr, [&] {
    // hasContent() has to come first, since the signature is reached through content(). On this
    // path target is not written.
    if (!m_content->hasContent() || m_content->content().signature()->objectCount() == 0) {
      return GXR_Error;
    }
    // The unique_ptr frees the new container if the assignment throws. The reference added before
    // release() belongs to the caller.
    auto copy = std::make_unique<CIGXRContainer>();
    *copy->m_content = *m_content;
    copy->AddRef();
    target = copy.release();
    return GXR_Ok;
  });
}

EGXRReturn CIGXRT_IdsVec::Get(int index, S_FacePerson& out) {
  // Valid indexes run from 0 to Count() - 1: with three results, index 3 is refused and out stays
  // as it was. The sign is tested before the cast to an unsigned type.
  if (index < 0 || index >= Count()) {
    return GXR_Error;
  }
  out = m_results[static_cast<std::size_t>(index)];
  return GXR_Ok;
}

// No exception leaves the constructor. A failure shows only as hasEngine() being false, so whoever
// creates a database must ask for that before using it.
CIGXRDatabase::CIGXRDatabase(IGXRManager::E_GXR_Type type, int param, IGXR_Container* sysData,
                             IGXRManager::E_GXR_Param typeParam)
    : m_type(type) {
  try {
    if (type == IGXRManager::GXR_T_HMM) {
      // For HMM the parameter picks the configuration, 1 for slow and accurate, 2 for fast, and
      // other values are refused. The other types hand it on to IGXR_Database unchecked.
      if (typeParam != 1 && typeParam != 2) {
        throw GXR_Exception("wrong type parameter");
      }
      const EHmmConfig config = typeParam == 1 ? EHC_SLOW_ACCURATE : EHC_FAST;
      IHmmDatabase* hmm = nullptr;
      const EGXRReturn made = GetHmmDatabase(hmm, config);
      CDebugStream() << (typeParam == 1 ? "HMM - Slow" : "HMM - Fast") << std::endl;
      if (made != GXR_Ok || hmm == nullptr) {
        throw GXR_Exception("not enough memory");
      }
      // Stored only after both checks above, so the destructor releases nothing but an engine that
      // was really obtained.
      m_hmm = hmm;
    } else {
      m_class = std::make_unique<IGXR_Database>(type, param, sysData, typeParam);
    }
  } catch (...) {
    m_class.reset();
  }
}

CIGXRDatabase::~CIGXRDatabase() {
  if (m_hmm != nullptr) {
    m_hmm->Release();
  }
}

EGXRReturn CIGXRDatabase::ClearDatabase() {
  return Caught(GXR_Error, nullptr, [&] {
    if (m_hmm != nullptr) {
      // Any HMM code other than GXR_Ok is folded into GXR_Error here, whereas Train passes the
      // engine's code through.
      return m_hmm->ClearDatabase() == GXR_Ok ? GXR_Ok : GXR_Error;
    }
    if (!m_class) {
      return GXR_Error;
    }
    m_class->clearDatabase();
    return GXR_Ok;
  });
}

// Each version is followed by a zero: "A" and "B" become A, zero, B, zero, and the final zero then
// reads as an empty string that ends the list. An HMM database gives an empty list.
EGXRReturn CIGXRDatabase::GetSupportedFeatureVersions(char* buf, int& len) {
  std::string joined;
  if (m_class) {
    for (const std::string& v : m_class->getSupportedFeatureVersions()) {
      joined += v;
      joined += '\0';
    }
  }
  // The text rule adds the list's final zero.
  return GXRTextOut(joined, buf, len);
}

// Gives the text of the last failure that was recorded. A later success does not clear it, so it
// means something only right after a failed call.
EGXRReturn CIGXRDatabase::GetLastError(char* buf, int& len) {
  return GXRTextOut(m_lastError, buf, len);
}

// Zero stands for an empty database, a missing engine and an exception alike.
int CIGXRDatabase::GetSize() {
  return Caught(0, nullptr, [&] {
    if (m_hmm != nullptr) {
      return m_hmm->GetModelsNum();
    }
    return m_class ? static_cast<int>(m_class->getDatabaseSize()) : 0;
  });
}

EGXRReturn CIGXRDatabase::AddFeature(IGXRContainer* features, unsigned int featureId, int personId) {
  // With no place for the text, the exceptions thrown below come out as a plain GXR_Error, and
  // GetLastError keeps its former answer.
  return Caught(GXR_Error, nullptr, [&] {
    if (!hasEngine()) {
      return GXR_Error;
    }
    IGXR_Container* content = contentOf(features);
    if (content == nullptr || !content->hasContent()) {
      throw GXR_Exception("false parameter");
    }
    // The library's own engine takes the whole container. The HMM engine takes only the face and
    // points stored in it, along with the person id.
    if (m_hmm == nullptr) {
      m_class->addFeature(*content, featureId, personId);
      return GXR_Ok;
    }
    IGXRBitmap* face = nullptr;
    IPointArray* points = nullptr;
    if (!ReadHmmFace(content->content().signature(), face, points)) {
      return GXR_Error;
    }
    const EGXRReturn added = m_hmm->AppendFace(*face, points, personId);
    // Both objects are released before the result is examined, so a refused face does not leak
    // them.
    face->Release();
    points->Release();
    if (added != GXR_Ok) {
      throw GXR_Exception("Error add to hmm database");
    }
    return GXR_Ok;
  });
}

EGXRReturn CIGXRDatabase::Train() {
  return Caught(GXR_Error, nullptr, [&] {
    if (m_hmm != nullptr) {
      return m_hmm->Train();
    }
    if (!m_class) {
      return GXR_Error;
    }
    m_class->train();
    return GXR_Ok;
  });
}

bool CIGXRDatabase::IsTrained() {
  // An HMM database counts as trained as soon as its engine exists; only the other engine is asked
  // for its state.
  return Caught(false, nullptr, [&] { return m_hmm != nullptr || (m_class && m_class->trained()); });
}

EGXRReturn CIGXRDatabase::RemoveFeature(unsigned int featureId) {
  return Caught(GXR_Error, nullptr, [&] {
    if (m_hmm != nullptr) {
      m_hmm->RemoveModel(static_cast<int>(featureId));
      return GXR_Ok;
    }
    if (!m_class) {
      return GXR_Error;
    }
    m_class->removeFeature(featureId);
    return GXR_Ok;
  });
}

EGXRReturn CIGXRDatabase::Search(IGXRContainer* query, unsigned int maxResults, int mode, IGXRT_IdsVec*& out) {
  // Tested outside Caught, with the text set by hand, since nothing is thrown on this path.
  // Inside, exception texts go to m_lastError.
  if (!hasEngine()) {
    m_lastError = "database not good";
    return GXR_Error;
  }
  return Caught(GXR_Error, &m_lastError, [&] {
    IGXR_Container* content = contentOf(query);
    if (content == nullptr || !content->hasContent()) {
      throw GXR_Exception("query conatiner not good");
    }
    if (m_hmm != nullptr) {
      IGXRBitmap* face = nullptr;
      IPointArray* points = nullptr;
      if (!ReadHmmFace(content->content().signature(), face, points)) {
        m_lastError = "error store hmm data in container";
        return GXR_Error;
      }
      // Recognize fills out itself, while the branch for the other engine wraps its results in a
      // new list. Either way the engine's bitmap and points are released before the result is
      // judged.
      const EGXRReturn found = m_hmm->Recognize(*face, points, static_cast<int>(maxResults), out);
      face->Release();
      points->Release();
      if (found != GXR_Ok) {
        m_lastError = "hmm search error";
      }
      return found;
    }
    // out is assigned last, so an exception from the search leaves the caller's pointer untouched.
    auto results = std::make_unique<CIGXRT_IdsVec>(m_class->search(*content, maxResults, mode));
    results->AddRef();
    out = results.release();
    return GXR_Ok;
  });
}

EGXRReturn CIGXRDatabase::SetSearchParam(E_GXR_SearchParams which, float percent) {
  return Caught(GXR_Error, nullptr, [&] {
    // The HMM engine takes no search parameters: the call succeeds and both arguments are ignored.
    if (m_hmm != nullptr) {
      return GXR_Ok;
    }
    if (!m_class) {
      return GXR_Error;
    }
    m_class->setSearchParam(which, percent);
    return GXR_Ok;
  });
}

bool CIGXRDatabase::GetSearchParam(E_GXR_SearchParams which, float& percent) {
  return Caught(false, nullptr, [&] {
    // With an HMM engine the answer is true and percent keeps whatever value the caller put in it.
    if (m_hmm != nullptr) {
      return true;
    }
    return m_class && m_class->getSearchParam(which, percent);
  });
}

EGXRReturn CIGXRDatabase::Save(IGXR_CBStream& stream) {
  return Caught(GXR_Error, &m_lastError, [&] {
    // The type decides before the engine is looked at, so a photo database answers
    // GXR_NotSupported even though it has an engine.
    if (m_type == IGXRManager::GXR_T_PHOTO) {
      return GXR_NotSupported;
    }
    if (m_type == IGXRManager::GXR_T_HMM) {
      if (m_hmm == nullptr) {
        throw GXR_Exception("type not supported");
      }
      return m_hmm->Save(stream);
    }
    if (!m_class) {
      throw GXR_Exception("type not supported");
    }
    std::vector<unsigned char> bytes;
    // Photo and HMM have been dealt with above, so of the types CreateDatabase admits only the
    // eigenface one gets here. DumpDatabase is open to other types too and tests eigenfaces() for
    // null.
    m_class->eigenfaces()->saveToBuffer(bytes);
    return stream.Write(bytes.data(), static_cast<int>(bytes.size()));
  });
}

EGXRReturn CIGXRDatabase::Load(IGXR_CBStream& stream) {
  return Caught(GXR_Error, &m_lastError, [&] {
    // The HMM engine reads the stream itself, so this must come before ReadWhole, which would use
    // the stream up. The other types are read in full before their type is judged.
    if (m_type == IGXRManager::GXR_T_HMM && m_hmm != nullptr) {
      return m_hmm->Load(stream);
    }
    std::string bytes;
    if (!ReadWhole(stream, bytes)) {
      return GXR_Error;
    }
    if (m_type == IGXRManager::GXR_T_PHOTO) {
      return GXR_NotSupported;
    }
    if (m_type != IGXRManager::GXR_T_EIGENFACE || !m_class) {
      throw GXR_Exception("type not supported");
    }
    std::istringstream in(bytes);
    // A stream of an unknown version loads nothing: that is a failure, not
    // an empty database.
    if (m_class->eigenfaces()->loadDatabase(in) != 0) {
      throw GXR_Exception("Cant Load Database");
    }
    return GXR_Ok;
  });
}

void CIGXRDatabase::DumpDatabase(std::ostream& out, std::vector<IppImage>& images, std::vector<int32_t>& personIds,
                                 int flag) {
  // The lambda returns 0 only because Caught needs a value to pass on. A failure is swallowed, and
  // whatever was already added to the outputs remains.
  Caught(0, nullptr, [&] {
    if (m_class && m_class->eigenfaces() != nullptr) {
      m_class->eigenfaces()->dumpDatabase(out, images, personIds, flag != 0);
    }
    return 0;
  });
}

// Follows the database constructor: failures are caught and show as hasEngine() being false. Types
// other than HMM are left for IGXR_Xtr to accept or refuse.
CIGXRXtr::CIGXRXtr(IGXRManager::E_GXR_Type type, IGXR_Container* sysData, IGXRManager::E_GXR_Param typeParam) {
  try {
    if (type == IGXRManager::GXR_T_HMM) {
      if (typeParam != 1 && typeParam != 2) {
        throw GXR_Exception("wrong type parameter");
      }
      IFaceAnalyzer* analyzer = nullptr;
      if (GetFaceAnalyzer(analyzer, typeParam == 1 ? EHC_SLOW_ACCURATE : EHC_FAST) != GXR_Ok || analyzer == nullptr) {
        throw GXR_Exception("not enough memory");
      }
      m_analyzer = analyzer;
    } else {
      m_class = std::make_unique<IGXR_Xtr>(type, sysData);
    }
  } catch (...) {
    m_class.reset();
  }
}

CIGXRXtr::~CIGXRXtr() {
  if (m_analyzer != nullptr) {
    m_analyzer->Release();
  }
}

// The shared path of both extraction calls. Exactly one of the two callbacks can run: byClass gets
// the raw pixels, byAnalyzer works on the image its lambda captured. out is written only when a
// filled container is handed over.
template <typename Class, typename Analyze>
EGXRReturn CIGXRXtr::extract(IGXRContainer*& out, IGXRBitmap& image, Class byClass, Analyze byAnalyzer) {
  if (!hasEngine()) {
    return GXR_Error;
  }
  // The new container holds one reference from the start. It becomes the caller's on success, and
  // each failure path gives it up through Release, which deletes the container.
  auto* made = new CIGXRContainer();
  made->AddRef();
  try {
    unsigned char* bits = nullptr;
    int height = 0;
    int width = 0;
    int stride = 0;
    // GetData reports height before width, while byClass takes width first. The call is made for
    // the HMM engine too, so an image without readable data is refused in both cases.
    if (image.GetData(bits, height, width, stride) != GXR_Ok) {
      made->Release();
      return GXR_Error;
    }
    if (m_class) {
      *made->content() = byClass(bits, width, height, stride);
      out = made;
      return GXR_Ok;
    }
    IGXRBitmap* face = nullptr;
    IPointArray* points = nullptr;
    const EGXRReturn analysed = byAnalyzer(face, points);
    // GXR_NoFaceFound does not end the call, because the analyzer may still have delivered a
    // bitmap. If so, it is stored and the caller receives both a container and that code; if not,
    // the result is GXR_Error.
    if (analysed != GXR_Ok && analysed != GXR_NoFaceFound) {
      CDebugStream() << "no success analyzer" << std::endl;
      made->Release();
      return analysed;
    }
    // The null test guards the dereference of face. Both objects are then released whether or not
    // storing worked.
    const bool stored = face != nullptr && StoreHmmFace(made->content()->content().signature(), *face, points);
    if (face != nullptr) {
      face->Release();
    }
    if (points != nullptr) {
      points->Release();
    }
    if (!stored) {
      made->Release();
      return GXR_Error;
    }
    out = made;
    return analysed;
  } catch (const std::exception& e) {
    CDebugStream() << e.what() << std::endl;
  } catch (...) {
  }
  // Reached only from the two handlers above; the other paths have returned and settled the
  // reference themselves.
  made->Release();
  return GXR_Error;
}

EGXRReturn CIGXRXtr::ExtractByPosition(IGXRContainer*& out, IGXRBitmap& image, CExifInfoBase* exif,
                                       const S_Position& position) {
  // exif reaches only the library's own extractor. The explicit reference return type lets extract
  // copy the features once, straight from the extractor's container.
  return extract(
      out, image,
      [&](unsigned char* bits, int w, int h, int stride) -> IGXR_Container& {
        return m_class->extractFeaturePos(bits, w, h, stride, exif, position);
      },
      [&](IGXRBitmap*& face, IPointArray*& points) {
        return m_analyzer->ProcessPosition(image, position, face, points);
      });
}

EGXRReturn CIGXRXtr::ExtractByPoints(IGXRContainer*& out, IGXRBitmap& image, CExifInfoBase* exif,
                                     const S_FacePoints& points) {
  return extract(
      out, image,
      [&](unsigned char* bits, int w, int h, int stride) -> IGXR_Container& {
        return m_class->extractFeaturePnt(bits, w, h, stride, exif, points);
      },
      [&](IGXRBitmap*& face, IPointArray*& facePoints) {
        return m_analyzer->ProcessPoints(image, points, face, facePoints);
      });
}

CIGXRManager::CIGXRManager() {
  int len = 0;
  // The first call passes no buffer and only asks for the length. A length of zero or less, or of
  // 65536 and more, leaves the HMM version empty.
  GetHmmDllVersion(nullptr, len);
  if (len > 0 && len < (1 << 16)) {
    // The HMM library's text comes without its terminating zero.
    std::vector<char> text(static_cast<std::size_t>(len) + 10, '\0');
    // The call is told the enlarged size: a reported length of 20 gives a zeroed buffer of 30. The
    // assignment below stops at the first zero, which the spare bytes provide.
    len = static_cast<int>(text.size());
    if (GetHmmDllVersion(text.data(), len) == GXR_Ok) {
      m_hmmVersion.assign(text.data());
    }
  }
}

EGXRReturn CIGXRManager::GetVersion(char* buf, int& len) {
  return GXRTextOut(getDllVersion() + "\n" + m_hmmVersion, buf, len);
}

EGXRReturn CIGXRManager::CreateDatabase(E_GXR_Type type, IGXRDatabase*& out, int param, IGXRContainer* sysData,
                                        E_GXR_Param typeParam) {
  return Caught(GXR_Error, nullptr, [&] {
    // The type is checked before the system data is copied, so an unsupported type answers
    // GXR_NotSupported whatever sysData holds.
    if (type != GXR_T_EIGENFACE && type != GXR_T_PHOTO && type != GXR_T_HMM) {
      return GXR_NotSupported;
    }
    IGXR_Container copy;
    if (!CopySystem(sysData, copy)) {
      return GXR_Error;
    }
    // The copy lives only until this function returns, so the engine must take what it needs while
    // it is constructed.
    auto* database = new CIGXRDatabase(type, param, &copy, typeParam);
    database->AddRef();
    if (!database->hasEngine()) {
      // Drops the only reference and so deletes the database; out has not been written.
      database->Release();
      return GXR_Error;
    }
    out = database;
    return GXR_Ok;
  });
}

EGXRReturn CIGXRManager::CreateExtractor(E_GXR_Type type, IGXRXtr*& out, IGXRContainer* sysData,
                                         E_GXR_Param typeParam) {
  return Caught(GXR_Error, nullptr, [&] {
    // There is no list of types here as in CreateDatabase: a type that gets no engine ends in
    // GXR_Error, not GXR_NotSupported.
    IGXR_Container copy;
    if (!CopySystem(sysData, copy)) {
      return GXR_Error;
    }
    auto* extractor = new CIGXRXtr(type, &copy, typeParam);
    extractor->AddRef();
    if (!extractor->hasEngine()) {
      extractor->Release();
      return GXR_Error;
    }
    out = extractor;
    return GXR_Ok;
  });
}

EGXRReturn CIGXRManager::CreateContainer(IGXRContainer*& out) {
  return Caught(GXR_Error, nullptr, [&] {
    auto* container = new CIGXRContainer();
    container->AddRef();
    out = container;
    return GXR_Ok;
  });
}

// The library's entry point, from which a host gets its first object. Caught keeps exceptions from
// crossing the C interface, and the caller must Release the manager.
extern "C" EGXRReturn GetMirvoManager(IGXRManager*& out) {
  return Caught(GXR_Error, nullptr, [&] {
    auto* manager = new CIGXRManager();
    manager->AddRef();
    out = manager;
    return GXR_Ok;
  });
}
