#include <gtest/gtest.h>

#include <filesystem>

#include "core/books/Books.h"
#include "core/text/Utf8Path.h"
#include "tests/core/Printers.h"
#include "tests/support/ProgramDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/posix/RenameRace.h"

using namespace core;

// Another run makes the same book between the check that it is not there and the rename that
// gives the new one its name: the rename onto a folder that holds files is refused (ENOTEMPTY,
// or EEXIST on other systems), which is the book being there, and the other run's book stays.
TEST(Books, MadeMeanwhileByAnotherRunIsTheBookExisting) {
  ProgramDir dir;
  dir.WriteSjis("Kidou.dat", SettingsText(100));
  const RenameRace race(dir.Path("books/new"), [&dir] {
    std::filesystem::create_directory(Utf8Path(dir.Path("books/new")));
    dir.Write("books/new/English.dat", "x");
  });
  EXPECT_EQ(MakeBook(dir.Path(), "new", ParseListFile("cat,猫\n")),
            (DataError{"new", 0, DataProblem::BookExists}));
  EXPECT_EQ(dir.Read("books/new/English.dat"), "x");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(Utf8Path(dir.Path("books")))) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}
