#!/usr/bin/python3
"""Draws every picture of Keldrami into this folder: the skin pieces, the program icon and the
background pictures in Skins/.

Run it with Debian's python3 and python3-pil: /usr/bin/python3 resources/make_artwork.py
The output is the same, byte for byte, on every run: the only randomness comes from seeded
generators.

The look is dark, slightly see-through glass with soft corners, a thin light rim and one teal
accent. Small pieces are drawn from signed distance fields, so edges are anti-aliased exactly
and thin lines land on whole pixels.
"""
import io
import math
import os
import random
import struct

from PIL import Image, ImageChops, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
SKINS = os.path.join(HERE, "Skins")

# The accent and its shades.
ACCENT = (46, 184, 168)          # #2EB8A8: lines, marks, the icon
ACCENT_LIGHT = (108, 222, 206)   # #6CDECE: highlights
ACCENT_FILL_TOP = (38, 156, 143)  # #269C8F: button face, top
ACCENT_FILL_BOTTOM = (27, 124, 113)  # #1B7C71: button face, bottom (white text reads on it)
ACCENT_RIM = (17, 92, 84)        # #115C54: edges of accent shapes
CORAL = (214, 104, 94)           # #D6685E: "no"
GLASS = (26, 32, 40)             # #1A2028: body glass
GLASS_HEADER = (40, 49, 61)      # #28313D: header glass
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


# ---------------------------------------------------------------------------------------------
# Distance fields: functions (x, y) -> signed distance in pixels, negative inside.

def rbox(x0, y0, x1, y1, radius):
    """Rounded box; radius is one number or (top-left, top-right, bottom-right, bottom-left)."""
    if isinstance(radius, (int, float)):
        radius = (radius,) * 4
    tl, tr, br, bl = radius
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2, (y1 - y0) / 2

    def d(x, y):
        px, py = x - cx, y - cy
        if py < 0:
            r = tr if px > 0 else tl
        else:
            r = br if px > 0 else bl
        qx = abs(px) - hx + r
        qy = abs(py) - hy + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def stroke(points, width):
    """A polyline with round caps and joins."""
    half = width / 2
    segs = list(zip(points, points[1:]))

    def d(x, y):
        return min(segment_distance(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - half
    return d


def inner_rim(shape, width):
    """A band of the given width just inside the shape's edge."""
    return lambda x, y: abs(shape(x, y) + width / 2) - width / 2


def shifted(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def coverage(shape):
    return lambda x, y: clamp01(0.5 - shape(x, y))


def within(shape, rect):
    """The shape, cut to the rectangle x0 <= x < x1, y0 <= y < y1 (whole pixels)."""
    x0, y0, x1, y1 = rect
    return lambda x, y: shape(x, y) if x0 <= x < x1 and y0 <= y < y1 else 1e9


# ---------------------------------------------------------------------------------------------
# Colour helpers.

def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(lerp(a, b, t) for a, b in zip(c1, c2))


def vgrad(stops):
    """Vertical gradient through (y, (r, g, b, alpha)) stops; constant beyond the ends."""
    def f(x, y):
        if y <= stops[0][0]:
            return stops[0][1]
        for (y0, c0), (y1, c1) in zip(stops, stops[1:]):
            if y <= y1:
                return mix(c0, c1, (y - y0) / (y1 - y0))
        return stops[-1][1]
    return f


def rgba(rgb, alpha):
    return (rgb[0], rgb[1], rgb[2], alpha)


class Canvas:
    """A small premultiplied RGBA float surface; shapes are painted source-over."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def paint(self, shape, color, opacity=1.0):
        cov = coverage(shape)
        solid = not callable(color)
        for y in range(self.h):
            py = y + 0.5
            for x in range(self.w):
                c = cov(x + 0.5, py)
                if c <= 0:
                    continue
                r, g, b, a = color if solid else color(x + 0.5, py)
                a *= c * opacity
                if a <= 0:
                    continue
                p = self.px[y * self.w + x]
                k = 1 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def image(self):
        out = bytearray()
        for r, g, b, a in self.px:
            if a <= 0:
                out += b"\0\0\0\0"
                continue
            out += bytes(max(0, min(255, int(v / a + 0.5))) for v in (r, g, b))
            out.append(max(0, min(255, int(a * 255 + 0.5))))
        return Image.frombytes("RGBA", (self.w, self.h), bytes(out))


def save_png(img, name):
    img.save(os.path.join(HERE, name), "PNG", optimize=True)


# ---------------------------------------------------------------------------------------------
# Panels.

def header():
    """Header panel, 64 x 48. Rounded top corners match the window's 20 x 20 corner ellipses;
    rows 12 to 36 are uniform, so any header height cuts it without a seam."""
    w, h = 64, 48
    c = Canvas(w, h)
    shape = rbox(0, 0, w, h, (10, 10, 0, 0))
    c.paint(shape, vgrad([(0, rgba((62, 74, 90), 0.86)), (12, rgba(GLASS_HEADER, 0.84)),
                          (36, rgba(GLASS_HEADER, 0.84)), (45, rgba((34, 42, 53), 0.86))]))
    # A light rim, brighter along the top, fading down the sides.
    c.paint(inner_rim(shape, 1), vgrad([(0, rgba(WHITE, 0.22)), (12, rgba(WHITE, 0.08)),
                                        (46, rgba(WHITE, 0.08))]))
    # The accent line under the header, with a faint glow above it.
    c.paint(within(shape, (0, 46, w, 47)), rgba(ACCENT, 0.30))
    c.paint(within(shape, (0, 47, w, 48)), rgba(ACCENT, 0.95))
    return c.image()


def body():
    """Body panel, 64 x 64, with rounded bottom corners and a soft shade under the header."""
    w, h = 64, 64
    c = Canvas(w, h)
    shape = rbox(0, 0, w, h, (0, 0, 10, 10))
    c.paint(shape, vgrad([(0, rgba((12, 15, 20), 0.84)), (7, rgba(GLASS, 0.72)),
                          (44, rgba(GLASS, 0.72)), (64, rgba((20, 25, 32), 0.78))]))
    rim = within(inner_rim(shape, 1), (0, 1, w, h))
    c.paint(rim, rgba(WHITE, 0.09))
    return c.image()


def list_header():
    """Column header of a list, 48 x 24: glass with a separator at the right and the accent
    line at the bottom."""
    w, h = 48, 24
    c = Canvas(w, h)
    shape = rbox(0, 0, w, h, 0)
    c.paint(shape, vgrad([(0, rgba((60, 73, 88), 0.95)), (4, rgba((48, 59, 72), 0.95)),
                          (20, rgba((42, 52, 64), 0.95))]))
    c.paint(within(shape, (0, 0, w, 1)), rgba(WHITE, 0.14))
    c.paint(within(shape, (w - 1, 3, w, 20)), rgba(WHITE, 0.16))
    c.paint(within(shape, (0, 22, w, 23)), rgba(ACCENT, 0.35))
    c.paint(within(shape, (0, 23, w, 24)), rgba(ACCENT, 0.95))
    return c.image()


def field():
    """Frame of a text field, 48 x 48: a light well with a soft inner shade and a thin rim."""
    w, h = 48, 48
    c = Canvas(w, h)
    shape = rbox(0, 0, w, h, 5)
    c.paint(shape, rgba((132, 146, 158), 1.0))
    well = rbox(1, 1, w - 1, h - 1, 4)
    c.paint(well, vgrad([(1, rgba((236, 240, 243), 1.0)), (4, rgba((250, 251, 252), 1.0))]))
    return c.image()


# ---------------------------------------------------------------------------------------------
# Buttons.

def button(state):
    """Push button, 64 x 32 (sides 10): a teal face, lighter when hovered, pressed in when down."""
    w, h = 64, 32
    c = Canvas(w, h)
    face = rbox(0, 0, w, h - 1, 6)
    if state == "pressed":
        top, bottom = (21, 98, 90), (27, 118, 108)
    elif state == "hover":
        top, bottom = (48, 176, 161), (32, 140, 128)
    else:
        top, bottom = ACCENT_FILL_TOP, ACCENT_FILL_BOTTOM
    if state != "pressed":
        c.paint(shifted(face, 0, 1), rgba(BLACK, 0.35))
    else:
        c.paint(shifted(face, 0, 1), rgba(WHITE, 0.06))
    c.paint(face, vgrad([(0, rgba(top, 1.0)), (h - 1, rgba(bottom, 1.0))]))
    c.paint(inner_rim(face, 1), rgba(ACCENT_RIM, 0.55))
    if state == "pressed":
        inner = rbox(1, 1, w - 1, h - 2, 5)
        c.paint(inner, vgrad([(1, rgba(BLACK, 0.28)), (5, rgba(BLACK, 0.0))]))
    else:
        gloss = rbox(1, 1, w - 1, h - 2, 5)
        c.paint(within(inner_rim(gloss, 1), (0, 0, w, 6)),
                rgba(WHITE, 0.34 if state == "hover" else 0.26))
        c.paint(gloss, vgrad([(1, rgba(WHITE, 0.10)), (14, rgba(WHITE, 0.0))]))
    return c.image()


def combo_arrow(state):
    """Drop-down button beside a clipped combo box, 26 x 24: square left edge against the combo,
    rounded right corners, a white chevron in the middle."""
    w, h = 26, 24
    c = Canvas(w, h)
    face = rbox(0, 0, w, h, (0, 4, 4, 0))
    if state == "pressed":
        top, bottom = (21, 98, 90), (27, 118, 108)
    elif state == "hover":
        top, bottom = (48, 176, 161), (32, 140, 128)
    else:
        top, bottom = ACCENT_FILL_TOP, ACCENT_FILL_BOTTOM
    c.paint(face, vgrad([(0, rgba(top, 1.0)), (h, rgba(bottom, 1.0))]))
    c.paint(inner_rim(face, 1), rgba(ACCENT_RIM, 0.55))
    if state == "pressed":
        c.paint(rbox(1, 1, w - 1, h - 1, (0, 3, 3, 0)),
                vgrad([(1, rgba(BLACK, 0.28)), (5, rgba(BLACK, 0.0))]))
        dy = 1
    else:
        c.paint(within(inner_rim(rbox(1, 1, w - 1, h - 1, (0, 3, 3, 0)), 1), (0, 0, w, 4)),
                rgba(WHITE, 0.26))
        dy = 0
    chevron = stroke([(8.5, 10.0 + dy), (13.0, 14.5 + dy), (17.5, 10.0 + dy)], 2.2)
    c.paint(shifted(chevron, 0, 1), rgba(BLACK, 0.22))
    c.paint(chevron, rgba(WHITE, 1.0))
    return c.image()


def icon_button(state):
    """Background of the small picture buttons in the header, 24 x 24 (sides 8): nothing when
    idle, a light glass tile when hovered, a deeper one when pressed."""
    w, h = 24, 24
    c = Canvas(w, h)
    tile = rbox(0, 0, w, h, 5)
    if state == "hover":
        c.paint(tile, rgba(WHITE, 0.14))
        c.paint(inner_rim(tile, 1), rgba(WHITE, 0.18))
    elif state == "pressed":
        c.paint(tile, rgba(ACCENT, 0.38))
        c.paint(inner_rim(tile, 1), rgba(ACCENT_LIGHT, 0.45))
    return c.image()


# ---------------------------------------------------------------------------------------------
# Marks and glyphs.

TICK_16 = [(4.6, 8.3), (7.0, 10.7), (11.6, 5.6)]


def check(checked):
    """List check box, 16 x 16: a teal box with a white tick, or an empty light box."""
    c = Canvas(16, 16)
    box = rbox(1, 1, 15, 15, 3)
    if checked:
        c.paint(box, vgrad([(1, rgba((44, 170, 156), 1.0)), (15, rgba(ACCENT_FILL_BOTTOM, 1.0))]))
        c.paint(inner_rim(box, 1), rgba(ACCENT_RIM, 0.6))
        c.paint(stroke(TICK_16, 2.0), rgba(WHITE, 1.0))
    else:
        c.paint(box, rgba((255, 255, 255), 1.0))
        c.paint(inner_rim(box, 1), rgba((122, 136, 148), 1.0))
        c.paint(within(inner_rim(rbox(2, 2, 14, 14, 2), 1), (0, 0, 16, 3)),
                rgba((0, 0, 0), 0.08))
    return c.image()


def yes_no(yes):
    """Yes and no marks, 24 x 24: a white tick on a teal disc, a white cross on a coral one."""
    c = Canvas(24, 24)
    disc = circle(12, 12, 10.5)
    base = ACCENT if yes else CORAL
    dark = ACCENT_FILL_BOTTOM if yes else (184, 78, 70)
    c.paint(shifted(disc, 0, 0.6), rgba(BLACK, 0.25))
    c.paint(disc, vgrad([(1.5, rgba(base, 1.0)), (22.5, rgba(dark, 1.0))]))
    c.paint(inner_rim(disc, 1), rgba(WHITE, 0.16))
    if yes:
        glyph = stroke([(7.2, 12.4), (10.6, 15.6), (16.8, 8.6)], 2.6)
    else:
        glyph = union(stroke([(8.3, 8.3), (15.7, 15.7)], 2.6),
                      stroke([(15.7, 8.3), (8.3, 15.7)], 2.6))
    c.paint(glyph, rgba(WHITE, 1.0))
    return c.image()


def glyph(kind):
    """White 16 x 16 pictures for the small image buttons."""
    c = Canvas(16, 16)
    white = rgba(WHITE, 1.0)
    if kind == "add":
        shape = union(stroke([(8, 3.5), (8, 12.5)], 2), stroke([(3.5, 8), (12.5, 8)], 2))
    elif kind == "delete":
        shape = stroke([(3.5, 8), (12.5, 8)], 2)
    elif kind == "minimize":
        shape = stroke([(3.5, 11.5), (12.5, 11.5)], 2)
    elif kind == "view":
        # Two stacked panes: the views of the main window.
        shape = union(inner_rim(rbox(2, 2, 14, 7, 1.5), 1.4),
                      rbox(2, 9, 14, 14, 1.5))
    elif kind == "tools":
        # A gear: eight teeth round a ring.
        ring = subtract(circle(8, 8, 4.6), circle(8, 8, 2.0))
        teeth = []
        for i in range(8):
            a = i * math.pi / 4
            teeth.append(stroke([(8 + 4.0 * math.cos(a), 8 + 4.0 * math.sin(a)),
                                 (8 + 5.6 * math.cos(a), 8 + 5.6 * math.sin(a))], 2.0))
        shape = subtract(union(ring, *teeth), circle(8, 8, 2.0))
    else:
        raise ValueError(kind)
    c.paint(shape, white)
    return c.image()


# ---------------------------------------------------------------------------------------------
# The program icon: a teal clock face whose hands form a tick.

def icon(size):
    s = size / 16.0
    c = Canvas(size, size)
    cx = cy = size / 2
    radius = size * 0.47
    if size >= 48:
        c.paint(circle(cx, cy + size * 0.02, radius), rgba(BLACK, 0.28))
    disc = circle(cx, cy, radius)
    c.paint(disc, vgrad([(cy - radius, rgba((70, 208, 190), 1.0)),
                         (cy + radius, rgba((22, 122, 112), 1.0))]))
    rim_width = max(1.0, size * 0.035)
    c.paint(inner_rim(disc, rim_width), rgba(ACCENT_RIM, 0.75))
    if size >= 32:
        # The hour marks at 12, 3, 6 and 9.
        mark_r = radius - rim_width - size * 0.09
        mark_len = size * 0.06
        mark_w = max(1.4, size * 0.045)
        for i in range(4):
            a = i * math.pi / 2
            ux, uy = math.sin(a), -math.cos(a)
            c.paint(stroke([(cx + ux * mark_r, cy + uy * mark_r),
                            (cx + ux * (mark_r - mark_len), cy + uy * (mark_r - mark_len))],
                           mark_w), rgba(WHITE, 0.55))
    if size >= 48:
        sheen = subtract(circle(cx, cy, radius - rim_width),
                         circle(cx + size * 0.10, cy + size * 0.40, radius * 1.05))
        c.paint(sheen, rgba(WHITE, 0.10))
    # The hands: a short one down to the pivot and a long one up to the right.
    pivot = (cx - 0.9 * s, cy + 2.4 * s)
    short_end = (cx - 4.2 * s, cy - 0.8 * s)
    long_end = (cx + 4.4 * s, cy - 4.0 * s)
    width = {16: 2.2, 32: 3.6, 48: 5.0}.get(size, size * 0.09)
    hands = stroke([short_end, pivot, long_end], width)
    if size >= 32:
        c.paint(shifted(hands, 0, size * 0.02), rgba(BLACK, 0.22))
    c.paint(hands, rgba(WHITE, 1.0))
    if size >= 48:
        c.paint(circle(pivot[0], pivot[1], width * 0.22), rgba(ACCENT_RIM, 1.0))
    return c.image()


def ico_bytes(images):
    """An .ico file: 32-bit DIB entries for the small sizes, PNG for 256 x 256."""
    blobs = []
    for img in images:
        w, h = img.size
        if w >= 256:
            buf = io.BytesIO()
            img.save(buf, "PNG", optimize=True)
            blobs.append(buf.getvalue())
            continue
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        pixels = bytearray()
        mask = bytearray()
        row_bytes = ((w + 31) // 32) * 4
        for y in range(h - 1, -1, -1):
            bits = bytearray(row_bytes)
            for x in range(w):
                r, g, b, a = img.getpixel((x, y))
                pixels += bytes((b, g, r, a))
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        blobs.append(header + bytes(pixels) + bytes(mask))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for img, blob in zip(images, blobs):
        w, h = img.size
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


# ---------------------------------------------------------------------------------------------
# Background pictures.

def noise(w, h, cells_x, cells_y, rng, tile=False):
    """Smooth value noise (grey, 0..255): a grid of random values enlarged with bicubic
    interpolation. With tile, w and h must be multiples of the cell counts and the result
    repeats seamlessly."""
    pad = 2
    gx, gy = cells_x + 2 * pad, cells_y + 2 * pad
    values = [rng.randrange(256) for _ in range(cells_x * cells_y)]
    grid = Image.new("L", (gx, gy))
    if tile:
        grid.putdata([values[((j - pad) % cells_y) * cells_x + (i - pad) % cells_x]
                      for j in range(gy) for i in range(gx)])
    else:
        extra = [rng.randrange(256) for _ in range(gx * gy)]
        grid.putdata(extra)
    cw, ch = math.ceil(w / cells_x), math.ceil(h / cells_y)
    big = grid.resize((gx * cw, gy * ch), Image.BICUBIC)
    return big.crop((pad * cw, pad * ch, pad * cw + w, pad * ch + h))


def fractal(w, h, base_x, base_y, octaves, rng, tile=False, falloff=0.5):
    """Octaves of value noise added with falling weights, stretched to the full 0..255 range."""
    acc = None
    weight = 1.0
    total = 0.0
    for o in range(octaves):
        layer = noise(w, h, base_x << o, base_y << o, rng, tile)
        if acc is None:
            acc = layer
        else:
            acc = Image.blend(acc, layer, weight / (total + weight))
        total += weight
        weight *= falloff
    lo, hi = acc.getextrema()
    if hi > lo:
        acc = acc.point(lambda v: int((v - lo) * 255 / (hi - lo)))
    return acc


def grain(w, h, rng):
    return Image.frombytes("L", (w, h), rng.randbytes(w * h))


def vertical_gradient(w, h, stops):
    """RGB image with a vertical gradient through (fraction of height, (r, g, b)) stops."""
    col = Image.new("RGB", (1, h))
    fn = vgrad([(f * (h - 1), c) for f, c in stops])
    col.putdata([tuple(int(v + 0.5) for v in fn(0, y)) for y in range(h)])
    return col.resize((w, h), Image.NEAREST)


def add_grain(img, rng, amount):
    """Fine noise of +-amount on every channel, which also keeps JPEG from banding gradients."""
    g = grain(img.width, img.height, rng).point(lambda v: 128 + (v - 128) * amount // 128)
    return Image.merge("RGB", [ImageChops.add(ch, g, 1.0, -128) for ch in img.split()])


def colorize(gray, stops):
    """Maps grey levels to colours through (level, (r, g, b)) stops."""
    fn = vgrad(stops)
    lut = [fn(0, v) for v in range(256)]
    return Image.merge("RGB", [gray.point([int(c[i] + 0.5) for c in lut]) for i in range(3)])


def ridge_line(w, rng, base, amplitude, octaves, roughness, cells):
    """Heights of a mountain ridge for every column: 1D value noise with sharpened peaks."""
    tables = [[rng.random() for _ in range((cells << o) + 2)] for o in range(octaves)]
    heights = []
    for x in range(w):
        v = 0.0
        wsum = 0.0
        weight = 1.0
        for o, table in enumerate(tables):
            t = x / w * (cells << o)
            i = int(t)
            f = t - i
            f = f * f * (3 - 2 * f)
            n = lerp(table[i], table[i + 1], f)
            if o == 0:
                n = 1 - abs(2 * n - 1)
            v += n * weight
            wsum += weight
            weight *= roughness
        heights.append(base - amplitude * v / wsum)
    return heights


def radial_glow(w, h, cx, cy, rx, ry, power=1.6):
    """Grey mask: 255 at (cx, cy) falling to 0 at the ellipse (rx, ry)."""
    g = Image.radial_gradient("L").resize((int(2 * rx), int(2 * ry)), Image.BICUBIC)
    g = g.point(lambda v: int(255 * max(0.0, 1 - v / 128) ** power) if v < 128 else 0)
    mask = Image.new("L", (w, h), 0)
    mask.paste(g, (int(cx - rx), int(cy - ry)))
    return mask


def stars(img, rng, count, top, bottom, fade_to):
    draw = ImageDraw.Draw(img)
    for _ in range(count):
        x = rng.randrange(img.width)
        y = rng.randrange(top, bottom)
        fade = 1 - (y - top) / max(1, fade_to - top)
        if fade <= 0:
            continue
        b = rng.uniform(0.25, 1.0) * fade
        base = img.getpixel((x, y))
        col = tuple(int(lerp(base[i], 255 if i < 2 else 250, b * 0.85)) for i in range(3))
        draw.point((x, y), fill=col)
        if b > 0.8 and rng.random() < 0.3:
            soft = tuple(int(lerp(base[i], col[i], 0.35)) for i in range(3))
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                draw.point((x + dx, y + dy), fill=soft)


def fill_below(img, heights, color_top, color_bottom, depth, blur=0.0):
    """Paints the area under a ridge line with a vertical gradient that starts at the ridge's
    highest point; the edge is anti-aliased by drawing the mask at double size."""
    w, h = img.size
    mask = Image.new("L", (w * 2, h * 2), 0)
    pts = [(x * 2, heights[x] * 2) for x in range(w)]
    pts += [(w * 2, heights[-1] * 2), (w * 2, h * 2), (0, h * 2)]
    ImageDraw.Draw(mask).polygon(pts, fill=255)
    mask = mask.resize((w, h), Image.BOX)
    if blur:
        mask = mask.filter(ImageFilter.GaussianBlur(blur))
    top = int(min(heights))
    layer = vertical_gradient(w, h, [(0, color_top), (top / (h - 1), color_top),
                                     (min(1.0, (top + depth) / (h - 1)), color_bottom),
                                     (1.0, color_bottom)])
    img.paste(layer, (0, 0), mask)


def mountain_dusk(rng):
    w, h = 1280, 1200
    img = vertical_gradient(w, h, [(0.0, (16, 18, 44)), (0.22, (34, 32, 74)),
                                   (0.42, (82, 60, 112)), (0.55, (176, 104, 118)),
                                   (0.64, (236, 160, 112)), (1.0, (240, 170, 120))])
    glow = radial_glow(w, h, w * 0.64, h * 0.63, w * 0.55, h * 0.30)
    img.paste(Image.new("RGB", (w, h), (255, 206, 150)), (0, 0),
              glow.point(lambda v: v * 70 // 100))
    stars(img, rng, 700, 0, int(h * 0.45), int(h * 0.45))
    layers = [
        (0.600, 70, (168, 110, 132), (206, 140, 134), 1.2),
        (0.660, 90, (120, 82, 122), (170, 114, 128), 0.8),
        (0.730, 110, (82, 60, 104), (124, 86, 116), 0.5),
        (0.800, 120, (52, 42, 80), (82, 62, 96), 0.0),
        (0.880, 120, (30, 27, 54), (50, 42, 70), 0.0),
        (0.960, 110, (16, 15, 32), (24, 22, 44), 0.0),
    ]
    for i, (base, amp, top, bottom, blur) in enumerate(layers):
        heights = ridge_line(w, rng, h * base, amp, 6, 0.52, 3 + i)
        fill_below(img, heights, top, bottom, 220, blur)
    return add_grain(img, rng, 3)


def calm_sea(rng):
    w, h = 1280, 1200
    horizon = int(h * 0.52)
    sky = vertical_gradient(w, horizon, [(0.0, (34, 60, 100)), (0.45, (86, 122, 166)),
                                         (0.80, (186, 182, 190)), (1.0, (242, 206, 170))])
    clouds = fractal(w, horizon, 3, 14, 4, rng)
    clouds = clouds.point(lambda v: int(max(0, v - 150) * 1.2))
    clouds = Image.composite(clouds, Image.new("L", (w, horizon), 0),
                             vertical_gradient(w, horizon, [(0.0, (0, 0, 0)), (0.3, (160,) * 3),
                                                            (0.9, (200,) * 3),
                                                            (1.0, (0, 0, 0))]).convert("L"))
    sky.paste(Image.new("RGB", (w, horizon), (250, 236, 226)), (0, 0), clouds)
    sun_x = w * 0.30
    glow = radial_glow(w, horizon, sun_x, horizon - 6, w * 0.45, horizon * 0.55, 2.2)
    sky.paste(Image.new("RGB", (w, horizon), (255, 226, 186)), (0, 0),
              glow.point(lambda v: v * 75 // 100))
    sea_h = h - horizon
    sea = vertical_gradient(w, sea_h, [(0.0, (150, 160, 178)), (0.06, (92, 116, 146)),
                                       (0.4, (44, 74, 108)), (1.0, (14, 34, 58))])
    # Waves: streaks that lengthen and thicken toward the viewer.
    far = fractal(w, sea_h, 4, 180, 2, rng)
    near = fractal(w, sea_h, 8, 45, 3, rng)
    waves = Image.composite(near, far, vertical_gradient(w, sea_h, [(0, (0,) * 3),
                                                                    (1, (255,) * 3)]).convert("L"))
    light = waves.point(lambda v: int(max(0, v - 140) * 0.9))
    dark = waves.point(lambda v: int(max(0, 110 - v) * 0.9))
    sea.paste(Image.new("RGB", (w, sea_h), (170, 190, 210)), (0, 0), light)
    sea.paste(Image.new("RGB", (w, sea_h), (8, 22, 40)), (0, 0), dark)
    # The sun's path on the water.
    path = radial_glow(w, sea_h, sun_x, 0, w * 0.10, sea_h * 0.9, 1.2)
    glitter = Image.composite(waves.point(lambda v: 255 if v > 150 else int(v * 0.5)),
                              Image.new("L", (w, sea_h), 0), path)
    sea.paste(Image.new("RGB", (w, sea_h), (255, 224, 180)), (0, 0),
              glitter.point(lambda v: v * 80 // 100))
    img = Image.new("RGB", (w, h))
    img.paste(sky, (0, 0))
    img.paste(sea, (0, horizon))
    img = img.filter(ImageFilter.GaussianBlur(0.6))
    return add_grain(img, rng, 3)


def aurora(rng):
    w, h = 1280, 1200
    img = vertical_gradient(w, h, [(0.0, (5, 9, 22)), (0.45, (9, 22, 40)), (0.85, (14, 36, 54)),
                                   (1.0, (8, 16, 28))])
    stars(img, rng, 900, 0, int(h * 0.88), int(h * 1.15))
    green = Image.new("L", (w, h), 0)
    violet = Image.new("L", (w, h), 0)
    gd, vd = ImageDraw.Draw(green), ImageDraw.Draw(violet)
    # Curtains: (height, sway, ray length, strength, phase).
    curtains = [(0.50, 70, 320, 1.0, 0.3), (0.27, 50, 220, 0.45, 2.1)]
    for base, sway, length, strength, phase in curtains:
        fine = [rng.random() for _ in range(w // 3 + 3)]
        broad = [rng.random() for _ in range(w // 40 + 3)]
        envelope = [rng.random() for _ in range(8)]
        for x in range(w):
            def smooth(table, period):
                t = x / period
                i = int(t)
                f = t - i
                return lerp(table[i], table[i + 1], f * f * (3 - 2 * f))
            ray = 0.55 * smooth(fine, 3) + 0.45 * smooth(broad, 40)
            env = max(0.0, smooth(envelope, w / 6) * 1.8 - 0.55)
            level = strength * min(1.0, env) * (0.25 + 0.75 * ray ** 1.5)
            u = x / w * 2 * math.pi
            edge = h * base + sway * (math.sin(u * 1.3 + phase) + 0.45 * math.sin(u * 3.1 + 2 * phase))
            reach = length * (0.6 + 0.8 * smooth(broad, 40))
            # A soft lower rim, then rays fading upward.
            gd.line([(x, edge + 16), (x, edge)], fill=0)
            for k in range(8):
                ya = edge + 16 - 2 * k
                gd.line([(x, ya), (x, ya - 2)], fill=int(255 * level * ((k + 1) / 8) ** 3))
            steps = 60
            for k in range(steps):
                f0 = k / steps
                ya = edge - reach * f0
                yb = edge - reach * (f0 + 1 / steps)
                glow = 0.55 * math.exp(-18 * f0) + 0.45 * math.exp(-2.6 * f0)
                gd.line([(x, ya), (x, yb)], fill=int(255 * level * glow))
                vd.line([(x, ya), (x, yb)],
                        fill=int(150 * level * math.sin(math.pi * f0) ** 2 * f0))
    green = green.filter(ImageFilter.GaussianBlur(2.5))
    violet = violet.filter(ImageFilter.GaussianBlur(10))
    haze = green.filter(ImageFilter.GaussianBlur(60)).point(lambda v: min(255, v * 50 // 100))
    img.paste(Image.new("RGB", (w, h), (40, 150, 140)), (0, 0), haze)
    img.paste(Image.new("RGB", (w, h), (140, 96, 214)), (0, 0), violet)
    img.paste(Image.new("RGB", (w, h), (96, 240, 180)), (0, 0), green)
    # Low dark hills on the horizon.
    heights = ridge_line(w, rng, h * 0.93, 70, 5, 0.5, 4)
    fill_below(img, heights, (7, 14, 22), (3, 7, 12), 80)
    return add_grain(img, rng, 3)


def linen(rng):
    w, h = 1280, 800
    # Threads: one random value per column (and per row), stretched across, softly blurred with
    # wrap-around so the picture tiles.
    def threads(n, length, vertical):
        line = Image.new("L", (n + 8, 1))
        vals = [rng.randrange(256) for _ in range(n)]
        line.putdata([vals[(i - 4) % n] for i in range(n + 8)])
        line = line.filter(ImageFilter.GaussianBlur(0.7)).crop((4, 0, n + 4, 1))
        img = line.resize((n, length), Image.NEAREST)
        return img.transpose(Image.TRANSPOSE) if vertical else img
    warp = threads(w, h, False)
    weft = threads(h, w, True)
    # Each thread thickens and thins along its length.
    slub_v = noise(w, h, w, 16, rng, tile=True)
    slub_h = noise(w, h, 10, h, rng, tile=True)
    warp = Image.blend(warp, slub_v, 0.35)
    weft = Image.blend(weft, slub_h, 0.35)
    cloth = Image.blend(warp, weft, 0.5)
    blotch = fractal(w, h, 5, 5, 4, rng, tile=True)
    cloth = Image.blend(cloth, blotch, 0.2)
    img = colorize(cloth, [(0, (204, 196, 182)), (128, (228, 221, 207)), (255, (244, 239, 228))])
    return add_grain(img, rng, 2)


def slate(rng):
    w, h = 1280, 800
    stone = fractal(w, h, 10, 10, 6, rng, tile=True, falloff=0.62)
    cleave = fractal(w, h, 4, 80, 3, rng, tile=True)
    stone = Image.blend(stone, cleave, 0.18)
    img = colorize(stone, [(0, (30, 35, 42)), (128, (47, 54, 63)), (255, (68, 76, 86))])
    return add_grain(img, rng, 5)


def save_jpeg(img, name):
    img.save(os.path.join(SKINS, name), "JPEG", quality=85, optimize=True, subsampling=0)


# ---------------------------------------------------------------------------------------------

def main():
    os.makedirs(SKINS, exist_ok=True)
    save_png(header(), "header.png")
    save_png(body(), "body.png")
    save_png(list_header(), "list_header.png")
    save_png(field(), "field.png")
    for state, suffix in (("normal", ""), ("hover", "_hover"), ("pressed", "_pressed")):
        save_png(button(state), "button%s.png" % suffix)
        save_png(combo_arrow(state), "combo_arrow%s.png" % suffix)
        save_png(icon_button(state), "icon_button%s.png" % suffix)
    save_png(check(True), "check.png")
    save_png(check(False), "uncheck.png")
    save_png(yes_no(True), "yes.png")
    save_png(yes_no(False), "no.png")
    for kind in ("add", "delete", "minimize", "view", "tools"):
        save_png(glyph(kind), "glyph_%s.png" % kind)
    icons = [icon(size) for size in (16, 32, 48, 256)]
    for img in icons:
        save_png(img, "icon%d.png" % img.width)
    with open(os.path.join(HERE, "Keldrami.ico"), "wb") as f:
        f.write(ico_bytes(icons))
    for seed, (make, name) in enumerate(((mountain_dusk, "Mountain Dusk.jpg"),
                                         (calm_sea, "Calm Sea.jpg"),
                                         (aurora, "Northern Lights.jpg"),
                                         (linen, "Linen.jpg"),
                                         (slate, "Slate.jpg"))):
        save_jpeg(make(random.Random(7919 + seed)), name)


if __name__ == "__main__":
    main()
