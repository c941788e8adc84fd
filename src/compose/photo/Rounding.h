#pragma once

#include <cmath>

// Round of the layout rules: to the nearest integer, halves to even (2.5 gives 2, 3.5 gives 4).
// Trunc is C++'s conversion to int, which cuts toward zero.
inline int RoundHalfEven(double value) {
    return int(std::nearbyint(value));  // the default rounding mode rounds halves to even
}
