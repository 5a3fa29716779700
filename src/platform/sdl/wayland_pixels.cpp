#include "platform/sdl/wayland_pixels.h"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace platform {
namespace {

// Two buffers let one be drawn while the compositor reads the other; a third where the
// compositor holds on to both a little longer.
constexpr std::size_t kBuffers = 3;
constexpr std::uint32_t kShmVersion = 1;
constexpr std::int32_t kBytesPerPixel = 4;

// One shared-memory buffer of the window's size, with an SDL surface over its pixels.
struct Buffer {
  wl_buffer* buffer = nullptr;
  SDL_Surface* surface = nullptr;
  void* memory = nullptr;
  std::size_t bytes = 0;
  PixelSize size;
  // The compositor reads it until it releases it.
  bool busy = false;
  // Drawn whole since it was made.
  bool drawn = false;

  void drop() {
    if (surface != nullptr) {
      SDL_FreeSurface(surface);
    }
    if (buffer != nullptr) {
      wl_buffer_destroy(buffer);
    }
    if (memory != nullptr) {
      munmap(memory, bytes);
    }
    *this = Buffer{};
  }
};

void onRelease(void* data, wl_buffer* /*buffer*/) {
  static_cast<Buffer*>(data)->busy = false;
}
const wl_buffer_listener kBufferListener = {onRelease};

class WaylandBuffers : public WindowPixels {
 public:
  WaylandBuffers(SDL_Window* window, wl_display* display, wl_surface* surface)
      : window_(window), display_(display), surface_(surface) {
    queue_ = wl_display_create_queue(display_);
    // The registry on a queue of its own, so that SDL's queue never sees its events.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
    registry_ = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    wl_display_roundtrip_queue(display_, queue_);
  }

  ~WaylandBuffers() override {
    for (Buffer& buffer : buffers_) {
      buffer.drop();
    }
    if (shm_ != nullptr) {
      wl_shm_destroy(shm_);
    }
    wl_registry_destroy(registry_);
    wl_event_queue_destroy(queue_);
  }

  WaylandBuffers(const WaylandBuffers&) = delete;
  WaylandBuffers& operator=(const WaylandBuffers&) = delete;

  bool offered() const { return shm_ != nullptr; }

  bool ready(std::string& error) override {
    if (shm_ == nullptr) {
      error = "the compositor offers no shared memory";
      return false;
    }
    return true;
  }

  SDL_Surface* pixelsToDraw(bool& isNew) override {
    wl_display_dispatch_queue_pending(display_, queue_);
    const PixelSize size = windowSize();
    if (size.width <= 0 || size.height <= 0) {
      return nullptr;
    }
    Buffer* free = freeBuffer(size);
    if (free == nullptr) {
      // Every buffer is still read: the compositor's answer releases one.
      wl_display_roundtrip_queue(display_, queue_);
      free = freeBuffer(size);
    }
    if (free == nullptr) {
      return nullptr;
    }
    isNew = !free->drawn;
    drawing_ = free;
    return free->surface;
  }

  void show(const SDL_Rect& changed, bool everything) override {
    if (drawing_ == nullptr) {
      return;
    }
    Buffer& buffer = *drawing_;
    drawing_ = nullptr;
    // A surface that gets a buffer before SDL has given it its role and the compositor's first
    // answer is a protocol error; what is drawn while hidden is shown with the next picture.
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0) {
      buffer.drawn = buffer.drawn || everything;
      return;
    }
    buffer.drawn = buffer.drawn || everything;
    wl_surface_attach(surface_, buffer.buffer, 0, 0);
    if (everything) {
      wl_surface_damage_buffer(surface_, 0, 0, buffer.size.width, buffer.size.height);
    } else {
      wl_surface_damage_buffer(surface_, changed.x, changed.y, changed.w, changed.h);
    }
    wl_surface_commit(surface_);
    buffer.busy = true;
    wl_display_flush(display_);
  }

  PixelSize size() const override { return windowSize(); }

 private:
  PixelSize windowSize() const {
    PixelSize size;
    SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
    return size;
  }

  // A buffer the compositor is not reading, of the window's size (made again at a new size).
  Buffer* freeBuffer(PixelSize size) {
    for (Buffer& buffer : buffers_) {
      if (buffer.buffer != nullptr && !buffer.busy &&
          (buffer.size.width != size.width || buffer.size.height != size.height)) {
        buffer.drop();
      }
    }
    for (Buffer& buffer : buffers_) {
      if (buffer.buffer != nullptr && !buffer.busy) {
        return &buffer;
      }
    }
    for (Buffer& buffer : buffers_) {
      if (buffer.buffer == nullptr && make(buffer, size)) {
        return &buffer;
      }
    }
    return nullptr;
  }

  bool make(Buffer& buffer, PixelSize size) {
    const std::int32_t pitch = size.width * kBytesPerPixel;
    const std::size_t bytes =
        static_cast<std::size_t>(pitch) * static_cast<std::size_t>(size.height);
    const int file = memfd_create("zandor-frame", MFD_CLOEXEC);
    if (file < 0) {
      return false;
    }
    bool made = false;
    if (ftruncate(file, static_cast<off_t>(bytes)) == 0) {
      void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
      if (memory != MAP_FAILED) {
        wl_shm_pool* pool = wl_shm_create_pool(shm_, file, static_cast<std::int32_t>(bytes));
        buffer.buffer = wl_shm_pool_create_buffer(pool, 0, size.width, size.height, pitch,
                                                  WL_SHM_FORMAT_XRGB8888);
        wl_shm_pool_destroy(pool);
        buffer.memory = memory;
        buffer.bytes = bytes;
        buffer.size = size;
        buffer.surface = SDL_CreateRGBSurfaceWithFormatFrom(memory, size.width, size.height, 32,
                                                            pitch, SDL_PIXELFORMAT_RGB888);
        made = buffer.buffer != nullptr && buffer.surface != nullptr;
        if (made) {
          wl_buffer_add_listener(buffer.buffer, &kBufferListener, &buffer);
        } else {
          buffer.drop();
        }
      }
    }
    close(file);
    return made;
  }

  static void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t /*version*/) {
    auto* self = static_cast<WaylandBuffers*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && self->shm_ == nullptr) {
      self->shm_ =
          static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, kShmVersion));
    }
  }
  static void onGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}
  static constexpr wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

  SDL_Window* window_;
  wl_display* display_;
  wl_surface* surface_;
  wl_event_queue* queue_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_shm* shm_ = nullptr;
  // Fixed in place: each buffer's listener holds its address.
  std::array<Buffer, kBuffers> buffers_{};
  Buffer* drawing_ = nullptr;
};

}  // namespace

std::unique_ptr<WindowPixels> waylandBuffers(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND ||
      info.info.wl.display == nullptr || info.info.wl.surface == nullptr) {
    return nullptr;
  }
  auto buffers =
      std::make_unique<WaylandBuffers>(window, info.info.wl.display, info.info.wl.surface);
  if (!buffers->offered()) {
    return nullptr;
  }
  return buffers;
}

}  // namespace platform
