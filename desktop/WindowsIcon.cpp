// Renders the program's SVG icon as a Windows icon file, which the executable carries as a
// resource for Explorer, the Start menu and the taskbar: one PNG image per size Windows asks for,
// from the smallest of a list to the largest of a tile. Qt Svg draws it, as it draws the icon
// inside the program.
//
// render_windows_icon <icon.svg> <icon.ico>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

QByteArray Png(QSvgRenderer& renderer, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_windows_icon <icon.svg> <icon.ico>\n");
    return 2;
  }
  QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render_windows_icon: cannot render %s\n", argv[1]);
    return 1;
  }
  QList<QByteArray> images;
  for (const int size : kSizes) images.append(Png(renderer, size));

  // The icon directory, an entry per image, then the images; 0 stands for a side of 256.
  QByteArray icon;
  QDataStream out(&icon, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out << quint16(0) << quint16(1) << quint16(images.size());
  quint32 offset = 6 + 16 * images.size();
  for (qsizetype i = 0; i < images.size(); ++i) {
    const quint8 side = kSizes[i] == 256 ? 0 : quint8(kSizes[i]);
    out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
        << quint32(images[i].size()) << offset;
    offset += quint32(images[i].size());
  }
  for (const QByteArray& image : images) out.writeRawData(image.constData(), int(image.size()));

  QFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::WriteOnly) || file.write(icon) != icon.size()) {
    std::fprintf(stderr, "render_windows_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
