// The pictures as the windows get them: from the resources linked into the executable, rendered by
// Qt's SVG renderer at the size the layout gives them.
#include <algorithm>
#include <cstdlib>

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QRegularExpression>
#include <QSize>
#include <QSvgRenderer>
#include <QTest>

namespace {

// A pixel of the rendered picture and the colour expected there.
struct Sample {
  QPoint at;
  QColor colour;
};

// The centre is a pixel of the rendered image, the hue is in degrees from 0 to 359, and `lit` says
// whether that hue or a grey is expected.
struct Lamp {
  QPoint centre;
  int hue;
  bool lit;
};

QImage Render(QSvgRenderer& renderer, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels. Filled like this, whatever the picture leaves uncovered
  // reads as alpha 0.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

// Hues lie on a circle: 350 and 10 differ by 340, but the shorter way round is 360 - 340 = 20. Red
// at 0 needs this, as its shades fall on both sides of 0.
int HueDistance(int a, int b) {
  const int d = std::abs(a - b) % 360;
  return std::min(d, 360 - d);
}

// Lamp centres and hues: blue on the left, yellow in the middle, red on the right.
QList<Lamp> Lamps(QList<QPoint> centres, bool blue, bool yellow, bool red) {
  // Needs three centres, from left to right; the flags only set what is expected of each lamp.
  return {{centres[0], 220, blue}, {centres[1], 50, yellow}, {centres[2], 0, red}};
}

}  // namespace

// Lets the lists travel through addColumn and QFETCH, which pass values by their registered type.
Q_DECLARE_METATYPE(QList<Sample>)
Q_DECLARE_METATYPE(QList<Lamp>)

class ArtTest : public QObject {
  Q_OBJECT

 private slots:
  // A picture that the renderer only half understands still loads as valid, with a warning.
  void init() { QTest::failOnWarning(QRegularExpression(".*")); }

  // Qt Test calls this before picture(), which then runs once for each row. The sample points are
  // pixels at the row's size.
  void picture_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<Sample>>("samples");

    const QColor pink(0xff, 0xb4, 0xd2);
    const QColor teal(0x0e, 0x4a, 0x4c);
    const QColor cream(0xf6, 0xec, 0xc9);
    const QColor greyGreen(0x7f, 0x96, 0x83);
    QTest::addRow("right") << "right" << QSize(200, 201)
                           << QList<Sample>{{{3, 198}, pink},
                                            {{196, 3}, pink},
                                            {{100, 30}, QColor(0xff, 0xe6, 0x30)},
                                            {{54, 74}, Qt::black},
                                            {{113, 74}, Qt::black},
                                            {{28, 175}, QColor(0x7b, 0x2d, 0xb4)},
                                            {{125, 172}, QColor(0xe4, 0x1b, 0x1b)}};
    QTest::addRow("wrong") << "wrong" << QSize(200, 200)
                           << QList<Sample>{{{5, 5}, teal},
                                            {{196, 196}, teal},
                                            {{100, 100}, cream},
                                            {{100, 136}, cream},
                                            {{26, 179}, cream}};
    QTest::addRow("hint") << "hint" << QSize(48, 48)
                          << QList<Sample>{{{1, 1}, greyGreen},
                                           {{46, 46}, greyGreen},
                                           {{24, 41}, QColor(0xd8, 0x1e, 0x1e)},
                                           {{6, 22}, QColor(0xff, 0xe0, 0x20)}};
    // The corner sample expects alpha 0: the icon's background must stay transparent there.
    QTest::addRow("icon") << "icon" << QSize(64, 64)
                          << QList<Sample>{{{3, 40}, QColor(0x1d, 0x3a, 0x56)},
                                           {{0, 0}, Qt::transparent}};
  }

  void picture() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QList<Sample>, samples);

    QSvgRenderer renderer(":/art/" + name + ".svg");
    QVERIFY(renderer.isValid());
    // The samples are placed for this size, so a picture drawn to another one is reported here
    // rather than as wrong colours.
    QCOMPARE(renderer.defaultSize(), size);
    const QImage image = Render(renderer, size);
    for (const Sample& sample : samples) {
      const QColor actual = image.pixelColor(sample.at);
      // Each channel may be off by 4 of 255, which leaves room for rounding in the renderer: for
      // 180, anything from 176 to 184 passes. Alpha counts too, so a missing shape does not pass
      // for a black one.
      QVERIFY2(
          std::abs(actual.red() - sample.colour.red()) <= 4 &&
              std::abs(actual.green() - sample.colour.green()) <= 4 &&
              std::abs(actual.blue() - sample.colour.blue()) <= 4 &&
              std::abs(actual.alpha() - sample.colour.alpha()) <= 4,
          qPrintable(QString("(%1, %2) is %3, expected %4")
                         .arg(sample.at.x())
                         .arg(sample.at.y())
                         .arg(actual.name(QColor::HexArgb), sample.colour.name(QColor::HexArgb))));
    }
  }

  // `size` is what the file itself declares, `renderSize` what it is drawn at. They differ only
  // for the icon, and the lamp centres are always in pixels of `renderSize`.
  void lamps_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("renderSize");
    QTest::addColumn<QList<Lamp>>("lamps");

    const QList<QPoint> signal{{13, 12}, {30, 12}, {47, 12}};
    const QSize nominal(60, 25);
    QTest::addRow("lamp0 all lit")
        << "lamp0" << nominal << nominal << Lamps(signal, true, true, true);
    QTest::addRow("lamp1 red") << "lamp1" << nominal << nominal
                               << Lamps(signal, false, false, true);
    QTest::addRow("lamp2 yellow") << "lamp2" << nominal << nominal
                                  << Lamps(signal, false, true, false);
    QTest::addRow("lamp3 blue") << "lamp3" << nominal << nominal
                                << Lamps(signal, true, false, false);
    QTest::addRow("lamp4 none") << "lamp4" << nominal << nominal
                                << Lamps(signal, false, false, false);
    // At a quarter of its size, pixel (3, 4) covers x from 12 to 16 and y from 16 to 20 of the 64
    // px icon. This shows that the three lamps can still be told apart when the icon is small.
    QTest::addRow("icon at 16 px") << "icon" << QSize(64, 64) << QSize(16, 16)
                                   << Lamps({{3, 4}, {8, 4}, {12, 4}}, true, true, true);
  }

  void lamps() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QSize, renderSize);
    QFETCH(QList<Lamp>, lamps);

    QSvgRenderer renderer(":/art/" + name + ".svg");
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
    const QImage image = Render(renderer, renderSize);
    for (const Lamp& lamp : lamps) {
      // In HSV one number tells the colour and another how strong it is, so shading within a lamp
      // matters less than it would in RGB.
      const QColor actual = image.pixelColor(lamp.centre).toHsv();
      const QString seen = QString("lamp at (%1, %2) is %3")
                               .arg(lamp.centre.x())
                               .arg(lamp.centre.y())
                               .arg(actual.name(QColor::HexArgb));
      // Checked before the colours: a transparent pixel reads as black with saturation 0 and would
      // pass for an unlit lamp.
      QCOMPARE(actual.alpha(), 255);
      if (lamp.lit) {
        // Strong, bright and near its hue. Yellow at 50 and red at 0 lie 50 apart, so with less
        // than 25 allowed no hue passes for both. Saturation is needed besides the hue, since Qt
        // gives a grey the hue -1, only 1 away from red.
        QVERIFY2(actual.hsvSaturation() > 120 && actual.value() > 180 &&
                     HueDistance(actual.hsvHue(), lamp.hue) < 25,
                 qPrintable(seen + ", expected lit"));
      } else {
        // Only the lack of colour counts; the grey may be light or dark.
        QVERIFY2(actual.hsvSaturation() < 16, qPrintable(seen + ", expected grey"));
      }
    }
  }
};

// Supplies main() with the Qt application object. The class is declared in a .cpp file, so moc's
// output has to be included after it.
QTEST_MAIN(ArtTest)
#include "ArtTest.moc"
