// What the benchmarks of the forms share: a throw-away settings folder
// with the shipped resources, the shipped strings and art loaded, the
// message pump and a paint pass of the headless main window, and the
// clock they are timed by.  Each program defines TAVLIN_SOURCE_RESOURCES,
// the source tree's resources folder.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/Paths.h"
#include "app/ResourceManager.h"
#include "notus/platform/ownerdrawWin32/app.h"
#include "notus/platform/ownerdrawWin32/virtual_window_impl.h"
#include "winapi/windows.h"

namespace bench_forms {

using clock_type = std::chrono::steady_clock;

inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) notus::impl::details::app::pump_message();
}

inline void Paint(HWND main) { SendMessageW(main, notus::impl::message_paint_now, 0, 0); }

inline double Milliseconds(clock_type::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A settings folder of its own, removed with everything in it at the end,
// and the source tree's resources.
class Folders {
 public:
  Folders() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavlin-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    m_root = pattern;
    setenv("TAVLIN_SETTINGS_DIR", m_root.c_str(), 1);
    setenv("TAVLIN_RESOURCES_DIR", TAVLIN_SOURCE_RESOURCES, 1);
    ClearPathCache();
  }
  Folders(const Folders&) = delete;
  Folders& operator=(const Folders&) = delete;
  ~Folders() {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }
  const std::filesystem::path& root() const { return m_root; }

 private:
  std::filesystem::path m_root;
};

// The English strings and layouts for 480x640 and the art, as start-up
// loads them; false, said on stderr, when the resources cannot be read.
inline bool LoadShippedResources() {
  if (!LoadResourceStrings(CachedResourcesFileName(), ResourcesFileName(), L"en", 480, 640)) {
    std::fprintf(stderr, "cannot read the resources\n");
    return false;
  }
  notus::impl::details::app::load_glyph_document(JoinPath(GetResourcesDirectory(), L"glyphs.dat"));
  return true;
}

}  // namespace bench_forms
