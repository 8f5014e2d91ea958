// Draws the game's desktop icon at every hicolor size: a friendly round monster on a blue tile,
// with a plus and an equals sign from size 48 up. Each size is drawn afresh (not scaled down from
// the largest), so the small ones stay sharp.
//   iconart <outDir>   writes <outDir>/<n>x<n>/apps/nomorika.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <iostream>

namespace {

void draw(QPainter& p, int n) {
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(n / 256.0, n / 256.0);
  const qreal edge = n <= 24 ? 6 : 10;  // thicker outlines where a pixel is 16 units
  // The tile: sky blue, lighter at the top.
  QLinearGradient sky(0, 8, 0, 248);
  sky.setColorAt(0, QColor(0x5B, 0xC0, 0xF8));
  sky.setColorAt(1, QColor(0x1D, 0x6F, 0xD6));
  p.setPen(QPen(QColor(0x10, 0x3A, 0x78), edge));
  p.setBrush(sky);
  p.drawRoundedRect(QRectF(8, 8, 240, 240), 52, 52);
  // The ground: green grass along the bottom, inside the tile.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x7B, 0xD1, 0x5A));
  p.save();
  QPainterPath clip;
  clip.addRoundedRect(QRectF(8 + edge / 2, 8 + edge / 2, 240 - edge, 240 - edge), 48, 48);
  p.setClipPath(clip);
  p.drawRect(QRectF(0, 196, 256, 60));
  p.restore();
  // The monster: a round orange body with a pale belly.
  p.setPen(n <= 24 ? QPen(Qt::NoPen) : QPen(QColor(0x6B, 0x2E, 0x05), edge));
  p.setBrush(QColor(0xFF, 0x9F, 0x1C));
  QPainterPath body;
  body.moveTo(40, 206);
  body.cubicTo(36, 120, 76, 64, 128, 64);
  body.cubicTo(180, 64, 220, 120, 216, 206);
  body.closeSubpath();
  p.drawPath(body);
  // Eyes: large and white. At the smallest sizes they sit on whole pixels (16 units), with
  // square pupils, so they stay two clear eyes.
  const bool tiny = n <= 24;
  if (tiny) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(64, 112, 48, 64));
    p.drawRect(QRectF(144, 112, 48, 64));
    p.setBrush(QColor(0x1A, 0x1A, 0x2E));
    p.drawRect(QRectF(80, 128, 32, 32));
    p.drawRect(QRectF(160, 128, 32, 32));
  } else {
    p.setPen(QPen(QColor(0x6B, 0x2E, 0x05), edge * 0.6));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(96, 126), 22, 26);
    p.drawEllipse(QPointF(160, 126), 22, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1A, 0x1A, 0x2E));
    p.drawEllipse(QPointF(100, 122), 12, 14);
    p.drawEllipse(QPointF(156, 122), 12, 14);
  }
  if (!tiny) {
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(104, 116), 4, 4);
    p.drawEllipse(QPointF(160, 116), 4, 4);
    // A smile.
    p.setPen(QPen(QColor(0x6B, 0x2E, 0x05), edge * 0.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(104, 142, 48, 34), -20 * 16, -140 * 16);
    // Cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x6B, 0x6B, 170));
    p.drawEllipse(QPointF(70, 164), 12, 8);
    p.drawEllipse(QPointF(186, 164), 12, 8);
  }
  if (n >= 48) {
    // The maths: a plus at the top left and an equals sign at the top right, in sunny yellow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE0, 0x4A));
    p.drawRoundedRect(QRectF(34, 52, 44, 12), 5, 5);
    p.drawRoundedRect(QRectF(50, 36, 12, 44), 5, 5);
    p.drawRoundedRect(QRectF(180, 40, 44, 12), 5, 5);
    p.drawRoundedRect(QRectF(180, 62, 44, 12), 5, 5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: iconart <outDir>\n";
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImage img(n, n, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
      QPainter p(&img);
      draw(p, n);
    }
    const QString dir = QString("%1/%2x%2/apps").arg(argv[1]).arg(n);
    if (!QDir().mkpath(dir) || !img.save(dir + "/nomorika.png", "PNG")) {
      std::cerr << "iconart: cannot write " << dir.toStdString() << "/nomorika.png\n";
      return 1;
    }
  }
  return 0;
}
