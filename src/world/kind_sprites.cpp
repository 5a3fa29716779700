#include "world/kind_sprites.h"

namespace {

// Constant-initialised, so that a registration during the start of the program cannot come
// before it.
KindSpritesLookup kindSpritesLookup = nullptr;

}  // namespace

void setKindSpritesLookup(KindSpritesLookup lookup) {
  kindSpritesLookup = lookup;
}

KindSprites* kindSpritesOf(ObjectKind kind) {
  return kindSpritesLookup != nullptr ? kindSpritesLookup(kind) : nullptr;
}
