// Measuring texts in the battle window's label font, and reading the glyph strip.
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "base/datafile.h"
#include "common/art.h"
#include "formcheck/formcheck.h"
#include "platform/form.h"

namespace nomorika::formcheck {

namespace {

constexpr double kLabelPoints = 11.25;

// A program without its own application object (the test runner) gets one, offscreen.
void EnsureApplication() {
  if (QGuiApplication::instance()) return;
  UseOffscreenUnlessSet();
  static int argc = 1;
  static char name[] = "formcheck";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

}  // namespace

void UseOffscreenUnlessSet() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }

std::optional<Surface> ToolGlyphs(const char* tool, const std::string& gameDir) {
  try {
    return LoadGlyphStrip(gameDir, NOMORIKA_SOURCE_DIR "/content/art/glyphs.art");
  } catch (const DataError& e) {
    std::cerr << tool << ": no glyph strip: " << e.what() << "\n";
    return std::nullopt;
  }
}

// The face and pixel size the Qt binding gives the design's proportional gothic font: the
// IPA proportional gothic, sized in pixels at 96 dpi so layouts hold on any screen.
QFont LabelFont() {
  EnsureApplication();
  const Font design{kPGothic, kLabelPoints};
  QFont font(design.face == kGothic ? "IPAGothic" : "IPAPGothic");
  font.setPixelSize(std::max(1, int(std::lround(design.points * 96.0 / 72.0))));
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

TextMeasure::TextMeasure() {
  font_ = std::make_unique<QFont>(LabelFont());
  metrics_ = std::make_unique<QFontMetrics>(*font_);
}

TextMeasure::~TextMeasure() = default;

std::string TextMeasure::family() const { return QFontInfo(*font_).family().toStdString(); }
std::string TextMeasure::wantedFamily() const { return font_->family().toStdString(); }
int TextMeasure::pixelSize() const { return font_->pixelSize(); }

Box TextMeasure::wrapped(const std::string& text, int width) const {
  const QRect r = metrics_->boundingRect(QRect(0, 0, width, 100000), Qt::AlignLeft | Qt::TextWordWrap,
                                                    QString::fromStdString(text));
  return {r.width(), r.height()};
}

int TextMeasure::oneLine(const std::string& text) const {
  return metrics_->horizontalAdvance(QString::fromStdString(text));
}

Surface LoadGlyphStrip(const std::string& gameDir, const std::string& artSource) {
  const std::string gra = folderNoCase(gameDir.empty() || gameDir.back() == '/' ? gameDir : gameDir + "/", "GRA2");
  QImage img;
  if (!gameDir.empty() && img.load(QString::fromStdString(findNoCase(gra, "glyphs.png")))) {
    img = img.convertToFormat(QImage::Format_RGB32);
    Surface s(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) s.set(x, y, img.pixel(x, y) | 0xFF000000u);
    return s;
  }
  return readArtFile(artSource).figure;
}

}  // namespace nomorika::formcheck
