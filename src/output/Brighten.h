#pragma once

#include <QImage>

// Adds amount (0 to 255) to the red, green and blue channel of every pixel, each at most 255, in
// place. For the 24-bit wallpaper picture (RGB888); other formats are left as they are.
void Brighten(QImage& image, int amount);
