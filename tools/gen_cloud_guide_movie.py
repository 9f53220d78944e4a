#!/usr/bin/env python3
"""Draws the login guide animation and its still picture.

Writes account/resources/images/cloud_guide_movie.svg (the animation: one group
"frame_<n>" per frame, played once at 50 ms a frame, about 1.6 s, and drawn at
the screen's device pixel ratio) and account/resources/images/cloud_guide_still.svg
(the last frame). Both come from the same scene description below, so the still
picture is exactly where the animation comes to rest.

With --gif it also writes cloud_guide.gif, a raster copy for a quick look: plain
Python 3, no imaging library: shapes are signed-distance functions, frames are
quantised to one 256-colour palette and LZW-encoded by hand.

Usage: gen_cloud_guide_movie.py [--outdir DIR] [--gif]
"""

import argparse
import math
import os
import struct

W, H = 360, 270
FRAMES = 32
DELAY_CS = 5  # hundredths of a second per frame

BG = (244, 247, 254)
CLOUD_TOP = (110, 155, 255)
CLOUD_BOTTOM = (47, 107, 255)
GLYPH = (255, 255, 255)
ARC = (120, 160, 255)
SPARK = (190, 210, 255)

# Resting geometry (the still picture).
CLOUD_CIRCLES = [(140, 150, 42), (192, 126, 56), (240, 158, 36)]
CLOUD_BASE = (100, 150, 272, 194, 22)  # x0, y0, x1, y1, radius
GLYPH_BODY = (152, 143, 200, 177, 8)
GLYPH_LENS = [(203, 160), (222, 147), (222, 173)]
ARC_CENTRE = (268, 112)
ARC_RADII = [14, 26, 38]
ARC_WIDTH = 6
ARC_FROM, ARC_TO = math.radians(-80), math.radians(-10)  # screen angles, y down
SPARKS = [(86, 96, 6), (300, 206, 5), (118, 214, 4)]


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def ease_out(t):
    t = clamp(t)
    return 1 - (1 - t) ** 3


def phase(frame, start, end):
    return clamp((frame - start) / float(end - start))


def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def sd_round_box(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def sd_triangle(px, py, pts):
    # Exact distance to a triangle (negative inside).
    d = float("inf")
    sign = 1.0
    n = len(pts)
    inside = False
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        t = clamp((wx * ex + wy * ey) / (ex * ex + ey * ey))
        dx, dy = wx - ex * t, wy - ey * t
        d = min(d, math.hypot(dx, dy))
        if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ey:
            inside = not inside
    if inside:
        sign = -1.0
    return sign * d


def sd_arc(px, py, cx, cy, r, width, a0, a1):
    ang = math.atan2(py - cy, px - cx)
    if a0 <= ang <= a1:
        return abs(math.hypot(px - cx, py - cy) - r) - width / 2.0
    # Round caps at both ends.
    best = float("inf")
    for a in (a0, a1):
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        best = min(best, math.hypot(px - ex, py - ey) - width / 2.0)
    return best


def coverage(d):
    return clamp(0.5 - d)


def blend(base, color, alpha):
    return tuple(b + (c - b) * alpha for b, c in zip(base, color))


def scene(frame):
    """Shapes of one frame: (kind, params, colour or gradient, opacity)."""
    rise = ease_out(phase(frame, 0, 12))
    dy = (1 - rise) * 34
    cloud_alpha = rise
    glyph_t = ease_out(phase(frame, 9, 17))
    glyph_scale = 0.55 + 0.45 * glyph_t
    arcs = [ease_out(phase(frame, 15 + 4 * i, 20 + 4 * i)) for i in range(len(ARC_RADII))]
    bob = math.sin(math.pi * 2 * frame / (FRAMES - 1))
    return dy, cloud_alpha, glyph_t, glyph_scale, arcs, bob


def render(frame):
    dy, cloud_alpha, glyph_t, glyph_scale, arcs, bob = scene(frame)
    gx, gy = 187.0, 160.0 + dy  # glyph centre, scaled around it
    body = GLYPH_BODY
    lens = GLYPH_LENS
    pixels = []
    for y in range(H):
        py = y + 0.5
        top_to_bottom = clamp((py - dy - 70) / 124.0)
        cloud_colour = blend(CLOUD_TOP, CLOUD_BOTTOM, top_to_bottom)
        for x in range(W):
            px = x + 0.5
            c = BG
            for sx, sy, sr in SPARKS:
                a = coverage(sd_circle(px, py, sx, sy + 4 * bob, sr))
                if a > 0:
                    c = blend(c, SPARK, a)
            if cloud_alpha > 0 and 60 + dy <= py <= 200 + dy and 90 <= px <= 282:
                d = sd_round_box(px, py - dy, *CLOUD_BASE)
                for cx, cy, r in CLOUD_CIRCLES:
                    d = min(d, sd_circle(px, py - dy, cx, cy, r))
                a = coverage(d) * cloud_alpha
                if a > 0:
                    c = blend(c, cloud_colour, a)
            if glyph_t > 0 and abs(px - gx) < 45 and abs(py - gy) < 30:
                # Undo the scale about the glyph centre, and widen the edge to match.
                ux = gx + (px - gx) / glyph_scale
                uy = 160.0 + (py - gy) / glyph_scale
                d = min(sd_round_box(ux, uy, *body), sd_triangle(ux, uy, lens) - 2)
                a = coverage(d * glyph_scale) * glyph_t
                if a > 0:
                    c = blend(c, GLYPH, a)
            for i, r in enumerate(ARC_RADII):
                if arcs[i] <= 0:
                    continue
                acx, acy = ARC_CENTRE
                if abs(px - acx) > r + 8 or abs(py - acy) > r + 8:
                    continue
                a = coverage(sd_arc(px, py, acx, acy, r, ARC_WIDTH, ARC_FROM, ARC_TO)) * arcs[i]
                if a > 0:
                    c = blend(c, ARC, a)
            pixels.append(c)
    return pixels


def quantise(frames):
    step = 4
    counts = {}
    keyed = []
    for pixels in frames:
        keys = []
        for r, g, b in pixels:
            k = (int(r + 0.5) // step * step, int(g + 0.5) // step * step, int(b + 0.5) // step * step)
            counts[k] = counts.get(k, 0) + 1
            keys.append(k)
        keyed.append(keys)
    palette = [k for k, _ in sorted(counts.items(), key=lambda kv: -kv[1])[:256]]
    index_of = {k: i for i, k in enumerate(palette)}
    nearest = {}

    def lookup(k):
        i = index_of.get(k)
        if i is not None:
            return i
        i = nearest.get(k)
        if i is None:
            i = min(range(len(palette)),
                    key=lambda j: sum((a - b) ** 2 for a, b in zip(palette[j], k)))
            nearest[k] = i
        return i

    indexed = [bytes(lookup(k) for k in keys) for keys in keyed]
    while len(palette) < 256:
        palette.append((0, 0, 0))
    return palette, indexed


def lzw(indices, min_code_size=8):
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    acc = 0
    nbits = 0

    def emit(code, width):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    def reset():
        return {}, end + 1, min_code_size + 1

    table, next_code, width = reset()
    emit(clear, width)
    prefix = indices[0]
    for k in indices[1:]:
        key = (prefix << 8) | k
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        emit(prefix, width)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            if next_code == (1 << width) + 1 and width < 12:
                width += 1
        else:
            emit(clear, width)
            table, next_code, width = reset()
        prefix = k
    emit(prefix, width)
    emit(end, width)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def write_gif(path, palette, frames):
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", W, H, 0xF7, 0, 0)  # global table of 256 colours
    for r, g, b in palette:
        out += bytes((r, g, b))
    # No NETSCAPE loop block: the file plays once.
    for indices in frames:
        out += b"\x21\xF9\x04" + struct.pack("<BHB", 0x04, DELAY_CS, 0) + b"\x00"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, W, H, 0)
        out += b"\x08" + sub_blocks(lzw(indices))
    out += b"\x3B"
    with open(path, "wb") as f:
        f.write(out)


def hex_colour(c):
    return "#%02x%02x%02x" % tuple(int(round(v)) for v in c)


def svg_defs():
    return f"""  <defs>
    <linearGradient id="cloud" x1="0" y1="70" x2="0" y2="194" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="{hex_colour(CLOUD_TOP)}"/>
      <stop offset="1" stop-color="{hex_colour(CLOUD_BOTTOM)}"/>
    </linearGradient>
  </defs>"""


def circle_path(cx, cy, r):
    """A circle as two arcs, drawn counter-clockwise like every other outline of the cloud."""
    return f"M {cx - r} {cy} A {r} {r} 0 0 0 {cx + r} {cy} A {r} {r} 0 0 0 {cx - r} {cy} Z"


def round_rect_path(x0, y0, x1, y1, r):
    """A rounded rectangle, counter-clockwise (on screen) from the top edge's right end."""
    return (f"M {x1 - r} {y0} L {x0 + r} {y0} A {r} {r} 0 0 0 {x0} {y0 + r} L {x0} {y1 - r} "
            f"A {r} {r} 0 0 0 {x0 + r} {y1} L {x1 - r} {y1} A {r} {r} 0 0 0 {x1} {y1 - r} "
            f"L {x1} {y0 + r} A {r} {r} 0 0 0 {x1 - r} {y0} Z")


def rounded_triangle_path(pts, grow):
    """The triangle grown by `grow` on every side with round corners: what a round-joined stroke of twice
    that width around it covers."""
    n = len(pts)
    area = sum(pts[i][0] * pts[(i + 1) % n][1] - pts[(i + 1) % n][0] * pts[i][1] for i in range(n))
    # Outward normal of each edge, for either winding.
    normals = []
    for i in range(n):
        (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        length = math.hypot(ex, ey)
        nx, ny = (ey / length, -ex / length) if area > 0 else (-ey / length, ex / length)
        normals.append((nx, ny))
    sweep = 1 if area > 0 else 0
    parts = []
    for i in range(n):
        (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
        nx, ny = normals[i]
        start = (ax + nx * grow, ay + ny * grow)
        end = (bx + nx * grow, by + ny * grow)
        nnx, nny = normals[(i + 1) % n]
        after = (bx + nnx * grow, by + nny * grow)
        parts.append(("M" if i == 0 else "L") + f" {start[0]:.2f} {start[1]:.2f} L {end[0]:.2f} {end[1]:.2f}")
        parts.append(f"A {grow} {grow} 0 0 {sweep} {after[0]:.2f} {after[1]:.2f}")
    return " ".join(parts) + " Z"


def svg_scene(frame, indent="  "):
    """One frame as SVG elements. Each see-through shape is a single path: renderers apply a group's opacity
    to each of its children in turn, so overlapping children (or a fill under its own stroke) would show
    through one another while the shape fades in."""
    dy, cloud_alpha, glyph_t, glyph_scale, arcs_t, bob = scene(frame)
    bx0, by0, bx1, by1, br = GLYPH_BODY
    gx, gy = 187.0, 160.0 + dy
    # Transparent: the frame lies on the panel of either look.
    out = [f'<rect width="{W}" height="{H}" fill="none"/>']
    out += [f'<circle cx="{sx}" cy="{sy + 4 * bob:.2f}" r="{sr}" fill="{hex_colour(SPARK)}"/>'
            for sx, sy, sr in SPARKS]
    if cloud_alpha > 0:
        outline = " ".join([circle_path(cx, cy, cr) for cx, cy, cr in CLOUD_CIRCLES]
                           + [round_rect_path(*CLOUD_BASE)])
        out.append(f'<path d="{outline}" fill="url(#cloud)" opacity="{cloud_alpha:.3f}" '
                   f'transform="translate(0 {dy:.2f})"/>')
    if glyph_t > 0:
        glyph = round_rect_path(bx0, by0, bx1, by1, br) + " " + rounded_triangle_path(GLYPH_LENS, 2)
        out.append(f'<path d="{glyph}" fill="{hex_colour(GLYPH)}" opacity="{glyph_t:.3f}" '
                   f'transform="translate({gx:.2f} {gy:.2f}) scale({glyph_scale:.4f}) translate(-187 -160)"/>')
    acx, acy = ARC_CENTRE
    for i, radius in enumerate(ARC_RADII):
        if arcs_t[i] <= 0:
            continue
        sx, sy = acx + radius * math.cos(ARC_FROM), acy + radius * math.sin(ARC_FROM)
        ex, ey = acx + radius * math.cos(ARC_TO), acy + radius * math.sin(ARC_TO)
        out.append(f'<path d="M {sx:.2f} {sy:.2f} A {radius} {radius} 0 0 1 {ex:.2f} {ey:.2f}" fill="none" '
                   f'stroke="{hex_colour(ARC)}" stroke-width="{ARC_WIDTH}" stroke-linecap="round" '
                   f'opacity="{arcs_t[i]:.3f}"/>')
    return "\n".join(indent + line for line in out)


def write_svg(path):
    svg = f"""<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">
{svg_defs()}
{svg_scene(FRAMES - 1)}
</svg>
"""
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg)


def write_svg_movie(path):
    groups = "\n".join(f'  <g id="frame_{n}">\n{svg_scene(n, "    ")}\n  </g>' for n in range(FRAMES))
    svg = f"""<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">
{svg_defs()}
{groups}
</svg>
"""
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--outdir", default=os.path.normpath(
        os.path.join(here, "..", "account", "resources", "images")))
    parser.add_argument("--gif", action="store_true", help="also write the raster copy cloud_guide.gif")
    args = parser.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    movie = os.path.join(args.outdir, "cloud_guide_movie.svg")
    svg = os.path.join(args.outdir, "cloud_guide_still.svg")
    write_svg_movie(movie)
    write_svg(svg)
    print(f"{FRAMES} frames written to {movie}; still picture {svg}")
    if args.gif:
        frames = [render(f) for f in range(FRAMES)]
        palette, indexed = quantise(frames)
        gif = os.path.join(args.outdir, "cloud_guide.gif")
        write_gif(gif, palette, indexed)
        print(f"raster copy {gif}")


if __name__ == "__main__":
    main()
