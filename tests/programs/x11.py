#!/usr/bin/env python3
"""What a desktop does to a window that xdotool can't: take its picture, and press its close button.

    x11.py picture WINDOW FILE.png
    x11.py close WINDOW
    x11.py changed A.png B.png    the percentage of pixels that differ between two such pictures
    x11.py colours FILE.png       how many colours its right quarter holds: one where the game drew nothing

Closing sends WM_DELETE_WINDOW, the message a window manager sends when its close button is clicked.
"""
import ctypes
import ctypes.util
import struct
import sys
import zlib

x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
x.XGetPixel.restype = ctypes.c_ulong
x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]


class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("rest", ctypes.c_byte * 256)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 24)]


x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Attributes)]

ClientMessageType, ZPixmap, AllPlanes, NoEventMask = 33, 2, 0xFFFFFFFF, 0


def picture(display, window, path):
    attributes = Attributes()
    if not x.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        sys.exit(f"no window {window}")
    width, height = attributes.width, attributes.height
    image = x.XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap)
    if not image:
        sys.exit("the window gave no picture")
    rows = bytearray()
    for row in range(height):
        rows.append(0)
        for column in range(width):
            pixel = x.XGetPixel(image, column, row)
            rows += bytes(((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                   chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


def close(display, window):
    message = ClientMessage(type=ClientMessageType, window=window, format=32,
                            message_type=x.XInternAtom(display, b"WM_PROTOCOLS", 0))
    message.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    if not x.XSendEvent(display, window, 0, NoEventMask, ctypes.byref(message)):
        sys.exit("the close message was not sent")


def pixels(path):
    """The pixels of a picture that `picture` wrote: RGB rows, each behind a filter byte of 0."""
    with open(path, "rb") as file:
        data = file.read()
    width, height = struct.unpack(">II", data[16:24])
    raw, at = b"", 8
    while at < len(data):
        (size,), kind = struct.unpack(">I", data[at:at + 4]), data[at + 4:at + 8]
        if kind == b"IDAT":
            raw += data[at + 8:at + 8 + size]
        at += size + 12
    raw = zlib.decompress(raw)
    stride = width * 3 + 1
    return width, height, [raw[row * stride + 1 + column * 3:row * stride + 4 + column * 3]
                           for row in range(height) for column in range(width)]


def changed(first, second):
    one, other = pixels(first), pixels(second)
    if one[:2] != other[:2]:
        return 1.0
    return sum(max(abs(a - b) for a, b in zip(p, q)) > 24 for p, q in zip(one[2], other[2])) / len(one[2])


def colours(path):
    width, _, everything = pixels(path)
    return len({p for i, p in enumerate(everything) if i % width >= width * 3 // 4})


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "changed":
        return print(round(changed(sys.argv[2], sys.argv[3]) * 100))
    if len(sys.argv) == 3 and sys.argv[1] == "colours":
        return print(colours(sys.argv[2]))
    if len(sys.argv) < 3 or sys.argv[1] not in ("picture", "close"):
        sys.exit(__doc__)
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    window = int(sys.argv[2], 0)
    if sys.argv[1] == "picture":
        if len(sys.argv) != 4:
            sys.exit(__doc__)
        picture(display, window, sys.argv[3])
    else:
        close(display, window)
    x.XFlush(display)
    x.XCloseDisplay(display)


main()
