#pragma once

#include <ostream>

#include "platform/letterbox.h"
#include "platform/window.h"

// How a failed comparison of whole values shows them, in place of GoogleTest's bytes.
namespace platform {

inline void PrintTo(const Message& message, std::ostream* out) {
  *out << "{kind " << message.kind << ", " << message.firstParam << ", " << message.secondParam
       << "}";
}
inline void PrintTo(const PixelSize& size, std::ostream* out) {
  *out << size.width << "x" << size.height;
}
inline void PrintTo(const PixelRect& rect, std::ostream* out) {
  *out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}
inline void PrintTo(const PixelPoint& point, std::ostream* out) {
  *out << point.x << "," << point.y;
}

}  // namespace platform
