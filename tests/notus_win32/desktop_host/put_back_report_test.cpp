// The notice of files put back from their copies that both programs
// install: collected while no language is loaded, then told once, in one
// box, in the loaded language, naming each file and where its bytes were
// kept, or, for a file gone on from over its copy, where the copy's were.

#include "desktop_fixture.h"

#include "app/ResourceManager.h"
#include "base/KeptFile.h"
#include "base/utf.h"
#include "platform/host/put_back_report.h"
#include "winapi/default_font.h"
#include "winapi/message_box.h"
#include "winapi/modal_window.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace desktop_test {
namespace {

class PutBackReport : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    ResourceManager::Clear();
    installed.Install(&SetKeptFilePutBackReporter);
    std::string pattern = (std::filesystem::temp_directory_path() / "tavlin-put-back-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    winapi::core::SetWantedLineHeight(winapi::core::kDefaultLineHeight);
    ResourceManager::Clear();
    winapi::SetMessageBoxTexts({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    DesktopTest::TearDown();
  }
  void LoadLanguage(const wchar_t* language) {
    ASSERT_TRUE(LoadResourceStrings((folder / "cached_resources.dat").wstring(),
                                    TAVLIN_SOURCE_RESOURCES L"/resources.dat", language, 480, 640));
  }

  std::filesystem::path folder;
};

TEST_F(PutBackReport, ToldOnceInTheLoadedLanguageNamingEachFileAndWhereItsBytesWent) {
  struct Case {
    const wchar_t* language;
    std::wstring text;
  };
  const Case cases[] = {
      {L"de",
       L"/s/users.txt war ver\u00e4ndert und wurde aus seiner Kopie wiederhergestellt. Sein bisheriger Inhalt liegt "
       L"in /s/users.txt.damaged.\n\n/s/UserData0.txt fehlte und wurde aus seiner Kopie wiederhergestellt.\n\n"
       L"/s/UserSettings0.xml und seine Kopie enthielten verschiedene gespeicherte Fassungen. Das Spiel macht mit der "
       L"Datei weiter, der neueren; was die Kopie enthielt, liegt in /s/UserSettings0.xml.backup.unrestored."},
      {L"en",
       L"/s/users.txt was found changed and has been put back from its copy. What it held is kept in "
       L"/s/users.txt.damaged.\n\n/s/UserData0.txt was missing and has been put back from its copy.\n\n"
       L"/s/UserSettings0.xml and its copy held different saves. The game goes on from the file, the newer one; what "
       L"the copy held is kept in /s/UserSettings0.xml.backup.unrestored."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResourceManager::Clear();
    const std::size_t before = winapi::headless::MessageBoxes().size();
    host::InstallPutBackReporter();
    // Start-up reads the files before the language is loaded; one read on
    // another thread, and one told twice.
    ReportKeptFilePutBack({"/s/users.txt", "/s/users.txt.damaged"});
    std::thread([] { ReportKeptFilePutBack({"/s/UserData0.txt", ""}); }).join();
    ReportKeptFilePutBack({"/s/users.txt", "/s/users.txt.damaged"});
    ReportKeptFilePutBack(
        {"/s/UserSettings0.xml", "/s/UserSettings0.xml.backup.unrestored", KeptFilePutBack::From::file});
    host::ShowPutBackNotices();
    EXPECT_EQ(winapi::headless::MessageBoxes().size(), before) << "no language to tell it in yet";

    LoadLanguage(c.language);
    host::ShowPutBackNotices();
    host::ShowPutBackNotices();
    ASSERT_EQ(winapi::headless::MessageBoxes().size(), before + 1) << "one box, once";
    const auto& box = winapi::headless::MessageBoxes().back();
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.caption, L"Kestrel Mill");
    EXPECT_EQ(box.type, MB_OK | MB_ICONWARNING);
  }
}

// A folder as long as a player's data folder can be: at the desktop's size
// and the handheld's, in both languages, the box's lines break a path only
// where a file's name stays whole on one line.  Judged from the lines the
// box draws, read back against the text: no line ends inside a name.
TEST_F(PutBackReport, ALongFoldersPathBreaksWhereNoFilesNameIsSplit) {
  const std::string folder = "/home/annemarie/.local/share/kestrel-mill";
  ASSERT_EQ(folder.size(), 41u);
  std::vector<KeptFilePutBack> notices;
  std::vector<std::wstring> names;
  for (const char* name : {"users.txt", "UserSettings0.xml", "UserData0.txt", "current_game.xml"}) {
    const std::string path = folder + "/" + name;
    notices.push_back({path, path + ".damaged"});
    names.push_back(utf8_to_wide(name));
    names.push_back(utf8_to_wide(path + ".damaged").substr(folder.size() + 1));
  }
  notices.push_back({folder + "/settings.xml", ""});
  names.push_back(L"settings.xml");
  for (const wchar_t* language : {L"en", L"de"}) {
    LoadLanguage(language);
    const std::wstring text = host::PutBackText(notices);
    for (const auto& [screen, lineHeight] : {std::pair{SIZE{480, 640}, 16}, std::pair{SIZE{240, 320}, 11}}) {
      SCOPED_TRACE(testing::Message() << language << " at " << screen.cx << "x" << screen.cy);
      winapi::core::SetWantedLineHeight(lineHeight);
      const winapi::MessageBoxLayout layout = winapi::LayoutMessageBox(
          screen, screen, text, {L"OK"},
          [](const std::wstring& line) { return static_cast<int>(winapi::core::ScreenTextExtent(line).cx); },
          static_cast<int>(winapi::core::ScreenTextExtent(L"X").cy));
      // Where each line ends in the text; what lies between two lines is
      // white space.  The handheld's screen holds only the first files: its
      // last line ends in the mark of a cut text, where no break is.
      std::vector<std::size_t> ends;
      std::size_t at = 0;
      bool cut = false;
      for (std::wstring line : layout.lines) {
        cut = line.ends_with(L"\u2026");
        if (cut) line.pop_back();
        while (at < text.size() && (text[at] == L' ' || text[at] == L'\n')) ++at;
        ASSERT_EQ(text.compare(at, line.size(), line), 0) << "a line that is not the text's: " << line;
        at += line.size();
        if (!cut) ends.push_back(at);
      }
      EXPECT_TRUE(cut ? screen.cx < 480 : at == text.size()) << "the whole text is shown on the desktop";
      for (const std::wstring& name : names) {
        for (std::size_t begin = text.find(L'/' + name); begin != std::wstring::npos;
             begin = text.find(L'/' + name, begin + 1)) {
          for (const std::size_t end : ends) {
            EXPECT_FALSE(end > begin + 1 && end < begin + 1 + name.size())
                << "a line ends in " << testing::PrintToString(name) << ": "
                << testing::PrintToString(text.substr(begin + 1, end - begin - 1));
          }
        }
      }
    }
  }
}

// A file put back while the box is up (its loop runs the paint timer) waits
// for the next call rather than stacking a box on the box.
TEST_F(PutBackReport, AFilePutBackWhileTheBoxIsUpIsToldAfterIt) {
  LoadLanguage(L"en");
  host::InstallPutBackReporter();
  ReportKeptFilePutBack({"/s/a", "/s/a.damaged"});
  winapi::headless::SetMessageBoxHook([](const winapi::headless::MessageBoxRecord&) {
    ReportKeptFilePutBack({"/s/b", ""});
    host::ShowPutBackNotices();
    return IDOK;
  });
  host::ShowPutBackNotices();
  ASSERT_EQ(winapi::headless::MessageBoxes().size(), 1u);
  host::ShowPutBackNotices();
  ASSERT_EQ(winapi::headless::MessageBoxes().size(), 2u);
  EXPECT_EQ(winapi::headless::MessageBoxes().back().text, L"/s/b was missing and has been put back from its copy.");
}

}  // namespace
}  // namespace desktop_test
