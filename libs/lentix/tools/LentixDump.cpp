// lentix-dump <container file>...
// Prints the frames of each stored container and the feature objects it
// holds: name, kind, element type, shape, time resolution and parameters.
// Exit status 1 when a file cannot be read or is not a container.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "libs/lentix/CContainerStream.h"
#include "libs/lentix/CFeatObjMap.h"
#include "libs/lentix/FeatureObjException.h"
#include "platform/files/CFile.h"
#include "platform/files/PathConversion.h"

namespace {

// Containers are small; a file beyond this is not one.
constexpr ULONGLONG kLargestContainer = 512ull << 20;

bool ReadContainerFile(const std::string& linuxPath, std::vector<unsigned char>& bytes) {
  CFile file;
  if (!file.Open(platform::ToDrivePath(linuxPath).c_str(), CFile::modeRead | CFile::shareDenyNone)) {
    return false;
  }
  const ULONGLONG length = file.GetLength();
  if (length > kLargestContainer) {
    return false;
  }
  bytes.resize(static_cast<std::size_t>(length));
  return file.Read(bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
}

void PrintFrames(const CContainerStream& stream) {
  std::cout << "version " << stream.versionRead() << ", " << stream.count() << " frame(s)"
            << (stream.wasSigned() ? ", signature not checked" : "") << "\n";
  for (std::size_t i = 0; i < stream.count(); ++i) {
    const SMetaFrame& frame = stream[i];
    std::cout << "  frame " << i << " \"" << frame.name() << "\": " << frame.dataLength() << " byte(s)";
    const std::size_t shown = std::min<std::size_t>(frame.dataLength(), 16);
    for (std::size_t k = 0; k < shown; ++k) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02x", frame.data()[k]);
      std::cout << hex;
    }
    std::cout << (shown < frame.dataLength() ? " ..." : "") << "\n";
  }
}

void PrintObjects(const CContainerStream& stream) {
  // Meta data alone is a container too, though no database stores one.
  if (stream.find("FeatObj", 7) < 0) {
    std::cout << "  no feature objects\n";
    return;
  }
  CFeatObjMap map;
  map.readFrames(stream, nullptr);
  for (const auto& [name, object] : map.objects()) {
    const SFeatureMatrixView view = object->getMatrixView();
    std::cout << "  object \"" << name << "\": kind " << object->getKind() << ", " << view.elementType << " "
              << view.rows << " x " << view.cols << ", " << object->getMsPerRow() << " ms per row\n";
    object->printParameters(std::cout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: lentix-dump <container file>..." << std::endl;
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::cout << argv[i] << ":\n";
    std::vector<unsigned char> bytes;
    if (!ReadContainerFile(argv[i], bytes)) {
      std::cerr << argv[i] << ": cannot be read" << std::endl;
      status = 1;
      continue;
    }
    CContainerStream stream;
    try {
      stream.ReadBuffer(bytes.data(), bytes.size(), nullptr);
      PrintFrames(stream);
      PrintObjects(stream);
    } catch (const std::string& message) {
      std::cerr << argv[i] << ": " << message << std::endl;
      status = 1;
    } catch (const std::exception& error) {
      std::cerr << argv[i] << ": " << error.what() << std::endl;
      status = 1;
    } catch (...) {
      std::cerr << argv[i] << ": damaged feature data" << std::endl;
      status = 1;
    }
  }
  return status;
}
