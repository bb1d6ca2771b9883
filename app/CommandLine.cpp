#include "app/CommandLine.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <variant>

#include "app/ExportTarget.h"
#include "core/books/Books.h"
#include "core/folder/DataFiles.h"
#include "core/folder/DataFolder.h"
#include "core/folder/Startup.h"
#include "core/format/DataError.h"
#include "core/tables/ModVokaro2.h"
#include "core/text/Ascii.h"
#include "core/text/Utf8.h"
#include "core/wordlist/Import.h"
#include "core/wordlist/WordListFile.h"

using namespace core;

namespace {

constexpr int kFailed = 1;
constexpr int kMisused = 2;

constexpr std::string_view kUsage =
    "使い方：\n"
    "  ProVokaro2\n"
    "      ウィンドウを開いて学習を始めます。\n"
    "  ProVokaro2 --import ファイル [--replace-meanings]\n"
    "      単語の一覧（CSV か TSV）を辞書に登録します。\n"
    "      文字コードは UTF-8（BOM 付きでも）、BOM 付きの UTF-16、Shift_JIS のどれでも読めます。\n"
    "      1 列目が英単語、2 列目が意味です。一行でも登録できない行があれば、何も登録しません。\n"
    "      登録済みの単語で意味が違うものは変更しません。\n"
    "  --replace-meanings\n"
    "      登録済みの単語の意味を、一覧の意味に置き換えます。\n"
    "  ProVokaro2 --export ファイル [--encoding 文字コード]\n"
    "      辞書の単語と習得度を書き出します。ファイル名が .csv で終わるときは CSV に、ほかは\n"
    "      UTF-8 の TSV にします。CSV は表計算ソフト向けに BOM 付きの UTF-8、改行は CR LF です。\n"
    "  --encoding 文字コード\n"
    "      CSV の文字コードを utf-8（既定）か shift_jis にします。shift_jis は BOM なしで、\n"
    "      UTF-8 を読めない古い表計算ソフト向けです。\n"
    "  ProVokaro2 --books\n"
    "      メインの単語帳と、ほかの単語帳それぞれの単語数を表示します。\n"
    "  --book 単語帳の名前\n"
    "      --import と --export で、メインの単語帳の代わりにその単語帳を使います。\n"
    "      --import では、その単語帳がなければ、一覧の単語だけの単語帳を作ります。\n"
    "  ProVokaro2 --help\n"
    "      この説明を表示します。\n"
    "どのオプションも、ProVokaro2 が同じデータで起動していないときに使えます。\n";

struct Task {
  enum class Kind { Help, Import, Export, Books };
  Kind kind = Kind::Help;
  std::string file;
  bool replaceMeanings = false;
  ListFormat format = ListFormat::Tsv;             // of an export
  std::optional<std::string> book = std::nullopt;  // none for the main book
};

// The CSV encoding --encoding names, as its names are written in either case.
std::optional<ListFormat> CsvEncoding(std::string_view name) {
  if (SameIgnoringAsciiCase(name, "utf-8")) return ListFormat::CsvUtf8;
  if (SameIgnoringAsciiCase(name, "shift_jis")) return ListFormat::CsvCp932;
  return std::nullopt;
}

// A list for spreadsheets, by its suffix in either case, as Windows tells a file's type.
bool IsCsv(std::string_view file) {
  constexpr std::string_view kSuffix = ".csv";
  return file.size() >= kSuffix.size() &&
         SameIgnoringAsciiCase(file.substr(file.size() - kSuffix.size()), kSuffix);
}

// Whether the option at `argument` lacks the value that must follow it. An option is never taken
// for a value: a file that begins with "--" is given as ./--name.
bool LacksValue(std::vector<std::string>::const_iterator argument,
                const std::vector<std::string>& arguments) {
  return std::next(argument) == arguments.end() || std::next(argument)->starts_with("--");
}

// The task the arguments name, or why they name none.
std::variant<Task, std::string> Parse(const std::vector<std::string>& arguments) {
  if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) return Task{};
  std::optional<Task> task;
  bool replaceMeanings = false;
  std::optional<ListFormat> csv;
  bool listBooks = false;
  std::optional<std::string> book;
  for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
    if (*argument == "--replace-meanings") {
      replaceMeanings = true;
      continue;
    }
    if (*argument == "--encoding") {
      if (csv) return "「" + *argument + "」は一度だけ指定してください。";
      if (LacksValue(argument, arguments)) {
        return "「" + *argument + "」の後に utf-8 か shift_jis を指定してください。";
      }
      csv = CsvEncoding(*++argument);
      if (!csv) {
        return "「" + *argument +
               "」という文字コードはありません。--encoding には utf-8 か shift_jis "
               "を指定してください。";
      }
      continue;
    }
    if (*argument == "--books") {
      listBooks = true;
      continue;
    }
    if (*argument == "--book") {
      if (book) return std::string("「--book」は一度だけ指定してください。");
      if (LacksValue(argument, arguments)) {
        return std::string("「--book」の後に単語帳の名前を指定してください。");
      }
      book = *++argument;
      if (auto refusal = RefusedBookName(*book)) return *refusal;
      continue;
    }
    const bool import = *argument == "--import";
    if (!import && *argument != "--export")
      return "「" + *argument + "」というオプションはありません。";
    if (task && (task->kind == Task::Kind::Import) == import)
      return "「" + *argument + "」は一度だけ指定してください。";
    if (task)
      return std::string("--import と --export は、一度にどちらか一つだけ指定してください。");
    if (LacksValue(argument, arguments)) {
      return "「" + *argument + "」の後にファイルを指定してください。";
    }
    ++argument;
    task = Task{import ? Task::Kind::Import : Task::Kind::Export, *argument};
  }
  const bool csvExport = task && task->kind == Task::Kind::Export && IsCsv(task->file);
  if (csv && !csvExport) {
    return std::string("--encoding は .csv への --export と一緒に指定してください。");
  }
  if (listBooks) {
    if (task || book || replaceMeanings) {
      return std::string("--books は、ほかのオプションと一緒には指定できません。");
    }
    return Task{Task::Kind::Books, {}};
  }
  if (book && !task) {
    return std::string("--book は --import か --export と一緒に指定してください。");
  }
  if (!task || (replaceMeanings && task->kind != Task::Kind::Import)) {
    return std::string("--replace-meanings は --import と一緒に指定してください。");
  }
  task->replaceMeanings = replaceMeanings;
  if (csvExport) task->format = csv.value_or(ListFormat::CsvUtf8);
  task->book = std::move(book);
  return *task;
}

// The learner's messages break their lines with CR, for the message box.
std::string Lines(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

// The main data folder, found as a window start finds it, and rid of any book a crash cut short.
std::optional<DataFolder> MainFolder(const std::string& programDir, const Environment& environment,
                                     std::ostream& err) {
  DataFolder folder = PrepareDataFolder(programDir, environment);
  if (folder.error) {
    err << Lines(Describe(*folder.error)) << '\n';
    return std::nullopt;
  }
  RemoveUnfinishedBooks(folder.data);
  return folder;
}

// The folder of the task's book in the main data folder `main`.
std::string FolderOf(const Task& task, const std::string& main) {
  return task.book ? BookFolder(main, *task.book) : main;
}

// Takes the data folder `folder` as a window start does, so that a running program's data are
// never written under it. A settings flag that ends a window start silently ends this one
// silently too.
// What the start brought back from the answer log a crash left, or set aside, and how its save
// went: on the error stream, where nothing of a task's own report is mixed with it.
void TellReplay(const Start& start, std::ostream& err) {
  if (const std::string restored = DescribeReplay(start.replay); !restored.empty()) {
    err << restored << '\n';
  }
  if (start.replay.setAside) err << Lines(Describe(*start.replay.setAside)) << '\n';
  if (!start.replaySaved) return;
  for (const DataError& told : start.replaySaved->Told()) err << Lines(Describe(told)) << '\n';
}

std::optional<Start> StartOn(ModVokaro2& m, const std::string& folder, std::ostream& err) {
  Start start = StartUp(m, folder, FirstRunMark::WithFirstWrite);
  switch (start.outcome) {
    case StartOutcome::Run:
      TellReplay(start, err);
      return start;
    case StartOutcome::Fail:
      err << Lines(Describe(*start.error)) << '\n';
      break;
    case StartOutcome::EndSilently:
      break;
  }
  return std::nullopt;
}

// A list's text, or a name given on the command line, as the terminal may show it: the terminal
// would act on a control character (ring, move the cursor, rewrite the screen or its title), so
// each is shown by its code instead.
std::string Printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::optional<char32_t> control = ControlAt(text, i);
    if (!control) {
      shown += text[i];
      continue;
    }
    shown += "<" + CodeOf(*control) + ">";
    if (*control >= 0x80) ++i;  // the second byte of a C1 control
  }
  return shown;
}

void ReportConflicts(const std::vector<ListConflict>& conflicts, std::ostream& out) {
  if (conflicts.empty()) return;
  out << "意味が違うため、とばした行：" << conflicts.size() << " 行\n";
  bool inDictionary = false;
  for (const ListConflict& c : conflicts) {
    out << "  " << c.line << " 行目：" << Printable(c.word) << "「" << Printable(c.meaning)
        << "」（";
    if (c.keptLine == 0) {
      out << "辞書では「" << Printable(c.kept) << "」）\n";
      inDictionary = true;
    } else {
      out << c.keptLine << " 行目では「" << Printable(c.kept) << "」）\n";
    }
  }
  if (inDictionary) {
    out << "辞書の意味を一覧の意味に置き換えるには、--replace-meanings を指定してください。\n";
  }
}

// Whether the plan is refused, naming every row that keeps the list out.
bool ReportRefusals(const ImportPlan& plan, const Task& task, const ModVokaro2& m,
                    std::ostream& out) {
  if (!plan.Refused()) return false;
  out << "「" << Printable(task.file)
      << "」には登録できない行があるため、何も登録しませんでした。\n";
  for (const ListRefusal& refusal : plan.refusals) {
    out << "  " << Printable(Describe(refusal, m)) << '\n';
  }
  return true;
}

std::string Summary(const ImportPlan& plan, const Task& task) {
  std::ostringstream summary;
  summary << "登録した単語：" << plan.added.size() << " 語\n";
  if (task.replaceMeanings) summary << "意味を置き換えた単語：" << plan.replaced.size() << " 語\n";
  summary << "登録済みのため、とばした行：" << plan.skipped << " 行\n";
  ReportConflicts(plan.conflicts, summary);
  return summary.str();
}

std::optional<ListContent> ReadList(const Task& task, std::ostream& err) {
  std::variant<ListContent, DataError> list = ReadListFile(task.file);
  if (const auto* error = std::get_if<DataError>(&list)) {
    err << Lines(Describe(*error)) << '\n';
    return std::nullopt;
  }
  return std::get<ListContent>(std::move(list));
}

// A book made from the list: what an import into an empty dictionary of the main book's settings
// registers.
int ImportIntoNewBook(const Task& task, const std::string& main, std::ostream& out,
                      std::ostream& err) {
  ModVokaro2 m;
  if (const auto error = ReadyNewBook(m, main, *task.book)) {
    err << Lines(Describe(*error)) << '\n';
    return kFailed;
  }
  std::optional<ListContent> list = ReadList(task, err);
  if (!list) return kFailed;
  const ImportPlan plan = PlanImport(m, *list, task.replaceMeanings);
  if (ReportRefusals(plan, task, m, out)) return kFailed;
  if (const auto error = MakeBook(main, *task.book, *list)) {
    err << Lines(Describe(*error)) << '\n';
    return kFailed;
  }
  out << "単語帳「" << *task.book << "」を作りました。\n" << Summary(plan, task);
  return 0;
}

int Import(const Task& task, const std::string& programDir, const Environment& environment,
           std::ostream& out, std::ostream& err) {
  const std::optional<DataFolder> main = MainFolder(programDir, environment, err);
  if (!main) return kFailed;
  // Anything else of the book's name, a link among them, is the making's to refuse.
  if (task.book && !IsBook(main->data, *task.book)) {
    return ImportIntoNewBook(task, main->data, out, err);
  }
  ModVokaro2 m;
  std::optional<Start> start = StartOn(m, FolderOf(task, main->data), err);
  if (!start) return kFailed;
  std::optional<ListContent> list = ReadList(task, err);
  if (!list) return kFailed;
  ImportPlan plan = PlanImport(m, std::move(*list), task.replaceMeanings);
  if (ReportRefusals(plan, task, m, out)) return kFailed;
  // Told only once the files hold it; the new texts move into the tables.
  const std::string summary = Summary(plan, task);
  std::optional<DataError> pending;
  if (!plan.ChangesNothing()) {
    SaveOutcome saved = CarryOutImport(m, start->saves, std::move(plan));
    if (saved.backupFailure) err << Lines(Describe(*saved.backupFailure)) << '\n';
    if (saved.historyFailure) err << Lines(Describe(*saved.historyFailure)) << '\n';
    if (saved.logFailure) err << Lines(Describe(*saved.logFailure)) << '\n';
    if (saved.Refused()) {
      err << Lines(Describe(*saved.error)) << '\n';
      return kFailed;
    }
    pending = std::move(saved.error);
    // A first run is marked only after the import's commit: a crash in between leaves Kidou.dat
    // saying first run, and the next start then reads no records and starts every row afresh,
    // which is just what the import wrote for a first run's rows. Marked before the commit, a
    // commit that was then refused would have written for an import that changed nothing. A mark
    // that cannot be written is told of and leaves the import done: the next start marks it.
    if (start->markUnsaved) {
      if (const auto marking = SaveStartup(m)) err << Lines(Describe(*marking)) << '\n';
    }
  }
  // A pending import is made: its journal is written, and the next start completes it.
  out << summary;
  if (pending) err << Lines(Describe(*pending)) << '\n';
  return 0;
}

int Export(const Task& task, const std::string& programDir, const std::string& executable,
           const Environment& environment, std::ostream& out, std::ostream& err) {
  const std::optional<DataFolder> main = MainFolder(programDir, environment, err);
  if (!main) return kFailed;
  if (task.book && !IsBook(main->data, *task.book)) {
    err << "単語帳「" << *task.book << "」はありません。\n"
        << "単語帳の一覧は「ProVokaro2 --books」で表示できます。\n";
    return kFailed;
  }
  ModVokaro2 m;
  const std::optional<Start> start = StartOn(m, FolderOf(task, main->data), err);
  if (!start) return kFailed;
  // The main data folder holds every book's files too.
  if (const auto refusal = RefusedExportTarget(task.file, *main, programDir, executable)) {
    err << *refusal << '\n';
    return kFailed;
  }
  if (const auto error = WriteListFile(m, task.file, task.format)) {
    err << Lines(Describe(*error)) << '\n';
    return kFailed;
  }
  out << "「" << task.file << "」に " << m.WordCount << " 語を書き出しました。\n";
  return 0;
}

// Reads the books' dictionaries only: a book in use by a window is listed too.
int ListAllBooks(const std::string& programDir, const Environment& environment, std::ostream& out,
                 std::ostream& err) {
  const std::optional<DataFolder> main = MainFolder(programDir, environment, err);
  if (!main) return kFailed;
  int status = 0;
  const auto show = [&](const std::string& shown, int words, const DataError* error) {
    if (!error) {
      out << shown << "：" << words << " 語\n";
      return;
    }
    out << shown << "：単語数を読み込めません\n";
    err << shown << "：" << Lines(Describe(*error)) << '\n';
    status = kFailed;
  };
  const auto count = [&](const std::string& shown, const std::string& folder) {
    const std::variant<int, DataError> words = CountWords(folder);
    const int* counted = std::get_if<int>(&words);
    show(shown, counted ? *counted : 0, std::get_if<DataError>(&words));
  };
  count("（メイン）", main->data);
  for (const BookListing& book : ListBooks(main->data)) {
    count("「" + book.name + "」", BookFolder(main->data, book.name));
  }
  return status;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, const std::string& programDir,
                   const std::string& executable, const Environment& environment, std::ostream& out,
                   std::ostream& err) {
  const std::variant<Task, std::string> parsed = Parse(arguments);
  if (const auto* message = std::get_if<std::string>(&parsed)) {
    err << *message << "\n使い方は「ProVokaro2 --help」で表示できます。\n";
    return kMisused;
  }
  const Task& task = std::get<Task>(parsed);
  switch (task.kind) {
    case Task::Kind::Help:
      out << kUsage;
      return 0;
    case Task::Kind::Import:
      return Import(task, programDir, environment, out, err);
    case Task::Kind::Export:
      return Export(task, programDir, executable, environment, out, err);
    case Task::Kind::Books:
      return ListAllBooks(programDir, environment, out, err);
  }
  return kFailed;
}
