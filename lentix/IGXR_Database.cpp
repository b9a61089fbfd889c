/*
 * Wraps a CCfyMirvo as a face database of type 0; type 1 is built without one. The methods tell
 * the two apart by whether m_mirvo is null: without it, adding, training, removing, searching,
 * saving and loading throw, while clearing does nothing and the size is 0. Faces go in through
 * addFeature, and search hands back a list kept in the object.
 */
#include "lentix/IGXR_Database.h"

#include <algorithm>

#include "lentix/GXR_Exception.h"
#include "lentix/LentixGuard.h"

namespace {

// The photo classifier that ranks type 1 databases is not part of this
// library yet; such a database can be made, cleared, saved and loaded (both
// answer "not supported") but holds nothing.
const char* const kNoPhotoClassifier = "photo classifier not available";

}  // namespace

// For type 0 the system data is only checked, not kept: null or empty data is accepted, but data
// with objects must hold both SYSDAT and a MASK frame. The type parameter matters for type 1
// alone.
IGXR_Database::IGXR_Database(int type, int /*param*/, IGXR_Container* sysData, int typeParam) : m_type(type) {
  if (type == 1) {
    if (typeParam != -1 && typeParam != -2 && typeParam != -3) {
      throw GXR_Exception("wrong type parameter");
    }
    m_versions = {"V10"};
    return;
  }
  if (type != 0) {
    throw GXR_Exception("database type not supported");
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
    m_mirvo = std::make_unique<CCfyMirvo>(20, 1, nullptr, 2);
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
    return 0;
  });
}

unsigned IGXR_Database::getDatabaseSize() {
  // The size counts persons, not faces. A negative count is raised to 0 before the cast, as -1
  // would otherwise turn into a huge unsigned number.
  return m_mirvo ? static_cast<unsigned>(std::max(m_mirvo->getNumPersons(), 0)) : 0;
}

void IGXR_Database::addFeature(IGXR_Container& features, unsigned int featureId, int personId) {
  GXRGuarded("Unknown Error", [&] {
    // Checked ahead of the classifier, so an empty container is reported as such for either type.
    if (!features.hasContent()) {
      throw GXR_Exception("false parameter");
    }
    if (!m_mirvo) {
      throw GXR_Exception(kNoPhotoClassifier);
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

// Type 1 throws here instead of answering false.
bool IGXR_Database::trained() {
  if (!m_mirvo) {
    throw GXR_Exception("training for lentix not needed");
  }
  return m_mirvo->isTrained();
}

void IGXR_Database::removeFeature(unsigned int featureId) {
  GXRGuarded("Unknown Error", [&] {
    if (!m_mirvo) {
      throw GXR_Exception(kNoPhotoClassifier);
    }
    // The number is a person: every face of that person goes.
    m_mirvo->removePerson(static_cast<int32_t>(featureId));
    return 0;
  });
}

// The returned reference is to m_results, which the next successful search overwrites; copy the
// list to keep it.
const std::vector<S_FacePerson>& IGXR_Database::search(IGXR_Container& query, unsigned int maxResults, int /*mode*/) {
  GXRGuarded("Unknown Error", [&] {
    if (!query.hasContent()) {
      throw GXR_Exception("query conatiner not good");
    }
    if (!m_mirvo) {
      throw GXR_Exception(kNoPhotoClassifier);
    }
    std::vector<SearchResultRecord> found = m_mirvo->serachDB(query.content(), 0);
    // Hits are reduced to one per person before the cut below, so maxResults limits persons and
    // not faces.
    CCfyMirvo::bestPerPerson(found);
    // 0 means no limit. With 12 persons found, a limit of 5 takes 5, while 0 or 20 takes all 12.
    const std::size_t taken = (maxResults == 0 || maxResults >= found.size()) ? found.size() : maxResults;
    // Cleared only after the search has succeeded, so a failed one leaves the earlier results in
    // place.
    m_results.clear();
    for (std::size_t i = 0; i < taken; ++i) {
      m_results.push_back({static_cast<int32_t>(found[i].tuidLow), found[i].value, found[i].first, 0.0f});
    }
    return 0;
  });
  return m_results;
}

void IGXR_Database::setSearchParam(int which, float /*percent*/) {
  if (m_mirvo) {
    throw GXR_Exception("No Parameter for mirvo");
  }
  if (which != 0 && which != 1) {
    throw GXR_Exception("Wrong Search Parameter");
  }
  throw GXR_Exception(kNoPhotoClassifier);
}

// For type 1 a valid number answers false and leaves the percent argument untouched; type 0 has no
// parameters and throws.
bool IGXR_Database::getSearchParam(int which, float& /*percent*/) {
  if (m_mirvo) {
    throw GXR_Exception("No Parameter for mirvo");
  }
  if (which != 0 && which != 1) {
    throw GXR_Exception("Wrong Search Parameter");
  }
  return false;
}

void IGXR_Database::save(std::ostream& out) {
  GXRGuarded("Cant Save Database", [&] {
    if (!m_mirvo) {
      throw GXR_Exception(kNoPhotoClassifier);
    }
    m_mirvo->saveDatabase(out);
    return 0;
  });
}

void IGXR_Database::load(std::istream& in) {
  GXRGuarded("Cant Load Database", [&] {
    if (!m_mirvo) {
      throw GXR_Exception(kNoPhotoClassifier);
    }
    // The classifier reports failure by a nonzero return, which is turned into an exception here
    // like the other failures.
    if (m_mirvo->loadDatabase(in) != 0) {
      throw GXR_Exception("Cant Load Database");
    }
    return 0;
  });
}
