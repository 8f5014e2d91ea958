// Drawing the review sheet: each monster's first problem in one row, through the real
// notation renderer and in the labels' own font.
#include "formcheck/review.h"

#include <QPainter>

#include "formcheck/formcheck.h"
#include "notation/notation.h"
#include "state/tables.h"

namespace nomorika::formcheck {

namespace {

constexpr int kScale = 2;
constexpr int kMargin = 12, kGap = 16;
constexpr int kNumberW = 110;
// The notation pictures are cut after the last column a line can reach (24 + 28 cells).
constexpr int kNotationW = 256;
constexpr int kTextW = kPart1Label.width * kScale;
constexpr int kPart2W = kNotationW * kScale, kAnswerW = kNotationW * kScale;
constexpr int kAnswerH = 89;
constexpr int kRowH = kAnswerH * kScale + 10;
constexpr int kHeadH = 70;
const QColor kBack(0, 0, 0), kInk(255, 255, 255), kRule(70, 70, 90), kHeading(0, 255, 255), kNote(255, 170, 0);

QImage ToImage(const Surface& s, int width) {
  const int w = std::min(width, s.width);
  QImage img(w * kScale, s.height * kScale, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) row[x] = s.at(x / kScale, y / kScale);
  }
  return img;
}

// A text at twice the label's size, wrapped as the label wraps it.
void DrawText(QPainter& p, int x, int y, int designW, int designH, const std::string& text, QColor ink) {
  p.save();
  p.translate(x, y);
  p.scale(kScale, kScale);
  p.setPen(ink);
  p.setFont(LabelFont());
  p.drawText(QRect(0, 0, designW, designH), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(text));
  p.restore();
}

const MonsterAnswer* FirstRight(const MonsterProblem& pr) {
  for (const MonsterAnswer& a : pr.answers)
    if (a.damage == -1) return &a;
  return nullptr;
}

}  // namespace

Surface RenderNotation(const std::string& codes, int target, const Surface& glyphs) {
  NotationState st;
  Tables t;
  SetGlyphCellsInStripOrder(t);
  st.canvas = MakeNotationCanvas(glyphs);
  for (char c : codes) {
    if (c == kEndCode) break;
    DrawNotation(st, t, std::string(1, c), target);
  }
  DrawNotation(st, t, std::string(1, kEndCode), target);
  return NotationTarget(st.canvas, target)->kept();
}

QImage RenderReviewSheet(const std::string& title, const std::vector<SheetRow>& rows, const Surface& glyphs) {
  LabelFont();  // the application the text drawing needs
  const int xNumber = kMargin, xPart1 = xNumber + kNumberW, xPart2 = xPart1 + kTextW + kGap,
            xAnswer = xPart2 + kPart2W + kGap;
  const int width = xAnswer + kAnswerW + kMargin;
  const int height = kHeadH + int(rows.size()) * kRowH + kMargin;
  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(kBack);
  QPainter p(&sheet);

  DrawText(p, xNumber, 8, 600, 20, title, kHeading);
  DrawText(p, xPart1, 38, 200, 16, "part 1", kHeading);
  DrawText(p, xPart2, 38, 200, 16, "part 2", kHeading);
  DrawText(p, xAnswer, 38, 200, 16, "first right answer", kHeading);

  int y = kHeadH;
  for (const SheetRow& r : rows) {
    p.setPen(kRule);
    p.drawLine(0, y, width, y);
    DrawText(p, xNumber, y + 6, kNumberW / kScale, 20, "MON" + std::to_string(r.monster), kHeading);
    const MonsterProblem* pr = r.file && !r.file->problems.empty() ? &r.file->problems.front() : nullptr;
    if (!pr) {
      DrawText(p, xPart1, y + 6, kPart1Label.width, 20, r.file ? "(no problems)" : "(missing or unreadable)", kNote);
      y += kRowH;
      continue;
    }
    if (!pr->part1.codes.empty())
      p.drawImage(xPart1, y + 4, ToImage(RenderNotation(pr->part1.codes, 1, glyphs), kPart1Label.width));
    else
      DrawText(p, xPart1, y + 4, kPart1Label.width, kPart1Label.height, pr->part1.text, kInk);
    if (!pr->part2.codes.empty())
      p.drawImage(xPart2, y + 4, ToImage(RenderNotation(pr->part2.codes, 2, glyphs), kNotationW));
    else
      DrawText(p, xPart2, y + 4, kNotationW, kPart2Label.height, pr->part2.text, kInk);
    if (const MonsterAnswer* a = FirstRight(*pr))
      p.drawImage(xAnswer, y + 4, ToImage(RenderNotation(a->codes, 3, glyphs), kNotationW));
    else
      DrawText(p, xAnswer, y + 6, kNotationW, 20, "(no right answer)", kNote);
    y += kRowH;
  }
  p.end();
  return sheet;
}

}  // namespace nomorika::formcheck
