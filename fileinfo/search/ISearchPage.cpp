/*
 * Keeps the registered page maker in one atomic pointer, so setting and getting need no lock.
 */
#include "fileinfo/search/ISearchPage.h"

#include <atomic>

namespace {

std::atomic<SearchPageMaker> g_similarPhotoPage{nullptr};

}  // namespace

SearchPageMaker GetSimilarPhotoSearchPageMaker() { return g_similarPhotoPage.load(); }
void SetSimilarPhotoSearchPageMaker(SearchPageMaker maker) { g_similarPhotoPage = maker; }
