// Runs for a whole test run without a window: Wine's desktop process stays up while any process
// with a message queue lives, so the programs the tests start never wait for a new desktop.

#include <windows.h>

int main() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
