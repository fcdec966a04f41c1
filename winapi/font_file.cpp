/*
 * Maps a font file read-only into memory once and opens faces of any point size from that memory,
 * so each glyph is read from memory. When the file cannot be opened, is empty or too large, or the
 * mapping or memory source fails, the face is opened by its path instead. The destructor unmaps
 * the file.
 */
#include "winapi/font_file.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <utility>

namespace winapi::core {

MappedFontFile::MappedFontFile(std::string path) : path_(std::move(path)) {
  const int descriptor = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    return;
  }
  struct stat status {};
  // SDL reads memory of at most INT_MAX bytes.
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 && status.st_size <= INT_MAX) {
    const auto size = static_cast<std::size_t>(status.st_size);
    void* const data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (data != MAP_FAILED) {
      data_ = data;
      size_ = size;
    }
  }
  // The mapping stays valid after its descriptor is closed, so no descriptor is kept open.
  close(descriptor);
}

MappedFontFile::~MappedFontFile() {
  if (data_ != nullptr) {
    munmap(data_, size_);
  }
}

TTF_Font* MappedFontFile::Open(int pointSize, long index) const {
  if (data_ == nullptr) {
    return TTF_OpenFontIndex(path_.c_str(), pointSize, index);
  }
  // The cast cannot overflow: the constructor maps only files of at most INT_MAX bytes.
  SDL_RWops* const source = SDL_RWFromConstMem(data_, static_cast<int>(size_));
  if (source == nullptr) {
    return TTF_OpenFontIndex(path_.c_str(), pointSize, index);
  }
  // The font frees the source when it closes, or here when it fails.
  return TTF_OpenFontIndexRW(source, 1, pointSize, index);
}

}  // namespace winapi::core
