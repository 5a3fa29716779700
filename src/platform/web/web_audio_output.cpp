#include "platform/web/web_audio_output.h"

#include <cstring>
#include <utility>

namespace platform {

bool WebAudioOutput::start(MixFunction mix) {
  stop();
  if (!mix || !page_.webAudioAvailable()) {
    return false;
  }
  mix_ = std::move(mix);
  return true;
}

void WebAudioOutput::stop() {
  // The pulls run on this same thread, so none is under way here.
  mix_ = nullptr;
}

void WebAudioOutput::pull(std::uint8_t* out, std::size_t count) {
  if (!mix_) {
    std::memset(out, kSilence, count);
    return;
  }
  mix_(out, count);
}

}  // namespace platform
