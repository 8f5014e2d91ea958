// Drawing the review sheet: each monster's first problem in one row, through the real
// notation renderer and in the labels' own font.
#include "formcheck/review.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "formcheck/formcheck.h"
#include "notation/notation.h"
#include "state/tables.h"

namespace nomorika::formcheck {

namespace {

constexpr int kScale = 2;
constexpr int kMargin = 12, kGap = 16;
constexpr int kNumberW = 130;
// The notation pictures are cut after the last column a line can reach (24 + 28 cells).
constexpr int kNotationW = 256;
constexpr int kTextW = kPart1Label.width * kScale;
constexpr int kPart2W = kNotationW * kScale, kAnswerW = kNotationW * kScale;
constexpr int kMinNotationH = 26;  // a line of glyphs below its top margin
constexpr int kRowGap = 10;
constexpr int kHeadH = 70;
const QColor kBack(0, 0, 0), kInk(255, 255, 255), kRule(70, 70, 90), kHeading(0, 255, 255), kNote(255, 170, 0);

// The picture cut to `width` and to just below its lowest lit row, at twice its size.
QImage ToImage(const Surface& s, int width) {
  const int w = std::min(width, s.width);
  int h = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < w; ++x)
      if (s.at(x, y) != kBlack) h = y + 1;
  h = std::min(s.height, std::max(h, kMinNotationH) + 3);
  QImage img(w * kScale, h * kScale, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) row[x] = s.at(x / kScale, y / kScale);
  }
  return img;
}

// A text at twice the label's size, wrapped as the label wraps it; its height on the sheet.
int TextHeight(const std::string& text, int designW) {
  const QRect r = QFontMetrics(LabelFont()).boundingRect(QRect(0, 0, designW, 100000), Qt::AlignLeft | Qt::TextWordWrap,
                                                         QString::fromStdString(text));
  return r.height() * kScale;
}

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

  // Each row's three pictures (a null image stands for a text or a note), and its height.
  struct Row {
    QImage part1, part2, answer;
    std::string text1, text2, note;
    int noteX = 0;
    int height = 0;
  };
  std::vector<Row> laid;
  int height = kHeadH + kMargin;
  for (const SheetRow& r : rows) {
    Row row;
    const MonsterProblem* pr = r.file && !r.file->problems.empty() ? &r.file->problems.front() : nullptr;
    if (!pr) {
      row.note = r.file ? "(no problems)" : "(missing or unreadable)";
      row.noteX = xPart1;
    }
    if (pr) {
      if (!pr->part1.codes.empty()) row.part1 = ToImage(RenderNotation(pr->part1.codes, 1, glyphs), kPart1Label.width);
      else row.text1 = pr->part1.text;
      if (!pr->part2.codes.empty()) row.part2 = ToImage(RenderNotation(pr->part2.codes, 2, glyphs), kNotationW);
      else row.text2 = pr->part2.text;
      if (const MonsterAnswer* a = FirstRight(*pr)) row.answer = ToImage(RenderNotation(a->codes, 3, glyphs), kNotationW);
      else {
        row.note = "(no right answer)";
        row.noteX = xAnswer;
      }
    }
    row.height = std::max({TextHeight("MON", kNumberW), TextHeight(row.text1, kPart1Label.width),
                           TextHeight(row.text2, kNotationW), row.part1.height(), row.part2.height(),
                           row.answer.height()}) + kRowGap;
    height += row.height;
    laid.push_back(std::move(row));
  }

  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(kBack);
  QPainter p(&sheet);
  DrawText(p, xNumber, 8, 600, 20, title, kHeading);
  DrawText(p, xPart1, 38, 200, 16, "part 1", kHeading);
  DrawText(p, xPart2, 38, 200, 16, "part 2", kHeading);
  DrawText(p, xAnswer, 38, 200, 16, "first right answer", kHeading);
  int y = kHeadH;
  for (std::size_t i = 0; i < laid.size(); ++i) {
    const Row& row = laid[i];
    p.setPen(kRule);
    p.drawLine(0, y, width, y);
    const int top = y + kRowGap / 2;
    DrawText(p, xNumber, top, kNumberW / kScale, 20, "MON" + std::to_string(rows[i].monster), kHeading);
    if (!row.part1.isNull()) p.drawImage(xPart1, top, row.part1);
    else DrawText(p, xPart1, top, kPart1Label.width, 1000, row.text1, kInk);
    if (!row.part2.isNull()) p.drawImage(xPart2, top, row.part2);
    else DrawText(p, xPart2, top, kNotationW, 1000, row.text2, kInk);
    if (!row.answer.isNull()) p.drawImage(xAnswer, top, row.answer);
    if (!row.note.empty()) DrawText(p, row.noteX, top, kNotationW, 20, row.note, kNote);
    y += row.height;
  }
  p.end();
  return sheet;
}

}  // namespace nomorika::formcheck
