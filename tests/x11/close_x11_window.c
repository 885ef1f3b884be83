/* Asks a top-level window to close the way a window manager does, with a WM_DELETE_WINDOW
 * message, so the program ends as when a user closes it. Without a window manager, closing tools
 * destroy the window instead of asking. */

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

static int TakesDeleteRequests(Display* display, Window window, Atom deleteWindow) {
  Atom* protocols = NULL;
  int count = 0;
  int found = 0;
  if (XGetWMProtocols(display, window, &protocols, &count) == 0) return 0;
  for (int i = 0; i < count; ++i) found = found || protocols[i] == deleteWindow;
  XFree(protocols);
  return found;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
    return 2;
  }
  char* end = NULL;
  const Window window = strtoul(argv[1], &end, 0);
  if (*end != '\0' || window == 0) {
    fprintf(stderr, "%s: not a window id: %s\n", argv[0], argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  if (!TakesDeleteRequests(display, window, deleteWindow)) {
    fprintf(stderr, "%s: window %s takes no WM_DELETE_WINDOW\n", argv[0], argv[1]);
    XCloseDisplay(display);
    return 1;
  }
  XEvent request = {0};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  request.xclient.format = 32;
  request.xclient.data.l[0] = (long)deleteWindow;
  request.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &request);
  XCloseDisplay(display); /* flushes the request */
  return 0;
}
