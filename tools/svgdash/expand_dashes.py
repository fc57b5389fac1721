#!/usr/bin/python3
"""Rewrites the dashed strokes of SVG files as plain stroked paths, one subpath a dash.

SDL_image's rasteriser reads memory it never wrote while it cuts a stroke into dashes: the same picture
comes out with stray streaks or without them depending on what the heap held before (a longer folder
name is enough to change it). The art is kept free of dashes; this tool turns a drawn dash pattern into
the dashes themselves, as the pattern would have drawn them.

  /usr/bin/python3 tools/svgdash/expand_dashes.py FILE.svg...   (rewrites each file in place)

It needs Debian's python3-svg.path. It takes what the art uses: circles, rectangles (with rounded
corners), lines and paths, with the dash pattern on the element or on the group around it.
"""
import math
import re
import sys

from svg.path import parse_path

ATTR = re.compile(r'([a-zA-Z-]+)="([^"]*)"')


def attrs(tag_text):
    return dict(ATTR.findall(tag_text))


def outline(tag, a):
    """The element's outline as path data, starting where the dash pattern starts."""
    f = lambda k, d=0.0: float(a.get(k, d))
    if tag == "circle":
        cx, cy, r = f("cx"), f("cy"), f("r")
        return f"M{cx + r},{cy} A{r},{r} 0 0 1 {cx},{cy + r} A{r},{r} 0 0 1 {cx - r},{cy} " \
               f"A{r},{r} 0 0 1 {cx},{cy - r} A{r},{r} 0 0 1 {cx + r},{cy} Z"
    if tag == "rect":
        x, y, w, h = f("x"), f("y"), f("width"), f("height")
        rx = min(f("rx", a.get("ry", 0)), w / 2)
        ry = min(f("ry", a.get("rx", 0)), h / 2)
        if rx <= 0 or ry <= 0:
            return f"M{x},{y} H{x + w} V{y + h} H{x} Z"
        return (f"M{x + rx},{y} H{x + w - rx} A{rx},{ry} 0 0 1 {x + w},{y + ry} V{y + h - ry} "
                f"A{rx},{ry} 0 0 1 {x + w - rx},{y + h} H{x + rx} A{rx},{ry} 0 0 1 {x},{y + h - ry} "
                f"V{y + ry} A{rx},{ry} 0 0 1 {x + rx},{y} Z")
    if tag == "line":
        return f"M{f('x1')},{f('y1')} L{f('x2')},{f('y2')}"
    if tag == "path":
        return a["d"]
    raise ValueError(f"cannot dash a <{tag}>")


def dashes(d, pattern, cap):
    """Path data of the dashes that `pattern` cuts from the outline `d`."""
    path = parse_path(d)
    total = path.length()
    if len(pattern) % 2:
        pattern = pattern * 2
    if total <= 0 or sum(pattern) <= 0:
        return ""
    out, s, i = [], 0.0, 0
    while s < total - 1e-9:
        on, gap = pattern[i % len(pattern)], pattern[(i + 1) % len(pattern)]
        e = min(s + on, total)
        if e - s > 1e-9 or cap != "butt":
            # A dash of no length still shows its round or square cap: a dot.
            e = max(e, min(s + 0.01, total))
            steps = max(1, math.ceil((e - s) / 1.5))
            pts = [path.point(min(1.0, (s + (e - s) * k / steps) / total)) for k in range(steps + 1)]
            out.append("M" + " L".join(f"{p.real:.2f},{p.imag:.2f}" for p in pts))
        s += on + gap
        i += 2
    return " ".join(out)


def rewrite(text):
    out, stack = [], []  # stack: the dash pattern each open <g> gives its children
    pos = 0
    for m in re.finditer(r"<(/?)([a-zA-Z]+)([^>]*?)(/?)>", text):
        out.append(text[pos:m.start()])
        pos = m.end()
        closing, tag, body, selfclose = m.groups()
        a = attrs(body)
        if tag == "g" and not closing:
            inherited = stack[-1] if stack else None
            own = a.get("stroke-dasharray")
            stack.append((own, a.get("stroke-linecap")) if own else inherited)
            out.append(m.group(0).replace(f' stroke-dasharray="{own}"', "") if own else m.group(0))
            continue
        if tag == "g" and closing:
            stack.pop()
            out.append(m.group(0))
            continue
        pattern = a.get("stroke-dasharray") or (stack[-1][0] if stack and stack[-1] else None)
        if closing or tag not in ("circle", "rect", "line", "path") or not pattern or pattern == "none":
            out.append(m.group(0))
            continue
        cap = a.get("stroke-linecap") or (stack[-1][1] if stack and stack[-1] and stack[-1][1] else "butt")
        d = dashes(outline(tag, a), [float(v) for v in re.split(r"[ ,]+", pattern.strip())], cap)
        geometry = {"circle": ("cx", "cy", "r"), "rect": ("x", "y", "width", "height", "rx", "ry"),
                    "line": ("x1", "y1", "x2", "y2"), "path": ("d",)}[tag]
        kept = [f'{k}="{v}"' for k, v in a.items() if k not in geometry and k not in ("stroke-dasharray", "fill")]
        out.append(f'<path d="{d}" fill="none" ' + " ".join(kept) + "/>")
    out.append(text[pos:])
    return "".join(out)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        with open(name) as f:
            text = f.read()
        with open(name, "w") as f:
            f.write(rewrite(text))
