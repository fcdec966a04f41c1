// A font file mapped into memory once, read-only, for every size opened
// from it: FreeType then reads each glyph from memory instead of through a
// seek and a read of the file.  A file that cannot be mapped is opened by
// its path, as before.
#pragma once

#include <cstddef>
#include <string>

struct _TTF_Font;

namespace winapi::core {

class MappedFontFile {
 public:
  explicit MappedFontFile(std::string path);
  // Every font opened from it must be closed first.
  ~MappedFontFile();
  MappedFontFile(const MappedFontFile&) = delete;
  MappedFontFile& operator=(const MappedFontFile&) = delete;

  // The face `index` of the file at `pointSize`; null when it cannot be
  // opened (TTF_GetError says why).
  _TTF_Font* Open(int pointSize, long index) const;

 private:
  std::string path_;
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace winapi::core
