// The players form opened with a long players list: from the main menu's
// click to the form painted (the file read, the list filled and fitted to
// its names, one paint pass), headless, on the real main window with
// start-up's services and the shipped resources.  The names are in Latin,
// Thai, Myanmar, Tibetan, Chinese and Arabic in turn, each made of the
// syllables or given names of its script, as a list of real players is,
// and most long enough that the list draws every row smaller.  The first
// opening is timed apart from the rest: it pays for measuring the names,
// which the later ones find kept, so run one size per process.
//
// With "own", the names are in 20 scripts and made of letters drawn at
// random, so that hardly two names share a word: the list's measure then
// finds few pieces kept, as in a real list of players from many countries.
//
//   players_bench [NAMES] [REPEATS] [own]     time opening the form
//   players_bench NAMES --write FOLDER [own]  only write FOLDER/users.txt
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Paths.h"
#include "app/ResourceManager.h"
#include "app/Users.h"
#include "bench/headless_forms.h"
#include "forms/common/Application.h"
#include "forms/menu/MainForm.h"
#include "forms/menu/ShowMenuFormCommand.h"
#include "forms/users/UsersForm.h"
#include "notus/platform/ownerdrawWin32/app.h"
#include "startup/StartupInstalls.h"
#include "tests/support/HeadlessDesktop.h"
#include "winapi/headless/headless.h"

namespace {

using bench_forms::clock_type;
using bench_forms::Milliseconds;
using bench_forms::Paint;
using bench_forms::Pump;

// The parts names are made of, per script, and what joins two of them
// inside a word (Thai, Myanmar and Chinese write a name's syllables
// without a space; Tibetan puts a tsheg between them).
struct Script {
  const char* name;
  std::vector<std::wstring> parts;
  std::wstring joiner;
  int most_parts_per_word;
};

const std::vector<Script>& Scripts() {
  static const std::vector<Script> scripts{
      {"Latin",
       {L"Anna", L"Björn", L"Zoë", L"Łukasz", L"María", L"Jürgen", L"Ólafur", L"Øystein", L"Chloé", L"Gwendolyn",
        L"Ingrid", L"Pétur", L"Quentin", L"Yves"},
       L"",
       1},
      {"Thai",
       {L"สม", L"ชาย", L"ใจ", L"ดี", L"ญี่", L"ปุ่น", L"ศรี", L"สุ", L"วงศ์", L"พร", L"ทิพย์", L"นิ่ม", L"กุ้ง", L"เจ้า", L"น้ำ", L"ฟ้า",
        L"ปิ่น", L"ฐิ", L"ฎี"},
       L"",
       3},
      {"Myanmar",
       {L"မြန်", L"မာ", L"အောင်", L"ကျော်", L"သန့်", L"ဇင်", L"မင်း", L"ထွန်း", L"ဦး", L"ညွန့်", L"ခိုင်", L"ဝင်း", L"မန္တ", L"လေး",
        L"သင်္ချိုင်း", L"ကြည်"},
       L"",
       3},
      {"Tibetan",
       {L"བཀྲ", L"ཤིས", L"བསྟན", L"འཛིན", L"རྡོ", L"རྗེ", L"སྒྲོལ", L"མ", L"ཚེ", L"རིང", L"ཀྲུང", L"ཉི", L"སྐྱིད", L"བློ", L"གྲོས"},
       L"\u0F0B",
       3},
      {"Chinese",
       {L"王", L"李", L"张", L"伟", L"芳", L"娜", L"秀", L"英", L"敏", L"静", L"丽", L"强", L"磊", L"军", L"洋", L"勇",
        L"艳", L"杰"},
       L"",
       3},
      {"Arabic",
       {L"محمد", L"أحمد", L"علي", L"فاطمة", L"عائشة", L"يوسف", L"إبراهيم", L"خديجة", L"عبد", L"الله", L"حسن", L"زينب",
        L"مُحَمَّد", L"نور"},
       L"",
       1},
  };
  return scripts;
}

// A fixed sequence, so that every run times the same names.
unsigned Next(unsigned& state) {
  state = state * 1103515245u + 12345u;
  return (state >> 16) & 0x7FFF;
}

// One name of script: one to three words, or, for three names in four,
// enough words to reach the file's longest name, so that 10,000 names
// come near the file's size limit.
std::wstring MakeName(const Script& script, unsigned& state) {
  const int words = Next(state) % 4 != 0 ? 8 : 1 + static_cast<int>(Next(state) % 3);
  std::wstring name;
  for (int w = 0; w < words; ++w) {
    if (w > 0) name += L' ';
    const int parts = 1 + static_cast<int>(Next(state) % script.most_parts_per_word);
    for (int p = 0; p < parts; ++p) {
      if (p > 0) name += script.joiner;
      name += script.parts[Next(state) % script.parts.size()];
    }
  }
  return name;
}

// A script's letters, and the signs that may follow a letter (vowel signs,
// marks) in one letter of three, for names whose words are their own.
struct Alphabet {
  std::wstring letters;
  std::wstring signs;
};

const std::vector<Alphabet>& Alphabets() {
  static const std::vector<Alphabet> alphabets{
      {L"abcdefghijklmnoprstuvyzáéíóúäöüøåłżçñ", L""},   // Latin
      {L"αβγδεζηθικλμνξοπρστυφχψωάέήίόύώ", L""},         // Greek
      {L"абвгдежзийклмнопрстуфхцчшщыэюяё", L""},         // Cyrillic
      {L"աբգդեզէըթժիլխծկհձղճմյնշոչպջռսվտրցւփքօֆ", L""},  // Armenian
      {L"აბგდევზთიკლმნოპჟრსტუფქღყშჩცძწჭხჯჰ", L""},       // Georgian
      {L"אבגדהוזחטיכלמנסעפצקרשתםןףץ", L"ְִָּ"},              // Hebrew
      {L"ابتثجحخدذرزسشصضطظعغفقكلمنهوي", L"َُِّ"},            // Arabic
      {L"कखगघचछजझटठडढणतथदधनपफबभमयरलवशषसह", L"ािीुूेैों्"},
      {L"কখগঘচছজঝটঠডঢণতথদধনপফবভমযরলশষসহ", L"ািীুেোং্"},
      {L"கஙசஞடணதநபமயரலவழளறன", L"ாிீுெேொ்"},  // Tamil
      {L"કખગઘચછજઝટઠડઢણતથદધનપફબભમયરલવશષસહ", L"ાિીુેોં"},
      {L"กขคงจฉชซญฎฐณดตถทธนบปผพฟภมยรลวศษสหอฮ", L"ัิีึืุู่้๊๋"},
      {L"ກຂຄງຈຊຍດຕຖທນບປຜຝພຟມຢຣລວສຫອຮ", L"ັິີຶືຸູ່້"},  // Lao
      {L"ཀཁགངཅཆཇཉཏཐདནཔཕབམཙཚཛཝཞཟའཡརལཤསཧཨ", L"ིེོུྐྱྲྷ"},
      {L"ကခဂဃငစဆဇညတထဒဓနပဖဗဘမယရလဝသဟအ", L"ါာိီုူေံျြွ"},
      {L"កខគឃងចឆជឈញដឋឌឍណតថទធនបផពភមយរលវសហឡអ", L"ាិីឹុេោ្"},                                  // Khmer
      {L"ሀለሐመሠረሰሸቀበተቸኀነኘአከኸወዐዘዠየደጀገጠጨጰጸፀፈፐ", L""},                                     // Ethiopic
      {L"가나다라마바사아자차카타파하김이박최정강조윤장임한오서신권황안송류홍", L""},  // Hangul
      {L"王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董", L""},
      {L"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわ", L""},
  };
  return alphabets;
}

// One name of alphabet: one to three words of two to seven letters.
std::wstring MakeOwnName(const Alphabet& alphabet, unsigned& state) {
  const int words = 1 + static_cast<int>(Next(state) % 3);
  std::wstring name;
  for (int w = 0; w < words; ++w) {
    if (w > 0) name += L' ';
    const int letters = 2 + static_cast<int>(Next(state) % 6);
    for (int l = 0; l < letters; ++l) {
      name += alphabet.letters[Next(state) % alphabet.letters.size()];
      if (!alphabet.signs.empty() && Next(state) % 3 == 0) name += alphabet.signs[Next(state) % alphabet.signs.size()];
    }
  }
  return name;
}

// count different names, the scripts in turn; AddUser cuts the long ones
// to the longest the file holds.
data_objects::users MakePlayers(int count, bool own) {
  data_objects::users users;
  unsigned state = 1;
  for (int i = 0, tries = 0; i < count && tries < 100 * count; ++tries) {
    const std::size_t turn = static_cast<std::size_t>(i);
    const std::wstring name = own ? MakeOwnName(Alphabets()[turn % Alphabets().size()], state)
                                  : MakeName(Scripts()[turn % Scripts().size()], state);
    if (AddUser(users, name)) ++i;
  }
  return users;
}

int WriteOnly(int count, const char* folder, bool own) {
  std::filesystem::create_directories(folder);
  setenv("TAVLIN_SETTINGS_DIR", folder, 1);
  ClearPathCache();
  if (!SaveUsers(MakePlayers(count, own))) {
    std::fprintf(stderr, "cannot write the players into %s\n", folder);
    return 1;
  }
  std::printf("%d players written to %s/users.txt\n", count, folder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  if (argc > 3 && std::strcmp(argv[2], "--write") == 0)
    return WriteOnly(count, argv[3], argc > 4 && std::strcmp(argv[4], "own") == 0);
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  const bool own = argc > 3 && std::strcmp(argv[3], "own") == 0;
  bench_forms::Folders folders;
  test_support::HeadlessDesktop desktop(1'000'000);
  const HWND main = desktop.main();
  if (!bench_forms::LoadShippedResources()) return 1;
  const data_objects::users players = MakePlayers(count, own);
  SaveUsers(players);
  InstallStartupServices();

  std::vector<double> times;
  std::size_t rows = 0;
  {
    Application state;
    for (int i = 0; i <= repeats; ++i) {
      ShowMenuFormCommand().Execute();
      Pump();
      Paint(main);
      const ItemConfig c = ResourceManager::GetItemConfig(mainform::kForm, mainform::kPlayersItem);
      const clock_type::time_point start = clock_type::now();
      winapi::headless::InjectClick(main, (c.left + c.right) / 2, (c.top + c.bottom) / 2);
      Pump();
      Paint(main);
      times.push_back(Milliseconds(clock_type::now() - start));
      auto* form = dynamic_cast<UsersForm::Manager*>(state.currentForm.get());
      if (form == nullptr) {
        std::fprintf(stderr, "the click did not open the players form\n");
        return 1;
      }
      rows = form->List().size();
    }
    state.currentForm.reset();
    state.game.reset();
  }
  std::error_code ignored;
  const auto bytes = std::filesystem::file_size(folders.root() / "users.txt", ignored);
  std::sort(times.begin() + 1, times.end());
  std::printf("%6zu players (users.txt %ju bytes): first opening %8.2f ms, then median %8.2f ms, max %8.2f ms\n", rows,
              static_cast<std::uintmax_t>(bytes), times[0], times[1 + (times.size() - 1) / 2], times.back());
  return 0;
}
