/*
 * Keeps the last converted frame in frame_ and sends the page either that buffer or, while a note
 * is up, noted_, a copy with the note blended in. present, showNote and expireNote all go through
 * show, so a note can come or go without a new frame from the game. framed_ holds back notes that
 * come before the first present, when frame_ has no picture yet. An empty pixel list in note_
 * means that no note is up.
 */
#include "platform/web/web_display.h"

#include <algorithm>
#include <bit>

#include "platform/clock.h"

namespace platform {

static_assert(std::endian::native == std::endian::little,
              "the canvas's byte order is read from little-endian words");

namespace {

std::uint32_t swapRedBlue(std::uint32_t word) {
  return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
}

// The note's ARGB pixels laid over the canvas's words by their alpha, where the desktop shows
// it: centred across the picture, at its top or above the bottom edge.
void layNote(const NotePicture& note, std::vector<std::uint32_t>& frame) {
  const std::int32_t left = (kScreenWidth - note.width) / 2;
  const std::int32_t top = note.top.value_or(kScreenHeight - kNoteMargin - note.height);
  // Starting at -top and -left skips what hangs over the top or left edge: with left at -10 the
  // first column read is 10, drawn at 0.
  for (std::int32_t y = std::max(0, -top); y < note.height && top + y < kScreenHeight; ++y) {
    for (std::int32_t x = std::max(0, -left); x < note.width && left + x < kScreenWidth; ++x) {
      const std::uint32_t over =
          swapRedBlue(note.pixels[static_cast<std::size_t>(y) * note.width + x]);
      const std::uint32_t alpha = over >> 24;
      std::uint32_t& under = frame[static_cast<std::size_t>(top + y) * kScreenWidth + left + x];
      std::uint32_t mixed = 0xFF000000u;
      for (const std::uint32_t shift : {0u, 8u, 16u}) {
        const std::uint32_t a = (over >> shift) & 0xFFu;
        const std::uint32_t b = (under >> shift) & 0xFFu;
        // Adding 127 rounds to the nearest: 255 over 0 at alpha 128 gives 32767 / 255 = 128. Alpha
        // 255 gives a exactly, alpha 0 leaves b.
        mixed |= ((a * alpha + b * (255u - alpha) + 127u) / 255u) << shift;
      }
      under = mixed;
    }
  }
}

}  // namespace

Palette canvasOrder(const Palette& palette) {
  Palette swapped = palette;
  for (PaletteEntry& entry : swapped) {
    std::swap(entry.red, entry.blue);
  }
  return swapped;
}

WebDisplay::WebDisplay(WebPage& page)
    : page_(page),
      pacer_(frameRateCap(true, 0)),
      frame_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {}

void WebDisplay::present(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) {
  converter_.convert(pixels, pitch, canvasOrder(palette), frame_.data());
  framed_ = true;
  show();
  page_.waitForFrame();
  pacer_.waitForTurn();
}

void WebDisplay::showNote(NotePicture note, std::uint32_t durationMs) {
  // layNote indexes the pixels by width and height, so a note whose count does not match becomes
  // an empty one, which also removes the note shown before.
  const bool whole = note.width > 0 && note.height > 0 &&
                     note.pixels.size() == static_cast<std::size_t>(note.width) * note.height;
  note_ = whole ? std::move(note) : NotePicture{};
  noteEndsAt_ = deviceTime() + durationMs;
  if (framed_) {
    show();
  }
}

void WebDisplay::expireNote(std::uint32_t now) {
  if (!note_.pixels.empty() && wrappedDifference(now, noteEndsAt_) >= 0) {
    note_ = NotePicture{};
    if (framed_) {
      show();
    }
  }
}

std::optional<std::uint32_t> WebDisplay::noteEndsIn(std::uint32_t now) const {
  if (note_.pixels.empty()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(std::max(0, wrappedDifference(noteEndsAt_, now)));
}

const std::vector<std::uint32_t>& WebDisplay::lastFrame() const {
  // The result is a reference to argb_, rebuilt here: the next call overwrites what an earlier
  // caller still holds.
  argb_.clear();
  if (framed_) {
    argb_.reserve(frame_.size());
    for (const std::uint32_t word : frame_) {
      argb_.push_back(swapRedBlue(word));
    }
  }
  return argb_;
}

void WebDisplay::show() {
  if (note_.pixels.empty()) {
    page_.showFrame(reinterpret_cast<const std::uint8_t*>(frame_.data()));
    return;
  }
  noted_ = frame_;
  layNote(note_, noted_);
  page_.showFrame(reinterpret_cast<const std::uint8_t*>(noted_.data()));
}

}  // namespace platform
