#pragma once

namespace platform {

// An 8-bit indexed display surface.
class Surface;

}  // namespace platform
