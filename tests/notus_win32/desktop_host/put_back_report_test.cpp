// The notice of files put back from their copies that both programs
// install: collected while no language is loaded, then told once, in one
// box, in the loaded language, naming each file and where its bytes were
// kept, or, for a file gone on from over its copy, where the copy's were.

#include "desktop_fixture.h"

#include "app/ResourceManager.h"
#include "base/KeptFile.h"
#include "platform/host/put_back_report.h"
#include "winapi/message_box.h"

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>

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
