#pragma once

#include <QRect>

class QWidget;

namespace toolkit {

// Layouts are measured in twips, 1/1440 inch; the program draws at 15 twips a pixel.
inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// A rectangle given in twips as left, top, width and height, in pixels.
constexpr QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

// Places the window, frame included, in the middle of the screen it is on. Called before the
// window system has shown the window, it places it by its client area at once and by its whole
// frame again when the window system shows it framed.
void CentreOnScreen(QWidget* window);

}  // namespace toolkit
