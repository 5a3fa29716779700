/*
 * Joins the page, window, display and audio output into one backend. The page may be let go by
 * ended or, failing that, by the destructor; attached_ keeps it from being detached twice.
 */
#include "platform/web/web_backend.h"

namespace platform {

WebBackend::WebBackend() : window_(page_), display_(page_), audio_(page_) {
  window_.setDisplay(&display_);
  page_.attach(window_, audio_);
  attached_ = true;
}

WebBackend::~WebBackend() {
  // Cleared only if it still points at this object's own output; one set since then stays.
  if (audioOutput() == &audio_) {
    setAudioOutput(nullptr);
  }
  if (displayBackend() == &display_) {
    setDisplayBackend(nullptr);
  }
  if (attached_) {
    page_.detach();
  }
}

void WebBackend::ended(std::int32_t exitCode) {
  if (displayBackend() == &display_) {
    setDisplayBackend(nullptr);
  }
  if (attached_) {
    page_.detach();
    attached_ = false;
  }
  page_.ended(exitCode);
}

void answerForBackendIfAsked() {}

std::unique_ptr<Backend> startBackend(const WindowOptions& /*options*/, std::string& /*error*/) {
  return std::make_unique<WebBackend>();
}

WebBackend& webBackendOf(Backend& started) {
  return static_cast<WebBackend&>(started);
}

}  // namespace platform
