#!/usr/bin/env python3
"""Waits, for the end-to-end scripts, until a person could act on a window (tray-harness.sh's wait_for_usable).

  window-usable.py serve
      answers requests, one a line on its input, with "ok" or what is still missing, one a line:
  usable <window> <width>x<height>|- <focus window>|none <seconds> [<picture file>]
      waits until the window is mapped, stands at the size given (or at a place and size that hold), shows
      more than one colour, holds still for a moment (a text cursor's blink aside), and the focus window holds
      the X input focus; saves the picture then, when a file is named
  redrawn <window> <picture file> <seconds>
      waits until the window shows more than a text cursor's blink other than the saved picture

After the seconds given it answers what is still missing. It reads the windows from the X server itself
(libX11, through ctypes): a look costs milliseconds, so it may look often enough to see an animation that a
slow program draws at a few frames a second; and it starts once for a whole run, which spends no start on
each click.
"""
import ctypes
import struct
import sys
import time

# Reads this far apart, and a picture that holds over this long, holds still: a program starved of the CPU
# still draws an animation's frames closer together than that.
READ_INTERVAL = 0.05
HOLD = 0.3
# Pixels two reads of a still window may differ in: a text cursor's blink (a 2 px bar at most 32 px high).
# Anything that moves, grows or slides in changes far more.
BLINK_PIXELS = 64

IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFFFFFFFFFF
POINTER_ROOT = 1


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


# The head of XImage, up to what is read here.
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
xlib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(ctypes.c_ulong)]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                           ctypes.c_ulong, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
xlib.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int)]
xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p),
                            ctypes.POINTER(ctypes.c_uint)]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

# A window may vanish or unmap between two requests: its errors are answers here, not the end of the program
# (Xlib's own handler exits).
x_errors = []
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


def note_error(display, event):
    x_errors.append(event)
    return 0


error_handler = ERROR_HANDLER(note_error)
xlib.XSetErrorHandler(error_handler)

display = xlib.XOpenDisplay(None)
if not display:
    print("no X display")
    sys.exit(1)
root = xlib.XDefaultRootWindow(display)


def attributes(window):
    found = XWindowAttributes()
    x_errors.clear()
    if not xlib.XGetWindowAttributes(display, window, ctypes.byref(found)) or x_errors:
        return None
    return found


def state(window):
    """(map state, x, y, width, height) of the window, its place its origin's on the screen; None once gone."""
    found = attributes(window)
    if found is None:
        return None
    x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    xlib.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(x), ctypes.byref(y), ctypes.byref(child))
    return (found.map_state, x.value, y.value, found.width, found.height)


def picture(window, place):
    """The window's pixels, as far as they lie on the screen, one row after the other; None when unreadable."""
    screen = attributes(root)
    _, x, y, width, height = place
    left, top = max(0, -x), max(0, -y)
    right, bottom = min(width, screen.width - x), min(height, screen.height - y)
    if right <= left or bottom <= top:
        return None
    x_errors.clear()
    image = xlib.XGetImage(display, window, left, top, right - left, bottom - top, ALL_PLANES, Z_PIXMAP)
    xlib.XSync(display, 0)
    if not image or x_errors:
        return None
    head = image.contents
    rows = ctypes.string_at(head.data, head.bytes_per_line * head.height)
    shape = (head.width, head.height, head.bytes_per_line, head.bits_per_pixel // 8)
    xlib.XDestroyImage(image)
    return shape, rows


def differing_pixels(first, second, limit):
    """How many pixels differ between two pictures, counted up to the limit (past it, or at another size,
    limit + 1)."""
    (shape, rows), (other_shape, other_rows) = first, second
    if shape != other_shape:
        return limit + 1
    if rows == other_rows:
        return 0
    width, height, stride, depth = shape
    count = 0
    for row in range(height):
        start = row * stride
        a, b = rows[start:start + width * depth], other_rows[start:start + width * depth]
        if a == b:
            continue
        for at in range(0, width * depth, depth):
            if a[at:at + 3] != b[at:at + 3]:
                count += 1
                if count > limit:
                    return count
    return count


def one_colour(shown):
    (width, height, stride, depth), rows = shown
    line = rows[:depth] * width
    return all(rows[row * stride:row * stride + width * depth] == line for row in range(height))


def holds_focus(window):
    focus, revert = ctypes.c_ulong(), ctypes.c_int()
    xlib.XGetInputFocus(display, ctypes.byref(focus), ctypes.byref(revert))
    # The focus may stand on a window inside the one named.
    current = focus.value
    while current not in (0, POINTER_ROOT, root):
        if current == window:
            return True, focus.value
        parent, root_found, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p(), ctypes.c_uint()
        x_errors.clear()
        if not xlib.XQueryTree(display, current, ctypes.byref(root_found), ctypes.byref(parent),
                               ctypes.byref(children), ctypes.byref(count)) or x_errors:
            break
        if children.value:
            xlib.XFree(children)
        current = parent.value
    return False, focus.value


def save(path, shown):
    (width, height, stride, depth), rows = shown
    with open(path, "wb") as out:
        out.write(struct.pack("<4i", width, height, stride, depth))
        out.write(rows)


def load(path):
    with open(path, "rb") as saved:
        data = saved.read()
    return struct.unpack("<4i", data[:16]), data[16:]


def wait_usable(window, size, focus, seconds, keep):
    deadline = time.monotonic() + seconds
    missing = "nothing read yet"
    held_since, last_place, last_picture = None, None, None
    while time.monotonic() < deadline:
        place = state(window)
        shown = None
        if place is None:
            missing = "it is gone"
        elif place[0] != IS_VIEWABLE:
            missing = "it is not mapped"
        elif size and (place[3], place[4]) != size:
            missing = f"it is {place[3]}x{place[4]}, not {size[0]}x{size[1]}"
        else:
            shown = picture(window, place)
            if shown is None:
                missing = "it cannot be read"
        if shown is None:
            held_since = None
        elif last_picture is None or place != last_place:
            missing = "it moves or changes its size"
            held_since = time.monotonic()
        elif differing_pixels(last_picture, shown, BLINK_PIXELS) > BLINK_PIXELS:
            missing = "its picture is still changing"
            held_since = time.monotonic()
        elif time.monotonic() - held_since < HOLD:
            missing = "its picture has not held still for long"
        elif one_colour(shown):
            missing = "it shows one colour only, nothing drawn"
        else:
            focused, on = holds_focus(focus) if focus is not None else (True, None)
            if focused:
                if keep:
                    save(keep, shown)
                return None
            missing = f"the focus is on {on:#x}, not on {focus:#x}"
        last_place, last_picture = place, shown
        time.sleep(READ_INTERVAL)
    return missing


def wait_redrawn(window, before, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        place = state(window)
        if place is not None and place[0] == IS_VIEWABLE:
            shown = picture(window, place)
            if shown is not None and differing_pixels(before, shown, BLINK_PIXELS) > BLINK_PIXELS:
                return None
        time.sleep(READ_INTERVAL)
    return "it shows what it showed before"


def answer(request):
    """None once the request is met, or what is still missing."""
    if len(request) >= 5 and request[0] == "usable":
        size = None if request[2] == "-" else tuple(int(part) for part in request[2].split("x"))
        focus = None if request[3] == "none" else int(request[3], 0)
        return wait_usable(int(request[1], 0), size, focus, float(request[4]), request[5] if len(request) > 5 else None)
    if len(request) == 4 and request[0] == "redrawn":
        return wait_redrawn(int(request[1], 0), load(request[2]), float(request[3]))
    return f"no such request: {' '.join(request)}"


def serve():
    for line in sys.stdin:
        missing = answer(line.split())
        print("ok" if missing is None else missing, flush=True)


if __name__ == "__main__":
    if sys.argv[1:] != ["serve"]:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    serve()
