/*
 * Builds the Japanese message for a DataError. Describe names the file and says whether reading or
 * writing failed, then adds the line number, if there is one, and the reason. Problem picks the
 * reason by problem code and hands system failures to SystemReason, which turns the errno value in
 * the detail text back into a number.
 */
#include "core/DataError.h"

#include <cerrno>
#include <cstdlib>

namespace {

std::string SystemReason(const std::string& errorNumber) {
  switch (std::atoi(errorNumber.c_str())) {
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
    case ENOTDIR:
      return "フォルダーの場所が正しくありません。";
    default:
      return "システムエラー（番号 " + errorNumber + "）が起きました。";
  }
}

std::string Problem(const DataError& error) {
  switch (error.problem) {
    case DataProblem::CannotOpen:
    case DataProblem::CannotWrite:
      return SystemReason(error.detail);
    case DataProblem::BadEncoding:
      return "Shift_JIS として読めない文字があります。";
    case DataProblem::UnclosedQuote:
      return "文字列を閉じる「\"」がありません。";
    case DataProblem::TextAfterQuote:
      return "「\"」で閉じた文字列の後に余分な文字があります。";
    case DataProblem::StrayQuote:
      return "「\"」の位置が正しくありません。";
    case DataProblem::FieldCount:
      return "項目の数が正しくありません（1行に " + error.detail + " 項目必要です）。";
    case DataProblem::TooFewSettings:
      return "設定が18項目そろっていません。";
    case DataProblem::MaxWordsNotWhole:
      return "最大登録可能単語数(1)が0以上の整数ではありません。";
    case DataProblem::FilterNotNumber:
      return "問題フィルタの確率(" + error.detail + ")が数値ではありません。";
    case DataProblem::NotWholeNumber:
      return "整数でない値があります。";
    case DataProblem::OutOf16Bits:
      return "値が大きすぎるか小さすぎます（-32768 から 32767 まで）。";
    case DataProblem::BadState:
      return "習得度の値 " + error.detail + " が 0 から 3 の範囲にありません。";
    case DataProblem::TooManyEntries:
      return "単語の数が最大登録可能単語数 " + error.detail + " を超えています。";
    case DataProblem::NoRecord:
      return "見出しの行もない空のファイルです。";
  }
  return {};
}

}  // namespace

std::string Describe(const DataError& error) {
  // Only CannotWrite is worded as a failed save; every other problem reads as a failed load.
  const bool writing = error.problem == DataProblem::CannotWrite;
  std::string text =
      "「" + error.file + "」" + (writing ? "に書き込めませんでした。" : "を読み込めません。");
  text += '\r';
  if (error.line > 0) text += std::to_string(error.line) + " 行目：";
  text += Problem(error);
  // This holds only if CannotWrite is reported before anything has been replaced.
  if (writing) text += "\rファイルは変更されていません。";
  return text;
}
