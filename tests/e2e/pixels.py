#!/usr/bin/env python3
"""Colours and contrasts read from a screenshot, for the end-to-end scripts.

  pixels.py colour <png> <x> <y>                        the pixel, as #rrggbb
  pixels.py common <png> <x> <y> <w> <h>                the most frequent colour of the box, as #rrggbb
  pixels.py contrast <png> <x> <y> <w> <h> <#rrggbb>    the highest contrast (WCAG, e.g. 4.73) of a pixel in
                                                         the box against the colour: of text, its strokes' core
The picture is read through ImageMagick's convert, as a binary PPM.
"""
import collections
import subprocess
import sys


def box(png, x, y, w, h):
    ppm = subprocess.run(["convert", png, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "ppm:-"],
                         check=True, capture_output=True).stdout
    # P6, width, height, maximum, then one whitespace byte and the samples.
    fields = []
    at = 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
    data = ppm[at + 1:]
    width, height = int(fields[1]), int(fields[2])
    return [tuple(data[i:i + 3]) for i in range(0, width * height * 3, 3)]


def luminance(rgb):
    def channel(value):
        c = value / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def parse_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def main(argv):
    command, png = argv[1], argv[2]
    numbers = [int(v) for v in argv[3:7] if v.lstrip("-").isdigit()]
    if command == "colour":
        print(hex_colour(box(png, numbers[0], numbers[1], 1, 1)[0]))
    elif command == "common":
        print(hex_colour(collections.Counter(box(png, *numbers)).most_common(1)[0][0]))
    elif command == "contrast":
        against = parse_colour(argv[7])
        print("%.2f" % max(contrast(pixel, against) for pixel in box(png, *numbers)))
    else:
        sys.exit(f"pixels.py: no command {command}")


if __name__ == "__main__":
    main(sys.argv)
