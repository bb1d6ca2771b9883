#include "core/books/Books.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/files/FileIo.h"
#include "core/files/FolderLock.h"
#include "core/folder/DataFiles.h"
#include "core/folder/SaveState.h"
#include "core/folder/Startup.h"
#include "core/tables/Entries.h"
#include "core/text/Utf8Path.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/Printers.h"
#include "tests/support/Files.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"

using namespace core;

namespace {

// The scores are not zero, and cat also turns up in the lists the tests import, so a book that
// took over the main book's records would show it in its Kiroku.dat.
const std::vector<TestEntry> kMainEntries = {
    {"apple", "りんご", {3, 2, 1, 0}}, {"bird", "鳥", {1, 1, 1, 1}}, {"cat", "猫", {2, 0, 0, 3}}};

// A main book that has been drilled, holding words of the list with scores of their own, on its
// first run still (slot 0 is 0), with room for `maxWords`.
void WriteMainBook(const ProgramDir& dir, int maxWords = 100) {
  // Only the first character is replaced, so the main book's settings differ from
  // SettingsText(maxWords) in slot 0 and a book made from them can be told from a plain copy.
  dir.WriteSjis("Kidou.dat", "0" + SettingsText(maxWords).substr(1));
  dir.WriteSjis("English.dat", DictionaryText(kMainEntries));
  // zebra is in neither English.dat nor the imported lists, so this file cannot be mistaken for
  // either of them.
  dir.WriteSjis("English.bac", DictionaryText({{"zebra", "シマウマ"}}));
  dir.WriteSjis("Kiroku.dat", RecordsText(57, kMainEntries));
}

// Reads raw bytes rather than decoded text, so a change of encoding or line ends counts as a
// difference too.
std::map<std::string, std::string> MainFiles(const ProgramDir& dir) {
  std::map<std::string, std::string> files;
  for (const char* name : {"Kidou.dat", "English.dat", "English.bac", "Kiroku.dat"}) {
    files[name] = dir.Read(name);
  }
  return files;
}

// `refusal` is the exact message expected, or nullopt for a name that must be accepted. `name`
// labels the case in the test's name, where GoogleTest wants only ASCII letters, digits and
// underscores, so the book name cannot serve.
struct NameCase {
  const char* name;
  std::string bookName;
  std::optional<std::string> refusal;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label instead of the
// struct's bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class BookNames : public testing::TestWithParam<NameCase> {};

// A name is refused with its reason, and a book of that name is never made: the data folder is
// left as it was, without even books/.
TEST_P(BookNames, AreRefusedWithTheirReasonAndMakeNothing) {
  const NameCase& c = GetParam();
  // The wording is checked here because the error from MakeBook below carries only the name and
  // BookNameRefused, not the reason.
  EXPECT_EQ(RefusedBookName(c.bookName), c.refusal);
  ProgramDir dir;
  WriteMainBook(dir);
  const auto before = Tree(Utf8Path(dir.Path()));
  const std::optional<DataError> made = MakeBook(dir.Path(), c.bookName, ParseListFile("cat,猫\n"));
  if (c.refusal) {
    EXPECT_EQ(made, (DataError{c.bookName, 0, DataProblem::BookNameRefused}));
    EXPECT_EQ(Tree(Utf8Path(dir.Path())), before);
  } else {
    EXPECT_EQ(made, std::nullopt);
    // An accepted name must also be found again by the listing: .hidden, for one, may not be
    // skipped for its leading dot.
    EXPECT_EQ(ListBooks(dir.Path()).size(), 1U);
  }
}

// A temporary name adds 14 characters, as in .saving-Ab12Cd, and 241 + 14 = 255, the usual limit
// for one file name. The limit counts UTF-8 bytes: 80 full-width characters of 3 bytes make 240
// and fit, 81 make 243 and do not.
const std::string kLongest(241, 'a');

INSTANTIATE_TEST_SUITE_P(
    Books, BookNames,
    testing::Values(
        NameCase{"Japanese", "英語 1年 (単語)", std::nullopt},
        NameCase{"DotInside", "Unit.3", std::nullopt},
        NameCase{"LeadingDot", ".hidden", std::nullopt},
        NameCase{"DeviceNameInALongerName", "CONSOLE", std::nullopt},
        NameCase{"LongestThatLeavesRoomForTheTemporaryName", kLongest, std::nullopt},
        NameCase{"Empty", "", "単語帳の名前を入れてください。"},
        NameCase{"Slash", "a/b", "単語帳の名前に「/」は使えません。"},
        NameCase{"Backslash", "a\\b", "単語帳の名前に「\\」は使えません。"},
        NameCase{"Dot", ".", "「.」は単語帳の名前にできません。"},
        NameCase{"DotDot", "..", "「..」は単語帳の名前にできません。"},
        NameCase{"Less", "a<b", "単語帳の名前に「<」は使えません。"},
        NameCase{"Greater", "a>b", "単語帳の名前に「>」は使えません。"},
        NameCase{"Colon", "c:", "単語帳の名前に「:」は使えません。"},
        NameCase{"Quote", "\"a\"", "単語帳の名前に「\"」は使えません。"},
        NameCase{"Bar", "a|b", "単語帳の名前に「|」は使えません。"},
        NameCase{"Question", "a?", "単語帳の名前に「?」は使えません。"},
        NameCase{"Star", "*", "単語帳の名前に「*」は使えません。"},
        NameCase{"Tab", "a\tb", "単語帳の名前に制御文字（U+0009）は使えません。"},
        NameCase{"C1Control", "a\xC2\x85", "単語帳の名前に制御文字（U+0085）は使えません。"},
        NameCase{"NotUtf8", "a\xFF", "単語帳の名前に読めない文字があります。"},
        NameCase{"TrailingDot", "Unit.", "単語帳の名前の最後に「.」や空白は使えません。"},
        NameCase{"TrailingSpace", "Unit ", "単語帳の名前の最後に「.」や空白は使えません。"},
        NameCase{"Device", "CON",
                 "「CON」は Windows が装置に使う名前なので、単語帳の名前にできません。"},
        NameCase{"ConsoleDevice", "conout$",
                 "「conout$」は Windows が装置に使う名前なので、単語帳の名前にできません。"},
        NameCase{"DeviceInLowerCase", "nul",
                 "「nul」は Windows が装置に使う名前なので、単語帳の名前にできません。"},
        NameCase{"DeviceWithExtension", "Com1.txt",
                 "「Com1.txt」は Windows が装置に使う名前なので、単語帳の名前にできません。"},
        NameCase{"DeviceWithBlanksBeforeTheExtension", "lpt9  .a",
                 "「lpt9  .a」は Windows が装置に使う名前なので、単語帳の名前にできません。"},
        NameCase{"NumberedDeviceZero", "COM0",
                 "「COM0」は Windows が装置に使う名前なので、単語帳の名前にできません。"},
        NameCase{"PrinterDeviceZero", "lpt0.txt",
                 "「lpt0.txt」は Windows が装置に使う名前なので、単語帳の名前にできません。"},
        NameCase{"DeviceWithASuperscriptDigit", "COM¹",
                 "「COM¹」は Windows が装置に使う名前なので、単語帳の名前にできません。"},
        NameCase{"PrinterWithASuperscriptDigit", "Lpt³.a",
                 "「Lpt³.a」は Windows が装置に使う名前なので、単語帳の名前にできません。"},
        NameCase{"NotANumberedDevice", "COM10", std::nullopt},
        NameCase{"RightToLeftOverride", "Unit\u202Etxt.exe",
                 "単語帳の名前に、表示されない書式文字（U+202E）は使えません。"},
        NameCase{"ZeroWidthSpace", "Unit\u200B1",
                 "単語帳の名前に、表示されない書式文字（U+200B）は使えません。"},
        NameCase{"SoftHyphen", "Vo\u00ADcabulary",
                 "単語帳の名前に、表示されない書式文字（U+00AD）は使えません。"},
        NameCase{"TemporaryName", "Unit.saving-Ab12Cd",
                 "「.saving-」で終わる名前は、保存の途中のファイルと区別できないため使えません。"},
        NameCase{"TooLong", kLongest + "a",
                 "単語帳の名前が長すぎます（半角で 241 文字、全角で 80 文字まで）。"}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(Books, LieInTheBooksFolderOfTheMainDataFolder) {
  // The result ends in a slash like the data folder's own path, so it can be handed to StartUp as
  // a data folder.
  EXPECT_EQ(BookFolder("/data/", "英語"), "/data/books/英語/");
}

// The book holds the list alone, each word once, every entry new; English.bac is the list, so
// that 辞書の初期値化 brings it back; its settings are the main book's, run once. The main
// book's four files are left byte for byte.
TEST(Books, MadeFromAListHoldOnlyTheListAndRecordsOfTheirOwn) {
  ProgramDir dir;
  WriteMainBook(dir, 7);
  const auto main = MainFiles(dir);
  ASSERT_EQ(
      MakeBook(dir.Path(), "英語 1年", ParseListFile("英単語,意味\ncat,ねこ\ndog,犬\ncat,ねこ\n")),
      std::nullopt);
  EXPECT_EQ(MainFiles(dir), main);

  const std::string book = "books/英語 1年/";
  const std::string words = "\"英単語\",\"意味\"\r\n\"cat\",\"ねこ\"\r\n\"dog\",\"犬\"\r\n";
  EXPECT_EQ(dir.ReadSjis(book + "English.dat"), words);
  EXPECT_EQ(dir.ReadSjis(book + "English.bac"), words);
  EXPECT_EQ(dir.Read(book + "Kiroku.dat"), "0,0,0,0,0\r\n1,0,0,0,0\r\n2,0,0,0,0\r\n");
  EXPECT_EQ(dir.ReadSjis(book + "Kidou.dat"), SettingsText(7));
  EXPECT_EQ(
      Tree(Utf8Path(dir.Path("books"))),
      (std::map<std::string, std::string>{{"英語 1年", "<folder>"},
                                          {"英語 1年/English.bac", dir.Read(book + "English.bac")},
                                          {"英語 1年/English.dat", dir.Read(book + "English.dat")},
                                          {"英語 1年/Kidou.dat", dir.Read(book + "Kidou.dat")},
                                          {"英語 1年/Kiroku.dat", dir.Read(book + "Kiroku.dat")}}));

  ModVokaro2 m;
  SaveState saves;
  const Start start = StartUp(m, dir.Path(book));
  ASSERT_EQ(start.outcome, StartOutcome::Run);
  ASSERT_EQ(AppendEntry(m, "egg", "卵"), std::nullopt);
  m.Kiroku(1, 1) = 3;
  ASSERT_EQ(SaveDictionaryAndRecords(m, saves).error, std::nullopt);
  ASSERT_EQ(ReinitialiseDictionary(m, saves).error, std::nullopt);
  EXPECT_EQ(dir.ReadSjis(book + "English.dat"), words);
  EXPECT_EQ(dir.Read(book + "Kiroku.dat"), "0,0,0,0,0\r\n1,0,0,0,0\r\n2,0,0,0,0\r\n");
  EXPECT_EQ(MainFiles(dir), main);
}

TEST(Books, AreListedByNameLeavingOutWhatIsNoBookAndCountedApart) {
  ProgramDir dir;
  WriteMainBook(dir);
  ASSERT_EQ(MakeBook(dir.Path(), "b", ParseListFile("cat,猫\ndog,犬\n")), std::nullopt);
  ASSERT_EQ(MakeBook(dir.Path(), "a", ParseListFile("egg,卵\n")), std::nullopt);
  ASSERT_EQ(MakeBook(dir.Path(), "broken", ParseListFile("egg,卵\n")), std::nullopt);
  dir.Write("books/broken/English.dat", "\"a\",\"b\r\n");
  dir.Write("books/a file", "");
  // What a crash while making a book leaves: its folder under the temporary name.
  std::filesystem::create_directory(Utf8Path(dir.Path("books/c.saving-Ab12Cd")));
  dir.Write("books/c.saving-Ab12Cd/Kidou.dat", dir.Read("Kidou.dat"));

  const std::vector<BookListing> books = ListBooks(dir.Path());
  ASSERT_EQ(books.size(), 3U);
  EXPECT_EQ(books[0].name, "a");
  EXPECT_EQ(CountWords(BookFolder(dir.Path(), "a")), (std::variant<int, DataError>{1}));
  EXPECT_EQ(books[1].name, "b");
  EXPECT_EQ(CountWords(BookFolder(dir.Path(), "b")), (std::variant<int, DataError>{2}));
  EXPECT_EQ(books[2].name, "broken");
  EXPECT_EQ(
      CountWords(BookFolder(dir.Path(), "broken")),
      (std::variant<int, DataError>{DataError{"English.dat", 1, DataProblem::UnclosedQuote}}));
  // The book cut short is no book, and one of its name can still be made.
  EXPECT_EQ(MakeBook(dir.Path(), "c", ParseListFile("egg,卵\n")), std::nullopt);
  EXPECT_EQ(ListBooks(dir.Path()).size(), 4U);
}

// A book is taken by the name it is listed under, and only where it is listed: a link among the
// books, or a books/ that is one, leads elsewhere.
TEST(Books, AreOnlyWhatIsListedByTheNameListed) {
  ProgramDir dir;
  WriteMainBook(dir);
  ASSERT_EQ(MakeBook(dir.Path(), "Unit", ParseListFile("cat,猫\n")), std::nullopt);
  EXPECT_TRUE(IsBook(dir.Path(), "Unit"));
  EXPECT_FALSE(IsBook(dir.Path(), "unit"));
  EXPECT_FALSE(IsBook(dir.Path(), "new"));
  std::error_code linkError;
  std::filesystem::create_directory_symlink("..", Utf8Path(dir.Path("books/up")), linkError);
  if (linkError) GTEST_SKIP() << "no symbolic links on this system: " << linkError.message();
  EXPECT_FALSE(IsBook(dir.Path(), "up"));
  EXPECT_TRUE(BookExists(dir.Path(), "up"));
}

// What a crash while a book was made leaves, its folder under the temporary name with some of its
// files, goes before the next make and at every start on the main book, but never while a make
// holds its share of the lock: the folder may be that make's own.
TEST(Books, WhatACrashLeftOfOneIsRemovedUnlessOneIsBeingMade) {
  ProgramDir dir;
  WriteMainBook(dir);
  ASSERT_EQ(MakeBook(dir.Path(), "kept", ParseListFile("cat,猫\n")), std::nullopt);
  const auto kept = Tree(Utf8Path(dir.Path("books/kept")));
  const std::string leftover = "books/new.saving-Ab12Cd";
  const auto crash = [&] {
    std::filesystem::create_directory(Utf8Path(dir.Path(leftover)));
    dir.Write(leftover + "/Kidou.dat", dir.Read("Kidou.dat"));
    dir.Write(leftover + "/English.dat", dir.Read("English.dat"));
  };
  crash();
  {
    FolderLock making;
    making.Share(dir.Path("books/"));
    RemoveUnfinishedBooks(dir.Path());
    EXPECT_EQ(dir.Read(leftover + "/Kidou.dat"), dir.Read("Kidou.dat"));
  }
  RemoveUnfinishedBooks(dir.Path());
  EXPECT_FALSE(dir.Exists(leftover));

  crash();
  ASSERT_EQ(MakeBook(dir.Path(), "new", ParseListFile("dog,犬\n")), std::nullopt);
  EXPECT_FALSE(dir.Exists(leftover));
  EXPECT_EQ(Tree(Utf8Path(dir.Path("books/kept"))), kept);
  EXPECT_EQ(ListBooks(dir.Path()).size(), 2U);
}

// Removes a tree made by the program's own calls, which reach paths that std::filesystem built for
// Windows cannot.
void RemoveTree(const std::string& folder) {
  for (const std::string& name : NamesIn(folder)) {
    RemoveTree(folder + "/" + name);
    RemoveFile(folder + "/" + name);
  }
  RemoveEmptyFolder(folder);
}

// A portable folder deep in the learner's folders, its path beyond the 260 characters of Windows'
// old limit: its books are listed, and what a crash left of one removed, as they are made there.
TEST(Books, AreListedInAFolderOfALongPath) {
  ProgramDir dir;
  WriteMainBook(dir);
  const std::string top = dir.Path() + "深い";
  std::string deep = top;
  ASSERT_EQ(MakeFolder(deep), std::nullopt);
  for (const char* part :
       {"ProVokaro2 のための、とても長い名前のフォルダー", "Unit 1 から Unit 12 まで",
        "一年生の英単語", "二学期の英単語と小テストの一覧表"}) {
    deep += "/" + std::string(part) + std::string(40, 'x');
    ASSERT_EQ(MakeFolder(deep), std::nullopt) << deep;
  }
  deep += "/";
  ASSERT_GT(deep.size(), 300U);
  for (const auto& [name, bytes] : MainFiles(dir)) {
    ASSERT_EQ(WriteNewFile(deep + name, bytes), std::nullopt);
  }
  ASSERT_EQ(MakeBook(deep, "単語帳", ParseListFile("cat,猫\n")), std::nullopt);
  ASSERT_EQ(MakeFolder(deep + "books/新しい単語帳.saving-Ab12Cd"), std::nullopt);
  const std::vector<BookListing> books = ListBooks(deep);
  ASSERT_EQ(books.size(), 1U);
  EXPECT_EQ(books[0].name, "単語帳");
  EXPECT_TRUE(IsBook(deep, "単語帳"));
  RemoveUnfinishedBooks(deep);
  EXPECT_FALSE(Exists(deep + "books/新しい単語帳.saving-Ab12Cd"));
  RemoveTree(top);
}

TEST(Books, NoneWithoutTheBooksFolder) {
  ProgramDir dir;
  WriteMainBook(dir);
  EXPECT_TRUE(ListBooks(dir.Path()).empty());
  EXPECT_EQ(CountWords(dir.Path()), (std::variant<int, DataError>{3}));
}

// `error.file` does double duty: it is the name the test asks MakeBook for and the name expected
// in the error.
struct RefusedMake {
  const char* name;
  std::string list;
  DataError error;
};

void PrintTo(const RefusedMake& c, std::ostream* out) { *out << c.name; }

class RefusedBooks : public testing::TestWithParam<RefusedMake> {};

// A refused book leaves the data folder as it was: an existing book, the main book and no books/
// made for nothing.
TEST_P(RefusedBooks, LeaveTheDataFolderAsItWas) {
  const RefusedMake& c = GetParam();
  ProgramDir dir;
  WriteMainBook(dir, 3);
  for (const char* name : {"old", "ｕｎｉｔ", "\u304Cく", "caf\u00E9"}) {
    ASSERT_EQ(MakeBook(dir.Path(), name, ParseListFile("cat,猫\n")), std::nullopt);
  }
  dir.Write("books/a file", "");
  const auto before = Tree(Utf8Path(dir.Path()));
  EXPECT_EQ(MakeBook(dir.Path(), c.error.file, ParseListFile(c.list)), c.error);
  EXPECT_EQ(Tree(Utf8Path(dir.Path())), before);
}

INSTANTIATE_TEST_SUITE_P(
    Books, RefusedBooks,
    testing::Values(
        RefusedMake{"BookExists", "dog,犬\n", {"old", 0, DataProblem::BookExists}},
        // Windows would take it for the other book, which a folder copied from Linux can hold.
        RefusedMake{"OtherCase", "dog,犬\n", {"OLD", 0, DataProblem::BookExists, 0, "old"}},
        RefusedMake{"OtherCaseOfFullWidthLetters",
                    "dog,犬\n",
                    {"ＵＮＩＴ", 0, DataProblem::BookExists, 0, "ｕｎｉｔ"}},
        // が as one character and as か with its voicing mark, as macOS names files.
        RefusedMake{"ComposedOtherwise",
                    "dog,犬\n",
                    {"か\u3099く", 0, DataProblem::BookExists, 0, "\u304Cく"}},
        RefusedMake{"AccentComposedOtherwiseInOtherCase",
                    "dog,犬\n",
                    {"CAFE\u0301", 0, DataProblem::BookExists, 0, "caf\u00E9"}},
        RefusedMake{"FileHasTheName", "dog,犬\n", {"a file", 0, DataProblem::BookExists}},
        RefusedMake{"RowRefused", "dog,犬\nfox\negg,\n", {"new", 2, DataProblem::ListRefused}},
        RefusedMake{"BeyondTheMainBooksCapacity",
                    "a,1\nb,2\nc,3\nd,4\n",
                    {"new", 4, DataProblem::ListRefused}}),
    [](const testing::TestParamInfo<RefusedMake>& info) { return info.param.name; });

TEST(Books, NotMadeWhenTheMainBooksSettingsCannotBeRead) {
  ProgramDir dir;
  WriteMainBook(dir);
  // The new start puts a letter in the second field, where the greatest number of words is read.
  dir.Write("Kidou.dat", "1,x" + SettingsText(100).substr(5));
  const auto before = Tree(Utf8Path(dir.Path()));
  EXPECT_EQ(MakeBook(dir.Path(), "new", ParseListFile("cat,猫\n"))->problem,
            DataProblem::MaxWordsNotWhole);
  EXPECT_EQ(Tree(Utf8Path(dir.Path())), before);
}

// A write that fails half way, as on a full disk, leaves no book, not even one cut short.
TEST(Books, AWriteThatFailsLeavesNoBook) {
  if (!FileSizeLimit::Possible()) GTEST_SKIP() << "no file size limit on this system";
  ProgramDir dir;
  WriteMainBook(dir);
  // Declared outside the block so that the result outlives the limit, which must be gone before
  // the checks and the second attempt.
  std::optional<DataError> made;
  {
    const FileSizeLimit limit;
    made = MakeBook(dir.Path(), "new", ParseListFile("cat,猫\n"));
  }
  EXPECT_EQ(made, (DataError{"Kidou.dat", 0, DataProblem::CannotWrite, EFBIG}));
  EXPECT_EQ(Tree(Utf8Path(dir.Path("books"))), (std::map<std::string, std::string>{}));
  EXPECT_EQ(MakeBook(dir.Path(), "new", ParseListFile("cat,猫\n")), std::nullopt);
}

// Not followed: a book made or listed there would lie outside the data folder, where no backup or
// listing of the main book looks.
TEST(Books, NotMadeOrListedThroughABooksFolderThatIsAFileOrALink) {
  ProgramDir dir;
  WriteMainBook(dir);
  dir.Write("books", "");
  EXPECT_EQ(MakeBook(dir.Path(), "new", ParseListFile("cat,猫\n")),
            (DataError{"books", 0, DataProblem::CannotWrite, ENOTDIR}));
  EXPECT_TRUE(ListBooks(dir.Path()).empty());

  ProgramDir elsewhere;
  // This folder holds a real book, so a listing that followed the link would show one instead of
  // none.
  WriteMainBook(elsewhere);
  ASSERT_EQ(MakeBook(elsewhere.Path(), "old", ParseListFile("cat,猫\n")), std::nullopt);
  std::filesystem::remove(Utf8Path(dir.Path("books")));
  std::error_code linkError;
  std::filesystem::create_directory_symlink(Utf8Path(elsewhere.Path("books")),
                                            Utf8Path(dir.Path("books")), linkError);
  if (linkError) GTEST_SKIP() << "no symbolic links on this system: " << linkError.message();
  EXPECT_TRUE(ListBooks(dir.Path()).empty());
  EXPECT_EQ(MakeBook(dir.Path(), "new", ParseListFile("cat,猫\n")),
            (DataError{"books", 0, DataProblem::CannotWrite, ENOTDIR}));
  // Still only old: nothing was made through the link.
  EXPECT_EQ(ListBooks(elsewhere.Path()).size(), 1U);
}

TEST(Books, RefusalsAreToldInJapanese) {
  EXPECT_EQ(Describe({"英語", 0, DataProblem::BookExists}),
            "単語帳「英語」を作れませんでした。\r同じ名前の単語帳がすでにあります。\r何も書き込んで"
            "いません。");
  EXPECT_EQ(
      Describe({"unit", 0, DataProblem::BookExists, 0, "Unit"}),
      "単語帳「unit」を作れませんでした。\r名前が大文字と小文字や文字の組み立て方だけ違う単語帳"
      "「Unit」がすでにあります。\r何も書き込んでいません。");
  EXPECT_EQ(Describe({"英語", 2, DataProblem::ListRefused}),
            "単語帳「英語」を作れませんでした。\r2 "
            "行目：一覧のこの行は登録できません。\r何も書き込んでいません。");
}

}  // namespace
