// What the windows show, measured on the rendered widgets: whole names in the designed boxes,
// nine whole rows in the message window, and crisp direction buttons on dense screens.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <set>

#include "dialogs/textw_design.h"
#include "flow/rpgw_design.h"
#include "qt_test_app.h"

namespace nomorika {
namespace {

// The widest of the characters a name may be made of, in a font.
QString widestNameCharacter(const QFont& font) {
  QFontMetrics m(font);
  QString widest;
  int most = -1;
  for (auto [lo, hi] : {std::pair{0x3041, 0x3096}, {0x30A1, 0x30FA}, {0x4E00, 0x9FFF}, {0xFF01, 0xFF5E}})
    for (char32_t c = char32_t(lo); c <= char32_t(hi); ++c) {
      if (!m.inFontUcs4(c)) continue;
      const QString s = QString::fromUcs4(&c, 1);
      if (m.horizontalAdvance(s) > most) most = m.horizontalAdvance(s), widest = s;
    }
  return widest;
}

TEST(Layout, TheLongestNamesShowWholeInTheNameBoxTheBookListAndTheStatusLine) {
  // As designed, and in windows enlarged 2 and 3 times (fonts do not grow quite in proportion).
  for (int factor : {1, 2, 3}) {
    SCOPED_TRACE("factor " + std::to_string(factor));
    test::BareHost bare;
    bare.host.setWindowScale(factor);
    Form w = MakeRpgw();
    bare.host.show(w);
    const QString widest = widestNameCharacter(fontFor(w["Text1"].font, factor)).repeated(8);
    for (const QString& name : {QString("ああああああああ"), QString("ＷＷＷＷＷＷＷＷ"), widest}) {
      const std::string n = name.toStdString();
      w["Text1"].text = n;
      w["List1"].items.assign(8, n);
      w["Label1"].caption = " 主人公：" + n + "  レベル： 30";
      bare.host.afterEvent();

      auto* box = bare.widget<QLineEdit>(w, "Text1");
      EXPECT_GE(box->font().pixelSize(), 11);
      // With the whole text in view the cursor at its end stands one text width from its start;
      // a box that must scroll to show the end puts it nearer.
      auto cursorX = [box] {
        box->grab();  // the box scrolls its text when it paints
        return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
      };
      box->end(false);
      const int endX = cursorX();
      box->home(false);
      const int startX = cursorX();
      EXPECT_EQ(endX - startX, QFontMetrics(box->font()).horizontalAdvance(name)) << "the name box cuts " << n;
      EXPECT_LE(endX, box->contentsRect().right()) << n;

      auto* list = bare.widget<QListWidget>(w, "List1");
      list->grab();
      EXPECT_GE(list->font().pixelSize(), 11);
      EXPECT_FALSE(list->verticalScrollBar()->isVisible()) << "all eight books fit: no scroll bar";
      EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
      const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
      int inView = 0, room = list->viewport()->width();
      for (int row = 0; row < 8; ++row) {
        const QRect r = list->visualItemRect(list->item(row));
        inView += list->viewport()->rect().contains(r);
        room = std::min(room, r.width() - 2 * margin);
      }
      EXPECT_EQ(inView, 8) << "rows wholly in view";
      EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(name), room) << "the book list cuts " << n;

      auto* status = bare.widget<QLabel>(w, "Label1");
      EXPECT_GE(status->font().pixelSize(), 11);
      EXPECT_LE(QFontMetrics(status->font()).horizontalAdvance(status->text()), status->contentsRect().width())
          << "the status line cuts " << status->text().toStdString();
    }
  }
}

QRgb qcolorOf(Pixel p) { return QRgb(p & 0xFFFFFF); }

// Dark pixels of an image in rows [top, bottom).
int inkIn(const QImage& img, int top, int bottom) {
  int ink = 0;
  for (int y = std::max(0, top); y < std::min(img.height(), bottom); ++y)
    for (int x = 0; x < img.width(); ++x) ink += qGray(img.pixel(x, y)) < 128;
  return ink;
}

TEST(Layout, TheMessageWindowShowsNineWholeRowsOfFourteenCharacters) {
  for (int factor : {1, 2, 3}) {
    SCOPED_TRACE("factor " + std::to_string(factor));
    test::BareHost bare;
    bare.host.setWindowScale(factor);
    auto textw = MakeTextw();
    Control& mado = (*textw)["mado"];
    const std::string row = "漢字の問題を解いて進もう。冒";  // fourteen full-width characters
    mado.picture->print(row);
    bare.host.show(*textw);
    QWidget* view = bare.widget<QWidget>(*textw, "mado");
    ASSERT_EQ(view->size(), QSize(225, 145) * factor);
    const QImage one = view->grab().toImage();
    const int pitch = fontFor(mado.font, factor).pixelSize();
    const int oneRow = inkIn(one, 0, one.height());
    ASSERT_GT(oneRow, 0);
    // Nothing of the row reaches past the right edge: the same row in a wider box has no more ink.
    for (int i = 1; i < 9; ++i) mado.picture->print(row);
    bare.host.afterEvent();
    const QImage nine = view->grab().toImage();
    EXPECT_EQ(inkIn(nine, 8 * pitch, nine.height()), oneRow) << "the ninth row is cut";
    EXPECT_EQ(inkIn(nine, 0, nine.height()), 9 * oneRow);
    mado.picture->print(row);  // a tenth row falls outside
    bare.host.afterEvent();
    EXPECT_LT(inkIn(view->grab().toImage(), 9 * pitch, 145 * factor), oneRow);
  }
}

TEST(Layout, TheRowFitsTheWidthOfTheMessageWindow) {
  test::BareHost bare;
  auto textw = MakeTextw();
  Control& mado = (*textw)["mado"];
  const QFont font = fontFor(mado.font);
  const QString widest = widestNameCharacter(font).repeated(14);
  mado.picture->print(widest.toStdString());
  bare.host.show(*textw);
  QWidget* view = bare.widget<QWidget>(*textw, "mado");
  // The same row drawn with room to spare has as much ink as in the window.
  QImage wide(400, 40, QImage::Format_RGB32);
  wide.fill(Qt::white);
  QPainter p(&wide);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QPoint(1, QFontMetrics(font).ascent()), widest);
  p.end();
  EXPECT_EQ(inkIn(view->grab().toImage(), 0, 40), inkIn(wide, 0, 40));
}

// The setup screen as a pupil reads it: the first book stands clear of the list's frame and the
// last one is whole, and the frequency bar's handle stands out from its groove, which stands
// out from the dark window.
TEST(Layout, TheBookListAndTheFrequencyBarAreEasyToRead) {
  test::BareHost bare;
  Form w = MakeRpgw();
  w["List1"].items.assign(8, "未登録");
  bare.host.show(w);

  auto* list = bare.widget<QListWidget>(w, "List1");
  const int frame = list->frameWidth();
  const QImage all = list->grab().toImage();
  const QImage inside = all.copy(frame, frame, all.width() - 2 * frame, all.height() - 2 * frame);
  int firstInk = -1, lastInk = -1;
  for (int y = 0; y < inside.height(); ++y)
    if (inkIn(inside, y, y + 1) > 0) {
      if (firstInk < 0) firstInk = y;
      lastInk = y;
    }
  EXPECT_GE(firstInk, 2) << "the first book touches the frame";
  EXPECT_LT(lastInk, inside.height() - 1) << "the last book is cut";
  EXPECT_FALSE(list->verticalScrollBar()->isVisible());

  auto* bar = bare.widget<QScrollBar>(w, "HScroll1");
  ASSERT_EQ(bar->value(), 5);  // the handle in the middle
  const QImage img = bar->grab().toImage();
  const int handle = qGray(img.pixel(img.width() / 2, img.height() / 2));
  const int groove = qGray(img.pixel(img.width() / 4, img.height() / 2));
  const int window = qGray(qcolorOf(w.backColor));
  EXPECT_GE(handle - groove, 60) << "handle " << handle << ", groove " << groove;
  EXPECT_GE(groove - window, 60) << "groove " << groove << ", window " << window;
}

TEST(Layout, DirectionButtonIconsStayCrispOnADenseScreen) {
  test::BareHost bare;
  Form w = MakeRpgw();
  // A checkerboard: any smoothing when the icon is enlarged makes colours between the two.
  auto& pic = *w["button1"].picture;
  const Pixel a = rgb(0, 0, 255), b = rgb(255, 255, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) pic.box(x, y, 1, 1, (x + y) % 2 ? a : b);
  bare.host.show(w);
  auto* button = bare.widget<QPushButton>(w, "button1");
  const QImage icon = button->icon().pixmap(QSize(32, 32), 2.0).toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(icon.size(), QSize(64, 64));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(icon.pixel(x, y) & 0xFFFFFF, QRgb(((x / 2 + y / 2) % 2 ? a : b) & 0xFFFFFF)) << x << "," << y;

  // The button as a screen of pixel ratio 2 shows it: the middle of the icon holds the two
  // colours only (the button is disabled until an adventure starts; its picture then shows).
  w["button1"].enabled = true;
  bare.host.afterEvent();
  QPixmap shown(button->size() * 2);
  shown.setDevicePixelRatio(2);
  button->render(&shown);
  const QImage img = shown.toImage().convertToFormat(QImage::Format_RGB32);
  // Every logical pixel of the icon is a block of 2 x 2 device pixels of one colour (the
  // style's shading of the button face may shift it by a shade): nothing is smoothed.
  auto near = [](QRgb p, QRgb q) {
    return std::abs(qRed(p) - qRed(q)) <= 8 && std::abs(qGreen(p) - qGreen(q)) <= 8 && std::abs(qBlue(p) - qBlue(q)) <= 8;
  };
  const QPoint mid = img.rect().center() / 2 * 2;
  int contrasts = 0;
  for (int y = mid.y() - 16; y < mid.y() + 16; y += 2)
    for (int x = mid.x() - 16; x < mid.x() + 16; x += 2) {
      const QRgb p = img.pixel(x, y);
      EXPECT_TRUE(near(img.pixel(x + 1, y), p) && near(img.pixel(x, y + 1), p) && near(img.pixel(x + 1, y + 1), p))
          << "a smoothed pixel at " << x << "," << y;
      contrasts += qBlue(img.pixel(x + 2, y)) - qBlue(p) > 50 || qBlue(p) - qBlue(img.pixel(x + 2, y)) > 50;
    }
  EXPECT_EQ(contrasts, 16 * 16) << "the checkerboard shows, block by block";
}

}  // namespace
}  // namespace nomorika
