#!/usr/bin/env python3
"""Draws the game's sprites as SVG files (no text and no clipping: the renderer that loads
them draws neither; labels are the UI's own texts) into content/sprites/game/.

Cars in five looks with their painted layers (mud, foam, new paint), tools, dirt, dents, rust,
leaves, the tyre's looks, and the UI's panels, buttons and icons. Sizes are in texels: sprites
show at 100 texels per world unit, so a 520-texel car is 5.2 units wide. Run scripts/make-content after changing
a drawing.
"""
import math
import os
import random
import re

from scenekit import content_dir, level_table  # noqa: E402

OUT = content_dir("sprites", "game")
rng = random.Random(7)


def opacity_attributes(text):
    """#RRGGBBAA colours as a colour and an opacity: the game's SVG renderer reads six digits only."""
    def split(m):
        attr, rgb, alpha = m.group(1), m.group(2), int(m.group(3), 16) / 255
        opacity = {"fill": "fill-opacity", "stroke": "stroke-opacity", "stop-color": "stop-opacity"}[attr]
        return f'{attr}="#{rgb}" {opacity}="{alpha:.3f}"'
    return re.sub(r'(fill|stroke|stop-color)="#([0-9a-fA-F]{6})([0-9a-fA-F]{2})"', split, text)


def svg(name, w, h, body, defs=""):
    body, defs = opacity_attributes(body), opacity_attributes(defs)
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


# Gradient coordinates in percent: the game's SVG renderer reads bare fractions as pixels, which
# collapses a gradient into its first row (a bright line along the top of a drawing).
def lin(id_, c1, c2, vertical=True):
    x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
    return (f'<linearGradient id="{id_}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>')


def rad(id_, c1, c2):
    return (f'<radialGradient id="{id_}" cx="40%" cy="35%" r="70%">'
            f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></radialGradient>')


# ---- cars -------------------------------------------------------------------------------------
W, H = 520, 260
# Five looks: body colour (light, dark), new-paint colour, roof shape.
CARS = [
    ("#e8453c", "#a3221c", ("#3a8ee8", "#1c4f9e"), "sedan"),
    ("#3a8ee8", "#1c4f9e", ("#ffb020", "#c07000"), "hatch"),
    ("#ffcc33", "#c79200", ("#2fbf71", "#17804a"), "coupe"),
    ("#2fbf71", "#17804a", ("#9b59d0", "#5e2d8c"), "van"),
    ("#9b59d0", "#5e2d8c", ("#e8453c", "#a3221c"), "pickup"),
]


def body_path(shape):
    """The car's outline, wheel arches cut in, in a 520x260 box."""
    roofs = {
        "sedan": "L140,118 C175,62 200,55 250,55 L330,55 C370,55 395,80 420,118",
        "hatch": "L140,118 C170,58 195,50 245,50 L380,50 C405,50 430,90 440,118",
        "coupe": "L150,118 C200,55 240,50 290,52 C340,55 380,85 410,118",
        "van": "L110,118 L135,45 C140,35 150,30 165,30 L430,30 C450,30 458,40 460,60 L465,118",
        "pickup": "L150,118 L175,58 C180,50 188,46 200,46 L290,46 C300,46 306,52 308,60 L318,118 L470,118",
    }
    return (f"M30,190 L30,150 C30,130 50,120 80,118 {roofs[shape]} "
            "L470,120 C495,122 505,140 505,160 L505,190 "
            "L440,190 A45,45 0 0 0 350,190 L175,190 A45,45 0 0 0 85,190 Z")


def windows(shape):
    w = {
        "sedan": "M160,115 C185,72 205,68 245,68 L245,115 Z M260,68 L325,68 C355,68 375,88 395,115 L260,115 Z",
        "hatch": "M158,115 C182,70 200,64 240,64 L240,115 Z M255,64 L372,64 C392,64 410,92 418,115 L255,115 Z",
        "coupe": "M172,115 C210,70 240,65 280,66 L280,115 Z M294,66 C335,68 365,90 385,115 L294,115 Z",
        "van": "M140,112 L158,52 C160,46 165,44 172,44 L250,44 L250,112 Z M265,44 L345,44 L345,112 L265,112 Z M360,44 L440,44 C446,44 448,50 448,56 L448,112 L360,112 Z",
        "pickup": "M168,115 L186,66 C189,60 193,58 200,58 L280,58 C288,58 292,62 293,68 L300,115 Z",
    }
    return w[shape]


def wheel(cx, cy, r=40):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#26282c"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r*0.55:.0f}" fill="url(#rim)"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r*0.15:.0f}" fill="#55595f"/>')


def car_defs(light, dark):
    return (lin("paint", light, dark) + lin("glass", "#cfefff", "#7fb8d8") + rad("rim", "#f2f4f7", "#8b9097")
            + lin("shine", "#ffffff", "#ffffff00"))


def car(i):
    light, dark, _, shape = CARS[i]
    body = (f'<ellipse cx="260" cy="236" rx="230" ry="14" fill="#00000030"/>'
            f'<path d="{body_path(shape)}" fill="url(#paint)" stroke="#1d1f24" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="{windows(shape)}" fill="url(#glass)" stroke="#1d1f24" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M60,150 L480,150" stroke="{dark}" stroke-width="4" opacity="0.6"/>'
            f'<rect x="470" y="132" width="30" height="14" rx="5" fill="#fff6c8" stroke="#1d1f24" stroke-width="3"/>'
            f'<rect x="30" y="136" width="22" height="12" rx="4" fill="#ff6a5a" stroke="#1d1f24" stroke-width="3"/>'
            f'<rect x="300" y="126" width="26" height="7" rx="3" fill="#1d1f24" opacity="0.7"/>'
            + wheel(130, 192) + wheel(395, 192))
    svg(f"car{i}", W, H, body, car_defs(light, dark))


def blotches(n, colours, rmin, rmax, box):
    out = []
    x0, y0, x1, y1 = box
    for _ in range(n):
        cx, cy = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(rmin, rmax)
        pts = []
        for k in range(9):
            a = 2 * math.pi * k / 9
            rr = r * rng.uniform(0.7, 1.2)
            pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a) * 0.8:.1f}")
        out.append(f'<polygon points="{" ".join(pts)}" fill="{rng.choice(colours)}"/>')
    return "".join(out)


def inside_body(shape, x, y, r):
    """Whether a circle lies on the car's body: the lower body, or under the roof line.
    (The SVG renderer the game uses has no clipping, so layers keep their spots on the body.)"""
    if 45 + r < x < 495 - r and 122 + r < y < 186 - r:
        return True
    cabin = {"sedan": (150, 410, 62), "hatch": (150, 430, 56), "coupe": (165, 400, 60),
             "van": (125, 455, 38), "pickup": (165, 305, 54)}[shape]
    return cabin[0] + r < x < cabin[1] - r and cabin[2] + r < y < 122


def spots(shape, n, colours, rmin, rmax, polygon=True):
    out = []
    while len(out) < n:
        x, y, r = rng.uniform(30, 500), rng.uniform(30, 200), rng.uniform(rmin, rmax)
        if not inside_body(shape, x, y, r * 0.9):
            continue
        if polygon:
            pts = []
            for k in range(9):
                a = 2 * math.pi * k / 9
                rr = r * rng.uniform(0.7, 1.1)
                pts.append(f"{x + rr * math.cos(a):.1f},{y + rr * math.sin(a) * 0.8:.1f}")
            out.append(f'<polygon points="{" ".join(pts)}" fill="{rng.choice(colours)}"/>')
        else:
            out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="{rng.choice(colours)}" stroke="#b8d4ef" stroke-width="2"/>')
    return "".join(out)


def layers(i):
    light, dark, (nl, nd), shape = CARS[i]
    outline = body_path(shape)
    # Mud over the whole body: washed off first.
    mud = (f'<path d="{outline}" fill="#7a5230" opacity="0.95"/>'
           + spots(shape, 60, ["#5e3b1e", "#8d6238", "#6b4526", "#a07848"], 10, 24))
    svg(f"car{i}_mud", W, H, mud)
    # Foam: white suds, painted on, then rinsed off.
    foam = f'<path d="{outline}" fill="#f4f9ff"/>' + spots(shape, 160, ["#ffffff", "#eef6ff", "#dcecff"], 8, 18, False)
    svg(f"car{i}_foam", W, H, foam)
    # New paint: a glossy coat in another colour, brushed in last.
    paint = (f'<path d="{outline}" fill="url(#np)" stroke="#1d1f24" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M60,140 C180,124 340,124 480,138 L480,146 C340,134 180,134 60,150 Z" fill="#ffffff" opacity="0.4"/>'
             f'<path d="{windows(shape)}" fill="url(#glass)" stroke="#1d1f24" stroke-width="4"/>')
    svg(f"car{i}_paint", W, H, paint, lin("np", nl, nd) + lin("glass", "#cfefff", "#7fb8d8"))


def haze(i):
    """A dull film over the windows only, polished off in level 3. The renderer has no clipping,
    so the streaks are short strokes kept inside the coupé's two windows."""
    shape = CARS[i][3]
    streaks = "".join(f'<path d="M{x},{y} l18,-22" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.55"/>'
                      for x, y in [(222, 108), (248, 104), (306, 108), (332, 104)])
    svg(f"car{i}_haze", W, H, f'<path d="{windows(shape)}" fill="#c3ccd6" stroke="#c3ccd6" stroke-width="5" '
        f'stroke-linejoin="round"/>' + streaks)


# ---- dirt, dents, rust, leaves, water ---------------------------------------------------------
def blob(name, w, h, colours, n, rmin, rmax):
    svg(name, w, h, blotches(n, colours, rmin, rmax, (w * 0.3, h * 0.3, w * 0.7, h * 0.7)))


def dirt():
    blob("mud_patch", 160, 120, ["#5e3b1e", "#7a5230", "#6b4526"], 9, 22, 34)
    blob("tyre_mud", 110, 110, ["#4a3020", "#5e3b1e", "#3b2616"], 8, 18, 26)
    drops = "".join(f'<path d="M{x},{y} q10,18 0,26 q-10,-8 0,-26 Z" fill="#7cc7ff" stroke="#2e86c9" stroke-width="2" opacity="0.9"/>'
                    for x, y in [(30, 20), (70, 40), (110, 18), (150, 44), (190, 22), (50, 70), (130, 76), (170, 90), (90, 96)])
    svg("water", 220, 130, drops)
    svg("rust", 150, 90, blotches(12, ["#a0481c", "#c2651f", "#7d3512", "#d98232"], 10, 20, (20, 15, 130, 75)))
    svg("dent", 90, 90, '<ellipse cx="45" cy="45" rx="38" ry="30" fill="#00000055"/>'
        '<path d="M14,45 C25,30 65,30 76,45" stroke="#ffffff70" stroke-width="5" fill="none"/>'
        '<path d="M22,52 L36,42 L46,55 L58,40 L68,52" stroke="#222" stroke-width="3" fill="none"/>')
    svg("dent_repaired", 90, 90, '<ellipse cx="45" cy="45" rx="36" ry="28" fill="#ffffff30"/>'
        '<path d="M18,40 C30,30 60,30 72,40" stroke="#ffffffb0" stroke-width="5" fill="none"/>')
    svg("marker", 60, 60, '<circle cx="30" cy="30" r="24" fill="none" stroke="#ffdd00" stroke-width="5" stroke-dasharray="9 6"/>')
    leaf = ('<path d="M10,40 C20,5 70,0 90,20 C75,55 30,70 10,40 Z" fill="url(#leaf)" stroke="#5b3a0a" stroke-width="3"/>'
            '<path d="M12,40 C40,30 60,25 88,21" stroke="#5b3a0a" stroke-width="3" fill="none"/>')
    svg("leaf", 100, 70, leaf, lin("leaf", "#f0a020", "#c0501a"))
    svg("leaf_green", 100, 70, leaf, lin("leaf", "#9ad040", "#4f8a1c"))


def tyres():
    # The tyre from flat to full: the first look is the flat one the level starts with.
    for k, squash in enumerate([0.62, 0.75, 0.88, 1.0]):
        ry = 44 * squash
        cy = 90 - ry
        svg(f"tyre{k}", 100, 100,
            f'<ellipse cx="50" cy="{cy:.1f}" rx="{44 + (1 - squash) * 12:.1f}" ry="{ry:.1f}" fill="#26282c"/>'
            f'<ellipse cx="50" cy="{cy:.1f}" rx="24" ry="{24 * squash:.1f}" fill="url(#rim)"/>'
            f'<circle cx="50" cy="{cy:.1f}" r="6" fill="#55595f"/>', rad("rim", "#f2f4f7", "#8b9097"))


# ---- tools ------------------------------------------------------------------------------------
def tools():
    metal = lin("metal", "#e9edf2", "#8e98a4")
    svg("tool_waterjet", 150, 150,
        '<rect x="60" y="60" width="34" height="80" rx="10" fill="#2e86c9" stroke="#123" stroke-width="4"/>'
        '<rect x="30" y="30" width="90" height="40" rx="14" fill="#3aa0f0" stroke="#123" stroke-width="4"/>'
        '<rect x="10" y="40" width="30" height="20" rx="6" fill="url(#metal)" stroke="#123" stroke-width="4"/>'
        '<path d="M94,90 L112,90 L112,110 L94,104" fill="#ffcc33" stroke="#123" stroke-width="4"/>', metal)
    svg("tool_foam", 150, 150,
        '<rect x="40" y="40" width="70" height="100" rx="18" fill="#ff7fb0" stroke="#123" stroke-width="4"/>'
        '<rect x="55" y="15" width="40" height="30" rx="6" fill="#fff" stroke="#123" stroke-width="4"/>'
        '<circle cx="30" cy="20" r="10" fill="#fff" stroke="#9cc"/><circle cx="18" cy="38" r="7" fill="#fff" stroke="#9cc"/>'
        '')
    svg("tool_rinse", 150, 150,
        '<path d="M20,130 C40,80 80,110 100,60" stroke="#2fbf71" stroke-width="16" fill="none" stroke-linecap="round"/>'
        '<rect x="88" y="20" width="36" height="50" rx="8" fill="url(#metal)" stroke="#123" stroke-width="4" transform="rotate(25 106 45)"/>', metal)
    svg("tool_brush", 150, 150,
        '<rect x="25" y="70" width="100" height="30" rx="8" fill="#c0782a" stroke="#123" stroke-width="4"/>'
        + "".join(f'<rect x="{30 + k * 9}" y="100" width="6" height="32" fill="#ffd966" stroke="#a08020" stroke-width="1"/>' for k in range(11))
        + '<rect x="60" y="20" width="30" height="55" rx="10" fill="#8a4f1c" stroke="#123" stroke-width="4"/>')
    svg("tool_dryer", 150, 150,
        '<circle cx="60" cy="60" r="42" fill="#9b59d0" stroke="#123" stroke-width="4"/>'
        '<circle cx="60" cy="60" r="22" fill="#d9c2f0" stroke="#123" stroke-width="3"/>'
        '<rect x="95" y="45" width="45" height="30" rx="6" fill="#7d3fb0" stroke="#123" stroke-width="4"/>'
        '<rect x="45" y="95" width="30" height="50" rx="8" fill="#5e2d8c" stroke="#123" stroke-width="4"/>')
    svg("tool_paint", 150, 150,
        '<rect x="45" y="45" width="60" height="95" rx="12" fill="url(#can)" stroke="#123" stroke-width="4"/>'
        '<rect x="60" y="22" width="30" height="26" rx="4" fill="#ddd" stroke="#123" stroke-width="4"/>'
        '<rect x="70" y="10" width="12" height="14" fill="#333"/>'
        '<circle cx="30" cy="20" r="5" fill="#3a8ee8"/><circle cx="20" cy="32" r="4" fill="#3a8ee8"/><circle cx="38" cy="8" r="3" fill="#3a8ee8"/>',
        lin("can", "#ffb020", "#e8453c", False))
    svg("tool_hammer", 150, 150,
        '<rect x="66" y="40" width="18" height="105" rx="6" fill="#c0782a" stroke="#123" stroke-width="4"/>'
        '<rect x="25" y="15" width="100" height="38" rx="8" fill="url(#metal)" stroke="#123" stroke-width="4"/>', metal)
    svg("tool_pump", 150, 150,
        '<rect x="55" y="40" width="40" height="100" rx="8" fill="#e8453c" stroke="#123" stroke-width="4"/>'
        '<rect x="70" y="10" width="10" height="35" fill="url(#metal)" stroke="#123" stroke-width="3"/>'
        '<rect x="35" y="5" width="80" height="14" rx="6" fill="#333" stroke="#123" stroke-width="3"/>'
        '<path d="M95,120 C130,120 130,80 140,60" stroke="#333" stroke-width="7" fill="none"/>', metal)
    svg("tool_blower", 160, 150,
        '<rect x="20" y="45" width="80" height="60" rx="20" fill="#ff8c1a" stroke="#123" stroke-width="4"/>'
        '<path d="M95,60 L150,50 L150,100 L95,90 Z" fill="#ffd28a" stroke="#123" stroke-width="4"/>'
        '<rect x="35" y="100" width="25" height="40" rx="6" fill="#333" stroke="#123" stroke-width="4"/>')
    svg("tool_grinder", 160, 150,
        '<rect x="15" y="60" width="95" height="36" rx="14" fill="#2fbf71" stroke="#123" stroke-width="4"/>'
        '<circle cx="120" cy="78" r="32" fill="url(#metal)" stroke="#123" stroke-width="4"/>'
        '<circle cx="120" cy="78" r="8" fill="#333"/>', metal)
    svg("tool_dentpuller", 150, 150,
        '<circle cx="75" cy="110" r="30" fill="#ff7fb0" stroke="#123" stroke-width="4"/>'
        '<rect x="68" y="20" width="14" height="70" fill="url(#metal)" stroke="#123" stroke-width="3"/>'
        '<rect x="40" y="15" width="70" height="16" rx="7" fill="#333"/>', metal)
    svg("tool_filler", 150, 150,
        '<rect x="30" y="70" width="90" height="60" rx="10" fill="#ddd" stroke="#123" stroke-width="4"/>'
        '<path d="M45,70 L75,20 L105,70 Z" fill="#3a8ee8" stroke="#123" stroke-width="4"/>'
        '')
    svg("tool_polish", 150, 150,
        '<ellipse cx="75" cy="105" rx="55" ry="30" fill="#fff3b0" stroke="#123" stroke-width="4"/>'
        '<rect x="55" y="30" width="40" height="60" rx="10" fill="#ffcc33" stroke="#123" stroke-width="4"/>'
        '<path d="M30,100 Q75,80 120,100" stroke="#fff" stroke-width="4" fill="none"/>')
    svg("mirror_correct", 110, 90,
        '<path d="M10,20 C10,8 20,4 35,4 L85,10 C100,12 104,24 102,40 L96,70 C94,82 84,86 70,84 L25,78 C12,76 8,64 8,52 Z" '
        'fill="#3a8ee8" stroke="#123" stroke-width="4"/>'
        '<path d="M20,22 L88,26 L84,68 L24,64 Z" fill="url(#glass)" stroke="#123" stroke-width="3"/>',
        lin("glass", "#e8f7ff", "#8cc4e4"))
    svg("mirror_broken", 110, 90,
        '<path d="M10,20 C10,8 20,4 35,4 L85,10 C100,12 104,24 102,40 L96,70 C94,82 84,86 70,84 L25,78 C12,76 8,64 8,52 Z" '
        'fill="#777" stroke="#123" stroke-width="4"/>'
        '<path d="M20,22 L88,26 L84,68 L24,64 Z" fill="#9aa" stroke="#123" stroke-width="3"/>'
        '<path d="M50,30 L40,50 L58,48 L46,66 M58,48 L78,40 M40,50 L24,44" stroke="#222" stroke-width="3" fill="none"/>')
    svg("hit_effect", 120, 120, "".join(
        f'<path d="M60,60 L{60 + 55 * math.cos(a):.0f},{60 + 55 * math.sin(a):.0f}" stroke="#ffdd00" stroke-width="7" stroke-linecap="round"/>'
        for a in [k * math.pi / 4 for k in range(8)]) + '<circle cx="60" cy="60" r="16" fill="#fff7a0"/>')
    svg("hand_hint", 100, 110,
        '<path d="M40,100 L40,45 C40,35 55,35 55,45 L55,60 C55,52 70,52 70,62 C70,55 84,55 84,66 L84,88 C84,100 76,108 62,108 Z" '
        'fill="#ffe0c0" stroke="#123" stroke-width="4"/>'
        '<path d="M47,40 L47,8" stroke="#ffdd00" stroke-width="6" stroke-linecap="round"/>')
    svg("bubble", 40, 40, '<circle cx="20" cy="20" r="16" fill="#ffffff60" stroke="#ffffff" stroke-width="3"/>'
        '<circle cx="14" cy="14" r="4" fill="#fff"/>')
    svg("spark", 24, 24, '<circle cx="12" cy="12" r="10" fill="#ffd24a"/><circle cx="12" cy="12" r="5" fill="#fff"/>')
    svg("droplet", 24, 30, '<path d="M12,2 C20,14 22,20 22,22 C22,28 17,30 12,30 C7,30 2,28 2,22 C2,20 4,14 12,2 Z" fill="#7cc7ff"/>')
    svg("brush_round", 64, 64, '<circle cx="32" cy="32" r="30" fill="#fff"/>')


# ---- UI ---------------------------------------------------------------------------------------
def ui():
    svg("panel", 400, 300, '<rect x="6" y="6" width="388" height="288" rx="36" fill="url(#pn)" stroke="#1d3557" stroke-width="8"/>'
        '<rect x="26" y="22" width="348" height="26" rx="13" fill="#ffffff40"/>', lin("pn", "#fdfcf7", "#dfe9f5"))
    for name, c1, c2 in [("button_green", "#5fd68e", "#23954f"), ("button_blue", "#63b3ff", "#2a6fc4"),
                         ("button_orange", "#ffbe5c", "#e27a12"), ("button_red", "#ff7a70", "#c9302c")]:
        svg(name, 240, 90, f'<rect x="4" y="8" width="232" height="78" rx="30" fill="#00000040"/>'
            f'<rect x="4" y="4" width="232" height="76" rx="30" fill="url(#b)" stroke="#1d3557" stroke-width="5"/>'
            f'<rect x="22" y="12" width="196" height="20" rx="10" fill="#ffffff50"/>', lin("b", c1, c2))
    svg("round_button", 100, 100, '<circle cx="50" cy="52" r="44" fill="#00000040"/>'
        '<circle cx="50" cy="48" r="44" fill="url(#b)" stroke="#1d3557" stroke-width="5"/>', lin("b", "#63b3ff", "#2a6fc4"))
    icons = {
        "icon_home": '<path d="M20,50 L50,22 L80,50 L72,50 L72,80 L58,80 L58,60 L42,60 L42,80 L28,80 L28,50 Z" fill="#fff"/>',
        "icon_next": '<path d="M30,22 L72,50 L30,78 Z" fill="#fff"/><rect x="72" y="24" width="10" height="52" fill="#fff"/>',
        "icon_play": '<path d="M34,20 L78,50 L34,80 Z" fill="#fff"/>',
        "icon_restart": '<path d="M50,22 A28,28 0 1 1 24,42" stroke="#fff" stroke-width="10" fill="none"/><path d="M16,26 L34,48 L10,52 Z" fill="#fff"/>',
        "icon_settings": "".join(f'<rect x="44" y="14" width="12" height="20" fill="#fff" transform="rotate({a} 50 50)"/>' for a in range(0, 360, 45))
                         + '<circle cx="50" cy="50" r="22" fill="#fff"/><circle cx="50" cy="50" r="9" fill="#2a6fc4"/>',
        "icon_close": '<path d="M28,28 L72,72 M72,28 L28,72" stroke="#fff" stroke-width="12" stroke-linecap="round"/>',
        "icon_music": '<path d="M40,70 L40,26 L76,18 L76,62" stroke="#fff" stroke-width="8" fill="none"/><circle cx="32" cy="72" r="11" fill="#fff"/><circle cx="68" cy="64" r="11" fill="#fff"/>',
        "icon_sound": '<path d="M20,40 L36,40 L56,22 L56,78 L36,60 L20,60 Z" fill="#fff"/><path d="M66,36 Q76,50 66,64 M74,28 Q90,50 74,72" stroke="#fff" stroke-width="6" fill="none"/>',
        "icon_vibration": '<rect x="36" y="20" width="28" height="60" rx="6" fill="#fff"/><path d="M24,34 L18,42 L24,50 L18,58 L24,66 M76,34 L82,42 L76,50 L82,58 L76,66" stroke="#fff" stroke-width="5" fill="none"/>',
        "icon_noads": '<circle cx="50" cy="50" r="32" stroke="#fff" stroke-width="8" fill="none"/><path d="M27,27 L73,73" stroke="#fff" stroke-width="8"/>',
        "icon_quit": '<path d="M40,22 L22,22 L22,78 L40,78" stroke="#fff" stroke-width="8" fill="none"/><path d="M40,50 L80,50 M66,36 L80,50 L66,64" stroke="#fff" stroke-width="8" fill="none"/>',
        "icon_off": '<path d="M22,22 L78,78" stroke="#ff5a4f" stroke-width="10" stroke-linecap="round"/>',
    }
    for name, body in icons.items():
        svg(name, 100, 100, body)
    star = "M50,6 L61,38 L95,38 L68,58 L78,92 L50,72 L22,92 L32,58 L5,38 L39,38 Z"
    svg("star", 100, 100, f'<path d="{star}" fill="url(#s)" stroke="#a06000" stroke-width="4" stroke-linejoin="round"/>', lin("s", "#fff27a", "#ffb400"))
    svg("star_empty", 100, 100, f'<path d="{star}" fill="#c9d3de" stroke="#7d8a99" stroke-width="4" stroke-linejoin="round"/>')
    svg("coin", 80, 80, '<circle cx="40" cy="40" r="34" fill="url(#c)" stroke="#a06000" stroke-width="5"/>'
        '<circle cx="40" cy="40" r="22" fill="none" stroke="#a06000" stroke-width="4"/>',
        lin("c", "#fff27a", "#ffb400"))
    svg("padlock", 80, 90, '<path d="M22,42 L22,28 A18,18 0 0 1 58,28 L58,42" stroke="#555" stroke-width="9" fill="none"/>'
        '<rect x="12" y="40" width="56" height="44" rx="8" fill="#ffb400" stroke="#a06000" stroke-width="4"/>')
    svg("bar_back", 400, 40, '<rect x="2" y="2" width="396" height="36" rx="18" fill="#1d3557" opacity="0.75"/>')
    svg("bar_fill", 400, 40, '<rect x="6" y="6" width="388" height="28" rx="14" fill="url(#f)"/>', lin("f", "#8cf0a8", "#2fbf71"))
    svg("loading_back", 540, 960, '<rect width="540" height="960" fill="url(#bg)"/>'
        + "".join(f'<circle cx="{rng.uniform(0, 540):.0f}" cy="{rng.uniform(0, 960):.0f}" r="{rng.uniform(10, 60):.0f}" fill="#ffffff14"/>' for _ in range(30)),
        lin("bg", "#3a8ee8", "#1d3557"))
    svg("garage_back", 540, 960,
        '<rect width="540" height="960" fill="url(#wall)"/>'
        '<rect y="640" width="540" height="320" fill="url(#floor)"/>'
        # Wall panels with their seams, and a skirting board where the wall meets the floor.
        + "".join(f'<path d="M{x},0 L{x},612" stroke="#ffffff" stroke-width="3" opacity="0.12"/>' for x in range(90, 540, 90))
        + '<rect y="612" width="540" height="28" fill="#3e6d99"/>'
        + '<path d="M0,640 L540,640" stroke="#0d1b2a" stroke-width="6"/>'
        + "".join(f'<path d="M{x},640 L{x * 2 - 270},960" stroke="#ffffff14" stroke-width="3"/>' for x in range(0, 541, 60)),
        lin("wall", "#9fc6e8", "#5d8fc0") + lin("floor", "#7a8594", "#4a5361"))
    # The sparkle sits on the card's top right corner, clear of the title's last letter.
    svg("logo", 480, 160, '<rect x="10" y="20" width="460" height="120" rx="50" fill="url(#l)" stroke="#1d3557" stroke-width="8"/>'
        '<path d="M446,2 L452,22 L472,28 L452,34 L446,54 L440,34 L420,28 L440,22 Z" fill="#ffffff" stroke="#1d3557" '
        'stroke-width="3" stroke-linejoin="round"/>',
        lin("l", "#ffbe5c", "#e8453c"))
    svg("white", 8, 8, '<rect width="8" height="8" fill="#fff"/>')


def main():
    os.makedirs(OUT, exist_ok=True)
    if len(CARS) != level_table()["cars"]:
        raise SystemExit(f"make-art.py: {len(CARS)} car looks for the level table's {level_table()['cars']} cars")
    for i in range(len(CARS)):
        car(i)
        layers(i)
    dirt()
    tyres()
    tools()
    ui()
    haze(2)


if __name__ == "__main__":
    main()
