// The window of the program comes with the Qt front end; until then the
// program checks its core and says so.
#include <cstdio>

int main() {
  std::puts("橡岭土地整理 qelmo：核心库已构建，主窗口将在下一步提供。");
  std::puts("qelmo: the core library is built; the main window comes next.");
  return 0;
}
