/*
 * Holds the process-wide display, audio output and surface-loss handler, each replaced by the next
 * one set; the two pointers are not owned.
 */
#include <utility>

#include "platform/audio_output.h"
#include "platform/display_backend.h"

namespace platform {
namespace {
DisplayBackend* currentDisplay = nullptr;
AudioOutput* currentAudio = nullptr;
std::function<void()> surfaceLossHandler;
}  // namespace

void setDisplayBackend(DisplayBackend* backend) {
  currentDisplay = backend;
}
DisplayBackend* displayBackend() {
  return currentDisplay;
}

void setSurfaceLossHandler(std::function<void()> handler) {
  surfaceLossHandler = std::move(handler);
}
void reportSurfaceLoss() {
  if (surfaceLossHandler) {
    surfaceLossHandler();
  }
}

// The claim is shared with the sound device, so nulling its pointer here is what that device finds
// when it outlives the output.
AudioOutput::~AudioOutput() {
  if (claim_) {
    claim_->output = nullptr;
  }
}

void setAudioOutput(AudioOutput* output) {
  currentAudio = output;
}
AudioOutput* audioOutput() {
  return currentAudio;
}

}  // namespace platform
