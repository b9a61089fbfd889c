#include "libs/lentix/IGXR_Database.h"

#include <algorithm>

#include "libs/lentix/CLentixMultiClassifier.h"
#include "libs/lentix/GXR_Exception.h"
#include "libs/lentix/LentixGuard.h"
#include "libs/lentix/PhotoDescriptorSet.h"

namespace {

// The weights a photo search mode gives: 0 colour layout alone, 1 the
// other three descriptors fused by rank, 2 the edge histogram alone (id 2
// names no descriptor, so its setting changes nothing).
void SetModeWeights(CLentixMultiClassifier& photos, int mode) {
  for (const SFeatureWeight& w : std::vector<SFeatureWeight>(photos.weights())) {
    photos.setWeight(SFeatureWeight{w.featureId, 0.0f, w.name});
  }
  const auto set = [&](int32_t featureId, float weight) { photos.setWeight(SFeatureWeight{featureId, weight, {}}); };
  switch (mode) {
    case 0:
      set(kLayoutFeatureId, 1.0f);
      break;
    case 2:
      set(2, 0.5f);
      set(kEdgeHistFeatureId, 0.5f);
      break;
    default:
      set(kEdgeHistFeatureId, 1.0f);
      set(kScalColFeatureId, 1.0f);
      set(kColStructFeatureId, 1.0f);
  }
}

// Search parameter 0 is feature id 2, 1 the edge histogram.
int32_t SearchParamFeature(int which) {
  if (which != 0 && which != 1) {
    throw GXR_Exception("Wrong Search Parameter");
  }
  return which == 0 ? 2 : kEdgeHistFeatureId;
}

}  // namespace

IGXR_Database::IGXR_Database(int type, int param, IGXR_Container* sysData, int typeParam) : m_type(type) {
  if (type != 0 && type != 1) {
    throw GXR_Exception("database type not supported");
  }
  if (type == 1) {
    GXRGuarded("Unknown Error", [&] {
      m_photos = std::make_unique<CLentixMultiClassifier>(false, "PIV1", nullptr);
      m_versions = {"V10"};
      if (typeParam != -1 && typeParam != -2 && typeParam != -3) {
        throw GXR_Exception("wrong type parameter");
      }
      std::vector<SClassifierParams> set;
      if (typeParam != -3) {
        set.push_back(PhotoDescriptorParams("LAYOUT"));
      }
      if (typeParam != -2) {
        for (const char* name : {"EDGEHIST", "SCALCOL", "COLSTRUCT"}) {
          set.push_back(PhotoDescriptorParams(name));
        }
      }
      const CAudioSignMulti* system = sysData != nullptr ? &sysData->content() : nullptr;
      m_photos->initClassifiers(set, static_cast<uint32_t>(std::max(param, 0)), system);
      SetModeWeights(*m_photos, 0);
      return 0;
    });
    return;
  }
  GXRGuarded("Unknown Error", [&] {
    if (sysData != nullptr && sysData->hasContent() && sysData->content().signature()->objectCount() != 0) {
      CSignDataMulti& s = *sysData->content().signature();
      if (s.find("SYSDAT") == nullptr) {
        throw GXR_Exception("Wrong system data in database");
      }
      if (s.findMetaFrame("MASK") == nullptr) {
        throw GXR_Exception("Mask data error");
      }
    }
    const std::vector<SClassifierParams> configurations = CCfyMirvo::DefaultConfigurations();
    m_mirvo = std::make_unique<CCfyMirvo>(20, &configurations, 1, nullptr, 2);
    m_versions = {"V01a"};
    return 0;
  });
}

IGXR_Database::~IGXR_Database() = default;

void IGXR_Database::clearDatabase() {
  GXRGuarded("Error clearing database", [&] {
    if (m_mirvo) {
      m_mirvo->clearAll();
    }
    if (m_photos) {
      m_photos->clear();
    }
    return 0;
  });
}

unsigned IGXR_Database::getDatabaseSize() {
  if (m_photos) {
    return GXRGuarded("Unknown Error", [&] { return m_photos->getSize(); });
  }
  return m_mirvo ? static_cast<unsigned>(std::max(m_mirvo->getNumPersons(), 0)) : 0;
}

void IGXR_Database::addFeature(IGXR_Container& features, unsigned int featureId, int personId) {
  GXRGuarded("Unknown Error", [&] {
    if (!features.hasContent()) {
      throw GXR_Exception("false parameter");
    }
    if (m_photos) {
      m_photos->addSignature(features.content(), uint64_t{featureId}, personId, std::string());
      return 0;
    }
    m_mirvo->add(features.content(), featureId, 0, nullptr, personId, false);
    return 0;
  });
}

void IGXR_Database::train() {
  GXRGuarded("Unknown Error", [&] {
    if (!m_mirvo) {
      throw GXR_Exception("training for lentix not needed");
    }
    m_mirvo->train(false, 0, false);
    return 0;
  });
}

bool IGXR_Database::trained() {
  if (!m_mirvo) {
    throw GXR_Exception("training for lentix not needed");
  }
  return m_mirvo->isTrained();
}

void IGXR_Database::removeFeature(unsigned int featureId) {
  GXRGuarded("Unknown Error", [&] {
    if (m_photos) {
      m_photos->removeSignature(uint64_t{featureId});
      return 0;
    }
    // The number is a person: every face of that person goes.
    m_mirvo->removePerson(static_cast<int32_t>(featureId));
    return 0;
  });
}

const std::vector<S_FacePerson>& IGXR_Database::search(IGXR_Container& query, unsigned int maxResults, int mode) {
  GXRGuarded("Unknown Error", [&] {
    if (!query.hasContent()) {
      throw GXR_Exception("query conatiner not good");
    }
    m_results.clear();
    if (m_photos) {
      if (mode > 2) {
        mode = 1;
      }
      SetModeWeights(*m_photos, mode);
      const std::vector<SClassifierResult>* found = &m_photos->classifyFloat(query.content(), 0, -1);
      if (mode == 1) {
        found = &m_photos->rankFusion();
      }
      std::size_t taken = found->size();
      if (mode == 0) {
        taken = static_cast<std::size_t>(CLentixMultiClassifier::countConfident(*found));
      } else if (maxResults > 0 && maxResults < found->size()) {
        taken = maxResults;
      }
      for (std::size_t i = 0; i < taken; ++i) {
        const SClassifierResult& r = (*found)[i];
        m_results.push_back({static_cast<int32_t>(r.id), 0, r.distance, r.confidence});
      }
      return 0;
    }
    std::vector<SearchResultRecord> found = m_mirvo->serachDB(query.content(), 0);
    CCfyMirvo::bestPerPerson(found);
    const std::size_t taken = (maxResults == 0 || maxResults >= found.size()) ? found.size() : maxResults;
    for (std::size_t i = 0; i < taken; ++i) {
      m_results.push_back({static_cast<int32_t>(found[i].tuidLow), found[i].value, found[i].first, 0.0f});
    }
    return 0;
  });
  return m_results;
}

void IGXR_Database::setSearchParam(int which, float percent) {
  if (m_mirvo) {
    throw GXR_Exception("No Parameter for mirvo");
  }
  const int32_t featureId = SearchParamFeature(which);
  GXRGuarded("Unknown Error", [&] {
    m_photos->setWeight(SFeatureWeight{featureId, percent * 0.01f, {}});
    return 0;
  });
}

bool IGXR_Database::getSearchParam(int which, float& percent) {
  if (m_mirvo) {
    throw GXR_Exception("No Parameter for mirvo");
  }
  SFeatureWeight w{SearchParamFeature(which), 0.0f, {}};
  if (!m_photos->findWeight(w)) {
    return false;
  }
  percent = w.weight * 100.0f;
  return true;
}

void IGXR_Database::save(std::ostream& out) {
  GXRGuarded("Cant Save Database", [&] {
    if (m_photos) {
      m_photos->saveDatabase(out);
      return 0;
    }
    m_mirvo->saveDatabase(out);
    return 0;
  });
}

void IGXR_Database::load(std::istream& in) {
  GXRGuarded("Cant Load Database", [&] {
    const int loaded = m_photos ? m_photos->loadDatabase(in) : m_mirvo->loadDatabase(in);
    if (loaded != 0) {
      throw GXR_Exception("Cant Load Database");
    }
    return 0;
  });
}
