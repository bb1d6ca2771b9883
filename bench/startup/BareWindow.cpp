// The floor of the start-up benchmark: a Qt window the size of the main window, with a menu bar
// and one label, shown after the dictionary beside the executable has been read and converted in
// one call into a table of word and meaning. No program could show its dictionary with less.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/Cp932.h"

using namespace core;

namespace {

// The records "word","meaning" CR LF after the header record.
std::vector<std::array<std::string, 2>> ReadTable(std::string_view text) {
  std::vector<std::array<std::string, 2>> table;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    const std::string_view line = text.substr(0, end);
    const std::size_t split = line.find("\",\"");
    table.push_back({std::string(line.substr(1, split - 1)),
                     std::string(line.substr(split + 3, line.size() - split - 4))});
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
  }
  return table;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/English.dat"));
  if (!file.open(QIODevice::ReadOnly)) return 1;
  const Cp932Result text = DecodeCp932(file.readAll().toStdString());
  if (!text.text) return 1;
  const std::vector<std::array<std::string, 2>> table = ReadTable(*text.text);

  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("ファイル"));
  window.setCentralWidget(new QLabel(QString::fromStdString(table.back()[1])));
  window.resize(639, 471 + window.menuBar()->sizeHint().height());
  window.show();
  return app.exec();
}
