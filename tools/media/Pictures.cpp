// The program's pictures, drawn with the toolkit's painter: a rink to scale
// (200 x 85 feet) in both layouts, team badges from the team's colours and
// abbreviation, the league logo and plain player silhouettes.

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "media/Media.h"

namespace kvx::media {

namespace {

QColor FromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

std::vector<std::uint8_t> Encode(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

QFont Face(double pixels, bool bold) {
  QFont f("DejaVu Sans");
  f.setPixelSize(static_cast<int>(pixels));
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Draws a horizontal rink in feet (origin at the top-left of the boards).
void DrawRinkFeet(QPainter& p, const TeamLook* team, bool horizontal) {
  const QColor ice(244, 248, 251), red(200, 30, 40), blue(30, 70, 170), boards(60, 60, 66);
  QPainterPath rink;
  rink.addRoundedRect(QRectF(0, 0, 200, 85), 28, 28);
  p.fillPath(rink, ice);
  p.save();
  p.setClipPath(rink);

  // Goal lines, blue lines and the centre red line.
  p.setPen(Qt::NoPen);
  p.setBrush(red);
  p.drawRect(QRectF(11 - 0.25, 0, 0.5, 85));
  p.drawRect(QRectF(189 - 0.25, 0, 0.5, 85));
  p.drawRect(QRectF(99.5, 0, 1, 85));
  p.setBrush(blue);
  p.drawRect(QRectF(74.5, 0, 1, 85));
  p.drawRect(QRectF(124.5, 0, 1, 85));

  // The five circles and the nine spots.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(blue, 0.45));
  p.drawEllipse(QPointF(100, 42.5), 15, 15);
  p.setPen(QPen(red, 0.45));
  for (double x : {31.0, 169.0})
    for (double y : {20.5, 64.5}) p.drawEllipse(QPointF(x, y), 15, 15);
  p.setPen(Qt::NoPen);
  p.setBrush(blue);
  p.drawEllipse(QPointF(100, 42.5), 0.6, 0.6);
  p.setBrush(red);
  for (double x : {31.0, 80.0, 120.0, 169.0})
    for (double y : {20.5, 64.5}) p.drawEllipse(QPointF(x, y), 1, 1);

  // Centre ice in the home team's colours, over the lines as painted ice is.
  if (team != nullptr) {
    QColor tint = FromBgr(team->BackColor);
    tint.setAlpha(80);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(QPointF(100, 42.5), 15, 15);
    p.save();
    // The lettering reads upright in both layouts.
    if (!horizontal) {
      p.translate(100, 42.5);
      p.rotate(-90);
      p.translate(-100, -42.5);
    }
    p.setFont(Face(7, true));
    QColor text = FromBgr(team->BackColor);
    text.setAlpha(150);
    p.setPen(text);
    p.drawText(QRectF(85, 34, 30, 17), Qt::AlignCenter, QString::fromStdString(team->Abbrev));
    p.restore();
  }

  // Creases and nets.
  for (int end = 0; end < 2; ++end) {
    const double line = end == 0 ? 11 : 189;
    const double dir = end == 0 ? 1 : -1;
    QPainterPath crease;
    crease.moveTo(line, 36.5);
    crease.arcTo(QRectF(line - 6, 36.5, 12, 12), 90, -180 * dir);
    crease.closeSubpath();
    p.setPen(QPen(red, 0.35));
    p.setBrush(QColor(150, 200, 235));
    p.drawPath(crease);
    p.setPen(QPen(QColor(150, 20, 30), 0.45));
    p.setBrush(QColor(225, 225, 230));
    p.drawRect(QRectF(end == 0 ? line - 3.3 : line, 39.5, 3.3, 6));
  }
  p.restore();

  // Boards.
  p.setPen(QPen(boards, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(rink);
}

QImage Rink(bool horizontal, const TeamLook* team) {
  QImage image(horizontal ? kRinkLong : kRinkShort, horizontal ? kRinkShort : kRinkLong, QImage::Format_RGB32);
  image.fill(QColor(205, 210, 216));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Six pixels a foot, less a margin for the boards.
  const double scale = (kRinkLong - 8) / 200.0;
  if (horizontal) {
    p.translate(4, 4);
  } else {
    p.translate(kRinkShort - 4, 4);
    p.rotate(90);
  }
  p.scale(scale, scale);
  DrawRinkFeet(p, team, horizontal);
  return image;
}

QImage Badge(const QString& text, const QString& below, QColor back, QColor fore) {
  QImage image(kLogoSize, kLogoSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QPen(fore, 12));
  p.setBrush(back);
  p.drawEllipse(QRectF(14, 14, kLogoSize - 28, kLogoSize - 28));
  p.setPen(QPen(back.darker(140), 3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(6, 6, kLogoSize - 12, kLogoSize - 12));
  p.setPen(fore);
  p.setFont(Face(text.size() > 3 ? 56 : 72, true));
  p.drawText(QRectF(20, 60, kLogoSize - 40, 100), Qt::AlignCenter, text);
  // The city under the letters, smaller until it fits inside the ring.
  double size = 20;
  while (size > 9 && QFontMetricsF(Face(size, true)).horizontalAdvance(below) > kLogoSize - 70) size -= 1;
  p.setFont(Face(size, true));
  p.drawText(QRectF(30, 160, kLogoSize - 60, 40), Qt::AlignCenter, below);
  return image;
}

}  // namespace

std::vector<std::uint8_t> RinkJpeg(bool horizontal, const TeamLook* team) {
  return Encode(Rink(horizontal, team), "JPG", 90);
}

std::vector<std::uint8_t> LogoJpeg(const TeamLook& team) {
  QColor back = FromBgr(team.BackColor), fore = FromBgr(team.ForeColor);
  // Colours too close to tell apart: the lettering goes white or black.
  if (std::abs(back.lightness() - fore.lightness()) < 60) fore = back.lightness() < 128 ? Qt::white : Qt::black;
  return Encode(Badge(QString::fromStdString(team.Abbrev), QString::fromStdString(team.City).toUpper(), back, fore), "JPG", 92);
}

std::vector<std::uint8_t> LeagueLogoJpeg() {
  return Encode(Badge("KH", "LEAGUE", QColor(20, 40, 90), QColor(235, 240, 250)), "JPG", 92);
}

std::vector<std::uint8_t> GenericJpeg(int kind) {
  QImage image(kGenericWidth, kGenericHeight, QImage::Format_RGB32);
  image.fill(QColor(232, 236, 239));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor figure(112, 120, 128);
  p.setPen(Qt::NoPen);
  p.setBrush(figure);
  // Shoulders and chest.
  QPainterPath body;
  body.moveTo(18, kGenericHeight);
  body.cubicTo(18, 128, 40, 116, 75, 116);
  body.cubicTo(110, 116, 132, 128, 132, kGenericHeight);
  body.closeSubpath();
  p.drawPath(body);
  if (kind == 5) {
    // A goalie: the mask with its cage.
    p.drawRoundedRect(QRectF(47, 34, 56, 72), 26, 26);
    p.setPen(QPen(QColor(232, 236, 239), 2.5));
    for (int k = 0; k < 4; ++k) p.drawLine(QPointF(56, 66 + 9 * k), QPointF(94, 66 + 9 * k));
    p.drawLine(QPointF(75, 62), QPointF(75, 100));
  } else {
    p.drawEllipse(QPointF(75, 70), 28, 32);
    // A helmet brim.
    p.setPen(QPen(QColor(90, 98, 106), 5));
    p.drawArc(QRectF(45, 36, 60, 50), 20 * 16, 140 * 16);
  }
  if (kind == 4) {
    // A defenceman: the stick across the chest.
    p.setPen(QPen(QColor(150, 110, 70), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 140), QPointF(140, 190));
  }
  return Encode(image, "JPG", 92);
}

bool WritePreviewPng(const std::vector<std::uint8_t>& jpeg, const std::filesystem::path& png) {
  QImage image;
  if (!image.loadFromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPG")) return false;
  return image.save(QString::fromStdString(png.string()), "PNG");
}

}  // namespace kvx::media
