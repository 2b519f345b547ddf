"""Small builders for scene files: the scene JSON that an editor would write, from Python.

Used by the scripts that write content/scenes/. Positions of world objects are in world units;
UI elements are laid out in canvas units of the 540x960 reference screen.
"""
import json
import os
import sys

REFERENCE = (540, 960)


def content_dir(*parts):
    """The folder the generators write: the first argument of the script, else the repository's
    content/ (scripts/make-content passes a scratch folder to check that content/ is up to date)."""
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                              "content")
    return os.path.join(root, *parts)


LEVELS_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "settings", "levels.json")


def level_table():
    """The game's level facts (content/settings/levels.json): the car count and, in order of play,
    each level's scene and car. It is a source, read from the repository even when the generators
    write elsewhere; the C++ build reads the same file."""
    with open(LEVELS_TABLE) as f:
        table = json.load(f)
    for i, level in enumerate(table["levels"]):
        if level["scene"] != f"Level_{i + 1}" or not 0 <= level["car"] < table["cars"]:
            raise SystemExit(f"{LEVELS_TABLE}: level {i + 1} must be scene Level_{i + 1} with a car below {table['cars']}")
    return table


# Every scene file names the script that writes it: edit that script, not the file.
GENERATOR = "scripts/" + os.path.basename(sys.argv[0])


def v2(x=0.0, y=0.0):
    return {"x": x, "y": y}


def v3(x=0.0, y=0.0, z=0.0):
    return {"x": x, "y": y, "z": z}


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def call(target, method, arg=None, component=None):
    c = {"target": ref(target), "method": method}
    if component:
        c["component"] = component
    if arg is not None:
        c["arg"] = arg
    return c


def event(*calls):
    return {"calls": list(calls)}


def comp(type_, enabled=None, **fields):
    c = {"type": type_}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


IGNORE_RAYCAST = 2  # the layer that pointer presses pass through


def obj(name, pos=None, scale=None, comps=(), children=(), active=True, tag=None, rotation=None, layer=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    t = {}
    if pos is not None:
        t["position"] = v3(*pos)
    if scale is not None:
        t["scale"] = v3(*scale) if isinstance(scale, tuple) else scale
    if rotation is not None:
        t["rotation"] = rotation
    if t:
        o["transform"] = t
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def sprite_path(name):
    return f"sprites/game/{name}.svg"


def sprite(name, order=0, color=None):
    f = {"sprite": sprite_path(name)}
    if color:
        f["color"] = color
    return comp("SpriteRenderer", **f, sortingOrder=order)


def camera(background="#3a8ee8"):
    return obj("Main Camera", (0, 0, -10), comps=[comp("Camera", orthographic=True, orthographicSize=5,
                                                       backgroundColor=background), comp("AudioListener")])


def event_system():
    return obj("EventSystem", comps=[comp("EventSystem"), comp("StandaloneInputModule")])


# ---- UI ---------------------------------------------------------------------------------------
def rect(anchor=(0.5, 0.5), size=(100, 100), pivot=(0.5, 0.5), stretch=None):
    """A rect transform: anchored at one point, or stretched between two (stretch=((x0,y0),(x1,y1)))."""
    lo, hi = stretch if stretch else (anchor, anchor)
    return comp("RectTransform", anchorMin=v2(*lo), anchorMax=v2(*hi), pivot=v2(*pivot), sizeDelta=v2(*size))


def ui(name, pos=(0, 0), anchor=(0.5, 0.5), size=(100, 100), comps=(), children=(), active=True, stretch=None,
       pivot=(0.5, 0.5), scale=None):
    return obj(name, (pos[0], pos[1], 0), scale=scale, comps=[rect(anchor, size, pivot, stretch), *comps],
               children=children, active=active)


def image(name=None, color=None, raycast=True, **fields):
    f = dict(fields)
    if name:
        f["sprite"] = sprite_path(name)
    if color:
        f["color"] = color
    if not raycast:
        f["raycastTarget"] = False
    return comp("Image", **f)


def text(value, size=28, color="#ffffff", align="MiddleCenter", raycast=False):
    f = {"text": value, "fontSize": size, "alignment": align}
    if color:
        f["color"] = color
    if not raycast:
        f["raycastTarget"] = False
    return comp("Text", **f)


def label(name, value, pos=(0, 0), size=(400, 60), font=28, color="#ffffff", anchor=(0.5, 0.5), align="MiddleCenter"):
    return ui(name, pos, anchor, size, comps=[text(value, font, color, align)])


def button(name, pos, face="button_green", caption=None, size=(240, 90), icon=None, on_click=None, anchor=(0.5, 0.5),
           active=True, font=32):
    children = []
    if icon:
        children.append(ui("Icon", (0, 0), size=(size[1] * 0.6, size[1] * 0.6), comps=[image(icon, raycast=False)]))
    if caption:
        children.append(label("Label", caption, (0, 2), (size[0] - 20, size[1] - 10), font))
    fields = {"onClick": on_click} if on_click else {}
    return ui(name, pos, anchor, size, comps=[image(face), comp("Button", **fields)], children=children, active=active)


def canvas(name, children, order=0, group=None, active=True, comps=()):
    extra = [comp("CanvasGroup", alpha=group)] if group is not None else []
    return obj(name, comps=[comp("Canvas", sortingOrder=order),
                            comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=v2(*REFERENCE),
                                 matchWidthOrHeight=0.5), *extra, *comps], children=children, active=active)


def full_screen(name, children=(), comps=(), active=True):
    return ui(name, stretch=((0, 0), (1, 1)), size=(0, 0), comps=comps, children=children, active=active)


def write_scene(path, objects):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"generator": GENERATOR, "objects": objects}, f, indent=1)
        f.write("\n")
