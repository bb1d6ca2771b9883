/*
 * Turns a DataError into the Japanese message the learner reads, and a failed read into a
 * DataError. Describe joins three parts, each chosen by a switch over the same problem: an opening
 * that says what failed with which file, the reason, and a closing that says what became of the
 * data or what happens next. Problems that carry a system error number take their reason from one
 * shared table of errno values. Nothing here keeps state or touches a file, so the text depends on
 * the error's fields alone, and a new DataProblem must be considered in all three switches.
 */
#include "core/format/DataError.h"

#include <cerrno>
#include <string_view>

#include "core/files/FileIo.h"

namespace core {

namespace {

// A reason the learner seldom meets, said in words, with the number that a helper may ask for.
std::string WithNumber(std::string_view reason, int errorNumber) {
  // The reason must come without its full stop, since the sentence ends after the bracket.
  return std::string(reason) + "（システムエラー 番号 " + std::to_string(errorNumber) + "）。";
}

// Takes errno values, not the native codes of another error system. Reasons returned as plain text
// are ones the learner can act on without a number; the rest go through WithNumber or the default,
// so that an unlisted error such as 9999 still shows its number.
std::string SystemReason(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return "ファイルまたはフォルダーがありません。";
    case EACCES:
    case EPERM:
      return "書き込みや読み込みが許可されていません（読み取り専用の可能性があります）。";
    case EROFS:
      return "読み取り専用の場所です。";
    case ENOSPC:
    case EDQUOT:
      return "ディスクの空き容量が足りません。";
    case EISDIR:
      return "同じ名前のフォルダーがあります。";
    case EEXIST:
      return "同じ名前のファイルがあります。";
    case ENOTDIR:
      return "フォルダーの場所が正しくありません。";
    case ELOOP:
      return "シンボリックリンクの参照先をたどれません。";
    case EBUSY:
      return WithNumber("ファイルがほかのプログラムに使われています", errorNumber);
    case EXDEV:
      return WithNumber("別のドライブにあるファイルとは置き換えられません", errorNumber);
    case EIO:
      return WithNumber("ディスクを読み書きできませんでした", errorNumber);
    case ENOTEMPTY:
      return WithNumber("同じ名前の、空でないフォルダーがあります", errorNumber);
    case ENAMETOOLONG:
      return WithNumber("ファイルの名前か場所が長すぎます", errorNumber);
    case EMFILE:
    case ENFILE:
      return WithNumber("開いているファイルが多すぎます", errorNumber);
    case EFBIG:
      return WithNumber("ファイルがシステムの扱える大きさを超えます", errorNumber);
    case ENOMEM:
      return WithNumber("メモリが足りません", errorNumber);
    default:
      return "システムエラー（番号 " + std::to_string(errorNumber) + "）が起きました。";
  }
}

// A file as the messages name it. A name given empty, as on a command line, is said in words:
// empty quotes would read as a slip of the program's.
std::string Quoted(const std::string& name) {
  // The name goes in unaltered between the brackets, so a caller adds none of its own.
  return name.empty() ? std::string("名前のないファイル") : "「" + name + "」";
}

// The middle part of the message. What error.detail means depends on the problem: an errno value,
// a field count, a slot, a state, a table size or an AnswerLogRefusal. A case must read it only in
// the sense that DataProblem gives it.
std::string Problem(const DataError& error) {
  const std::string detail = std::to_string(error.detail);
  switch (error.problem) {
    case DataProblem::CannotOpen:
    case DataProblem::CannotWrite:
    case DataProblem::CommitUnfinished:
    case DataProblem::CannotBackUp:
      return SystemReason(error.detail);
    case DataProblem::JournalUnfinished:
      // The opening names the journal, which is error.file here, so the data file that could not
      // be replaced has to be named with the reason.
      return Quoted(error.partner) + "：" + SystemReason(error.detail);
    case DataProblem::NotRegularFile:
      return "通常のファイルではありません（フォルダーや装置など）。";
    case DataProblem::TooLarge:
      return "ファイルが大きすぎます（256 MiB まで）。";
    case DataProblem::NoRoomForBackup:
      return "ディスクの空き容量が、バックアップと保存の両方には足りません。";
    case DataProblem::BackupNotFolder:
      return "「backup」がフォルダーではありません（ほかの場所へのリンクかファイルです）。";
    case DataProblem::AlreadyRunning:
      return "ProVokaro2 はこのデータですでに起動しています。\r"
             "先に起動した ProVokaro2 をお使いください。";
    case DataProblem::NoDataHome:
      // Here error.file holds the name of an environment variable, not of a file, so it is not put
      // through Quoted; Opening leaves it out for the same reason.
      return "環境変数 " + error.file + " が設定されていないか、絶対パスではありません。";
    case DataProblem::BadEncoding:
      return "Shift_JIS として読めない文字があります。";
    case DataProblem::UnclosedQuote:
      return "文字列を閉じる「\"」がありません。";
    case DataProblem::TextAfterQuote:
      return "「\"」で閉じた文字列の後に余分な文字があります。";
    case DataProblem::StrayQuote:
      return "「\"」の位置が正しくありません。";
    case DataProblem::FieldCount:
      return "項目の数が正しくありません（1行に " + detail + " 項目必要です）。";
    case DataProblem::TooFewSettings:
      return "設定が18項目そろっていません。";
    case DataProblem::NumberOutOfRange:
      return "数値が大きすぎるか小さすぎて扱えません。";
    case DataProblem::MaxWordsNotWhole:
      return "最大登録可能単語数(1)が0以上の整数ではありません。";
    case DataProblem::FilterNotNumber:
      return "問題フィルタの確率(" + detail + ")が数値ではありません。";
    case DataProblem::NotWholeNumber:
      return "整数でない値があります。";
    case DataProblem::OutOf16Bits:
      return "値が大きすぎるか小さすぎます（-32768 から 32767 まで）。";
    case DataProblem::BadState:
      return "習得度の値 " + detail + " が 0 から 3 の範囲にありません。";
    case DataProblem::TooManyEntries:
      return "単語の数が最大登録可能単語数 " + detail + " を超えています。";
    case DataProblem::NoRecord:
      return "見出しの行もない空のファイルです。";
    case DataProblem::BookNameRefused:
      return "単語帳の名前に使えない文字が含まれているか、名前が長すぎます。";
    case DataProblem::BookExists:
      // A partner means the clash is with a name spelled differently. Without naming that book,
      // the learner would look in vain for one with the very name typed.
      if (!error.partner.empty()) {
        return "名前が大文字と小文字や文字の組み立て方だけ違う単語帳「" + error.partner +
               "」がすでにあります。";
      }
      return "同じ名前の単語帳がすでにあります。";
    case DataProblem::ListRefused:
      return "一覧のこの行は登録できません。";
    case DataProblem::HistoryBroken:
      return "学習の記録として読めない行があります。";
    case DataProblem::HistoryNotWritten:
      // Detail 0 means that no system call failed, so there is no errno value to explain and the
      // fixed sentence stands in.
      return error.detail ? SystemReason(error.detail)
                          : std::string("通常のファイルではないか、大きすぎます。");
    case DataProblem::AnswerLogNotWritten:
      return SystemReason(error.detail);
    case DataProblem::AnswerLogSetAside:
      // The cast undoes the storing of an AnswerLogRefusal as an int. A number that matches no
      // enumerator falls through to the empty reason below.
      switch (static_cast<AnswerLogRefusal>(error.detail)) {
        case AnswerLogRefusal::OtherFiles:
          return "今の単語と記録のファイルに続く記録ではありません（ファイルが入れ替えられたか、"
                 "ほかのフォルダーから写されたものです）。";
        case AnswerLogRefusal::DoesNotFit:
          return "今の単語と記録に合わない解答があります。";
        case AnswerLogRefusal::Unreadable:
          return "解答の記録として読めない行があります。";
        case AnswerLogRefusal::NotRegularFile:
          return "通常のファイルではないか、大きすぎます。";
      }
      return {};
  }
  // Reached only with a value outside DataProblem. The switch has no default, so a compiler that
  // warns of unhandled enumerators can point out a newly added problem.
  return {};
}

std::string Opening(const DataError& error) {
  const std::string file = Quoted(error.file);
  switch (error.problem) {
    case DataProblem::CannotWrite:
      return file + "に書き込めませんでした。";
    case DataProblem::CommitUnfinished:
      return file + "への書き込みを最後まで終えられませんでした。";
    case DataProblem::JournalUnfinished:
      return file + "に記録された保存を完了できませんでした。";
    case DataProblem::AlreadyRunning:
      return file + "のデータは使用中です。";
    case DataProblem::NoDataHome:
      return "データフォルダーの場所がわかりません。";
    case DataProblem::CannotBackUp:
    case DataProblem::BackupNotFolder:
      return "バックアップ" + file + "を作れませんでした。";
    case DataProblem::NoRoomForBackup:
      return "バックアップ" + file + "を作りませんでした。";
    case DataProblem::BookNameRefused:
    case DataProblem::BookExists:
    case DataProblem::ListRefused:
      return "単語帳" + file + "を作れませんでした。";
    case DataProblem::HistoryNotWritten:
      return "学習の記録" + file + "を更新できませんでした。";
    case DataProblem::AnswerLogNotWritten:
      return "解答の記録" + file + "に書き込めませんでした。";
    case DataProblem::AnswerLogSetAside:
      return "前回の解答の記録" + file + "は使いませんでした。";
    // Covers the read and format problems together. A new problem that is not about reading needs
    // its own case above, or its message will claim that the file could not be read.
    default:
      return file + "を読み込めません。";
  }
}

// The last part of the message. Each text brings its own leading CR, so a problem with nothing to
// add returns an empty string and leaves no blank line at the end.
std::string Closing(const DataError& error) {
  switch (error.problem) {
    case DataProblem::CannotWrite:
      // A partner is set when two files were being saved as one, and then the learner is told that
      // both are unchanged.
      if (!error.partner.empty()) {
        return "\r" + Quoted(error.file) + "も「" + error.partner + "」も変更されていません。";
      }
      return "\rファイルは変更されていません。";
    case DataProblem::CommitUnfinished:
      return "\r書き込みは次に保存するとき、または次回の起動時に完了します。";
    case DataProblem::JournalUnfinished:
      return "\r次回の起動時に、もう一度完了させます。";
    case DataProblem::CannotBackUp:
    case DataProblem::NoRoomForBackup:
    case DataProblem::BackupNotFolder:
      return "\rバックアップなしで保存を続けます。";
    case DataProblem::BookNameRefused:
    case DataProblem::BookExists:
    case DataProblem::ListRefused:
      return "\r何も書き込んでいません。";
    case DataProblem::HistoryBroken:
      // Without a partner the file was not moved, so the promise of a new history must not be
      // made.
      if (error.partner.empty()) return {};
      return "\r" + Quoted(error.partner) + "に移して、新しい学習の記録を始めます。";
    case DataProblem::HistoryNotWritten:
      return "\r単語の記録は保存されています。学習の記録は次に保存するときに更新します。";
    case DataProblem::AnswerLogNotWritten:
      return "\rこれからの解答は、終了するときなど次に保存するときまでメモリーにだけ残ります。";
    case DataProblem::AnswerLogSetAside:
      // The tables start from the files either way; only the mention of where the log went depends
      // on the partner.
      if (error.partner.empty()) return "\r単語と記録はファイルのとおりに始めます。";
      return "\r" + Quoted(error.partner) + "に移して、単語と記録はファイルのとおりに始めます。";
    default:
      return {};
  }
}

}  // namespace

std::string Describe(const DataError& error) {
  std::string text = Opening(error) + '\r';
  if (error.line > 0) text += std::to_string(error.line) + " 行目：";
  return text + Problem(error) + Closing(error);
}

// Only a System failure carries an errno value in file.error, so the other two leave detail at 0.
// The line is 0 throughout, as the failure concerns the whole file, and Describe then prints no
// line number.
DataError CannotRead(std::string_view name, const FileBytes& file) {
  switch (file.failure) {
    case ReadFailure::NotRegularFile:
      return {std::string(name), 0, DataProblem::NotRegularFile};
    case ReadFailure::TooLarge:
      return {std::string(name), 0, DataProblem::TooLarge};
    case ReadFailure::System:
      break;
  }
  // Stands after the switch so that every path returns, including a failure value that no case
  // names.
  return {std::string(name), 0, DataProblem::CannotOpen, file.error};
}

}  // namespace core
