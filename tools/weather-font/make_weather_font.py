#!/usr/bin/env python3
"""Builds the weather-symbol font (family "weather") from outlines defined here.

Usage: python3 tools/weather-font/make_weather_font.py data/weather.ttf

Each character the code tables use stands for the WMO chart symbol of the codes it is given to:
present weather ww and past weather W, the sky-cover circle included. Every symbol is drawn on a
1000-unit em around the centre (500, 300), from strokes (expanded to outlines with round ends)
and filled shapes (dots, commas, the filled part of the sky-cover circle).
"""

import math
import os
import sys

# Fixed font dates, so that a rebuild from the same outlines gives the same file.
os.environ.setdefault("SOURCE_DATE_EPOCH", "1765670400")

try:
    import fontforge
except ImportError:  # an interpreter outside the system one: use Debian's python3-fontforge
    sys.path.append("/usr/lib/python3/dist-packages")
    import fontforge

EM = 1000
ASCENT = 800
DESCENT = 200
CX, CY = 500, 300
STROKE = 64
KAPPA = 0.5522847498  # control-point distance of a quarter circle, per unit radius


class Path:
    """One contour as pen commands; closed paths are stroked as rings."""

    def __init__(self, start):
        self.commands = [("move", start)]
        self.closed = False

    def line(self, point):
        self.commands.append(("line", point))
        return self

    def curve(self, c1, c2, point):
        self.commands.append(("curve", c1, c2, point))
        return self

    def close(self):
        self.closed = True
        return self


def polyline(points, closed=False):
    path = Path(points[0])
    for point in points[1:]:
        path.line(point)
    return path.close() if closed else path


def arc_segments(cx, cy, r, start_deg, end_deg):
    """Bezier pieces of a counter-clockwise arc, each at most a quarter turn."""
    pieces = max(1, math.ceil(abs(end_deg - start_deg) / 90.0))
    step = math.radians(end_deg - start_deg) / pieces
    k = 4.0 / 3.0 * math.tan(step / 4.0)
    angle = math.radians(start_deg)
    out = []
    for _ in range(pieces):
        a0, a1 = angle, angle + step
        p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
        p3 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
        c1 = (p0[0] - k * r * math.sin(a0), p0[1] + k * r * math.cos(a0))
        c2 = (p3[0] + k * r * math.sin(a1), p3[1] - k * r * math.cos(a1))
        out.append((c1, c2, p3))
        angle = a1
    return out


def arc(cx, cy, r, start_deg, end_deg):
    a = math.radians(start_deg)
    path = Path((cx + r * math.cos(a), cy + r * math.sin(a)))
    for c1, c2, p in arc_segments(cx, cy, r, start_deg, end_deg):
        path.curve(c1, c2, p)
    return path


def circle(cx, cy, r):
    return arc(cx, cy, r, 0, 360).close()


def pie(cx, cy, r, start_deg, end_deg):
    """Filled sector from start_deg counter-clockwise to end_deg."""
    path = Path((cx, cy))
    a = math.radians(start_deg)
    path.line((cx + r * math.cos(a), cy + r * math.sin(a)))
    for c1, c2, p in arc_segments(cx, cy, r, start_deg, end_deg):
        path.curve(c1, c2, p)
    return path.close()


def reversed_path(path):
    """The same closed contour run the other way, for a hole in a filled shape."""
    points = [path.commands[0][1]]
    segments = []
    for command in path.commands[1:]:
        segments.append(command)
        points.append(command[-1])
    out = Path(points[-1])
    for i in range(len(segments) - 1, -1, -1):
        command = segments[i]
        if command[0] == "line":
            out.line(points[i])
        else:
            out.curve(command[2], command[1], points[i])
    return out.close()


def arrow(points, length=140, spread=32):
    """A line through points with an open arrowhead at its last point."""
    start, tip = points[-2], points[-1]
    back = math.atan2(start[1] - tip[1], start[0] - tip[0])
    barbs = []
    for side in (-1, 1):
        a = back + side * math.radians(spread)
        barbs.append((tip[0] + length * math.cos(a), tip[1] + length * math.sin(a)))
    return [polyline(points), polyline([barbs[0], tip, barbs[1]])]


def comma(x, y, r):
    """Drizzle comma: a dot with a tail curving down to the left."""
    path = arc(x, y, r, -90, 180)
    path.curve((x - r, y - 1.4 * r), (x - 0.6 * r, y - 2.2 * r), (x - 1.1 * r, y - 3.0 * r))
    path.curve((x - 0.1 * r, y - 2.4 * r), (x + 0.2 * r, y - 1.6 * r), (x, y - r))
    return path.close()


def bolt(top):
    """Thunderstorm sign: upright bar and roof, then a zigzag down to an arrowhead."""
    left, right = 300, 690
    bar = polyline([(left, -80), (left, top), (right, top)])
    zig = [(right, top), (540, top - 260), (680, top - 260)]
    return [bar] + arrow(zig + [(520, top - 560)]), []


def glyph_q():  # ww 00: cloud development not observed
    return [circle(CX, CY, 260)], []


def glyph_r():  # ww 01: clouds dissolving, the arc opening upwards under the circle
    return [circle(CX, CY, 220), arc(CX, CY, 330, 200, 340)], []


def glyph_b():  # ww 03: clouds forming, the arc closing over the circle
    return [circle(CX, CY, 220), arc(CX, CY, 330, 20, 160)], []


def glyph_s():  # W 2: cloud covering more than half the sky, 6/8 of the circle filled
    outer = circle(CX, CY, 260 + STROKE / 2)
    gap = reversed_path(pie(CX, CY, 260 - STROKE / 2, 90, 180))
    return [], [outer, gap]


def glyph_4():  # ww 05: haze, a lying eight
    points = []
    a = 330
    for i in range(96):
        t = 2 * math.pi * i / 96
        d = 1 + math.sin(t) ** 2
        points.append((CX + a * math.cos(t) / d, CY + 1.25 * a * math.sin(t) * math.cos(t) / d))
    return [polyline(points, closed=True)], []


def glyph_3():  # ww 11-12: shallow fog, broken lines over a whole one
    return [polyline([(150, 360), (420, 360)]), polyline([(580, 360), (850, 360)]),
            polyline([(150, 200), (850, 200)])], []


def glyph_h():  # ww 13: lightning visible, no thunder heard
    zig = [(640, 660), (420, 330), (600, 330)]
    return arrow(zig + [(410, -10)]), []


def glyph_at():  # ww 20, 50-53: drizzle, two commas
    return [], [comma(360, 380, 75), comma(640, 380, 75)]


def glyph_a():  # ww 21, 60-63: rain, two dots
    return [], [circle(360, CY, 85), circle(640, CY, 85)]


def glyph_p():  # ww 22, 70-79: snow, a six-armed star
    strokes = []
    for angle in (90, 30, 150):
        a = math.radians(angle)
        dx, dy = 230 * math.cos(a), 230 * math.sin(a)
        strokes.append(polyline([(CX - dx, CY - dy), (CX + dx, CY + dy)]))
    return strokes, []


def glyph_c():  # ww 25, 80-82: rain shower, a dot over the shower triangle
    triangle = polyline([(300, 300), (700, 300), (500, -60)], closed=True)
    return [triangle], [circle(CX, 490, 85)]


def glyph_d():  # ww 17: thunderstorm, no precipitation at the station
    return bolt(560)


def glyph_e():  # ww 29, 95: thunderstorm with rain, a dot over the roof
    strokes, fills = bolt(520)
    return strokes, fills + [circle(CX, 680, 75)]


GLYPHS = {
    "Q": glyph_q,
    "R": glyph_r,
    "B": glyph_b,
    "S": glyph_s,
    "4": glyph_4,
    "3": glyph_3,
    "H": glyph_h,
    "@": glyph_at,
    "A": glyph_a,
    "P": glyph_p,
    "C": glyph_c,
    "D": glyph_d,
    "E": glyph_e,
}


def split_lines(paths):
    """Open polylines as separate segments: with round caps they join as round joins do, and
    the overlap removal copes with them where it fails on acute joins of one stroked path."""
    out = []
    for path in paths:
        if path.closed or any(command[0] == "curve" for command in path.commands):
            out.append(path)
            continue
        points = [command[1] for command in path.commands]
        out.extend(polyline([a, b]) for a, b in zip(points, points[1:]))
    return out


def draw(pen, paths):
    for path in paths:
        for command in path.commands:
            kind = command[0]
            if kind == "move":
                pen.moveTo(command[1])
            elif kind == "line":
                pen.lineTo(command[1])
            else:
                pen.curveTo(command[1], command[2], command[3])
        if path.closed:
            pen.closePath()
        else:
            pen.endPath()


def build(target):
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = EM
    font.ascent = ASCENT
    font.descent = DESCENT
    font.fontname = "weather"
    font.familyname = "weather"
    font.fullname = "weather"
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = "Drawn for Nimbrix: WMO weather chart symbols"
    font.os2_winascent = ASCENT + 50
    font.os2_windescent = DESCENT + 50
    font.hhea_ascent = ASCENT + 50
    font.hhea_descent = -(DESCENT + 50)

    notdef = font.createChar(-1, ".notdef")
    notdef.width = EM
    space = font.createChar(ord(" "), "space")
    space.width = EM

    for char, make in GLYPHS.items():
        glyph = font.createChar(ord(char))
        glyph.width = EM
        strokes, fills = make()
        if strokes:
            draw(glyph.glyphPen(), split_lines(strokes))
            glyph.stroke("circular", STROKE, "round", "round")
        if fills:
            draw(glyph.glyphPen(replace=False), fills)
        glyph.removeOverlap()
        glyph.addExtrema()
        glyph.correctDirection()
        glyph.simplify()
        glyph.round()

    font.generate(target)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_weather_font.py OUTPUT.ttf")
    build(sys.argv[1])
