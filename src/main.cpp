#include <cstdio>

int main() {
  std::fputs("Zandor: Velmarch is built; the game itself is not playable yet.\n", stderr);
  return 0;
}
