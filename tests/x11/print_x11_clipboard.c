/* Prints the text on the X clipboard (the CLIPBOARD selection, as UTF-8), as a program that
 * pastes would get it. Fails when nobody owns the clipboard or no text comes within 5 seconds. */

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <stdio.h>

/* Polls in 50 ms steps for up to 5000 ms, so at most 100 rounds, and drains every queued event in
   each round. Events other than this window's SelectionNotify are read and dropped. On success the
   matching event is left in *event. */
static int WaitForSelection(Display* display, Window window, XEvent* event) {
  for (int waited = 0; waited < 5000; waited += 50) {
    while (XPending(display) > 0) {
      XNextEvent(display, event);
      if (event->type == SelectionNotify && event->xselection.requestor == window) return 1;
    }
    poll(NULL, 0, 50);
  }
  return 0;
}

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "print_x11_clipboard: cannot open the display\n");
    return 1;
  }
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  /* The owner is asked to store the converted text under this property of the requestor window.
     The True passed to XGetWindowProperty below deletes the property once it is read. */
  const Atom property = XInternAtom(display, "PRINT_X11_CLIPBOARD", False);
  int status = 1;
  if (XGetSelectionOwner(display, clipboard) == None) {
    fprintf(stderr, "print_x11_clipboard: nobody owns the clipboard\n");
  } else {
    /* A 1x1 window that is never mapped. It exists only as the requestor that receives the
       selection's property. */
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XEvent event;
    /* A reply property of None means the owner refused the UTF8_STRING conversion. */
    if (!WaitForSelection(display, window, &event) || event.xselection.property == None) {
      fprintf(stderr, "print_x11_clipboard: the clipboard's owner gave no text\n");
    } else {
      Atom type = None;
      int format = 0;
      unsigned long count = 0;
      unsigned long left = 0;
      unsigned char* text = NULL;
      /* The length argument counts 32-bit units, so at most 4 MiB is fetched from offset 0, and
         anything past that stays in `left` and is not printed. Only 8-bit data is taken as text,
         and for that format `count` is in bytes. */
      if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type,
                             &format, &count, &left, &text) == Success &&
          format == 8) {
        fwrite(text, 1, count, stdout);
        status = 0;
      } else {
        fprintf(stderr, "print_x11_clipboard: the text could not be read\n");
      }
      if (text != NULL) XFree(text);
    }
  }
  XCloseDisplay(display);
  return status;
}
