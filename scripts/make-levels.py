#!/usr/bin/env python3
"""Writes the level scenes content/scenes/Level_N.json named by content/settings/levels.json, the canvas they all
place (content/prefabs/LevelCanvas.json) and the hammer and dent animations under content/anim/. Run it through scripts/make-content; the output is committed.

Every level is one car and one chain of tools. The level table (content/settings/levels.json)
gives each level's car and its SoundController.GameSounds in order. The gameplay scripts address
the tools by fixed entries of CarManager.Tools and the sounds by fixed entries of GameSounds, so
the entry of each tool below is where the scripts expect it; the order of play is the order of the
chain, wired through each tool's exit tween "s1" (its completion brings the next tool in).

Layout (world units, the camera shows 10 units of height, 5.625 of width): the car stands at
y = CAR_Y; the tools that follow the finger rest at the origin (where the finger-following
behaviour parks them) and are held 1.2 units above the finger; tools that are picked up and
dropped rest at REST, under the car.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import (IGNORE_RAYCAST, REFERENCE, call, comp, content_dir, image, level_table, obj, ref, sprite, text, ui,  # noqa: E402
                      v2, v3, write_scene)

CAR_Y = 1.3
REST = (0.0, -2.6)
FOLLOW_OFFSET = {"x": 0, "y": 1.2, "z": 0}
CAR_SCALE = {"x": 5.2, "y": 2.6, "z": 1}
OUT = content_dir("scenes")
ANIM = content_dir("anim")


def tween(kind, end, duration, id_="", auto=False, ease=None, loops=1, loop_type=None, delay=0.0,
          on_start=None, on_complete=None, target=None):
    f = {"animationType": kind, "duration": duration, "id": id_, "autoPlay": auto}
    if isinstance(end, (int, float)):
        f["endValueFloat"] = end
    else:
        f["endValueV3"] = v3(*end)
    if ease:
        f["easeType"] = ease
    if loops != 1:
        f["loops"] = loops
    if loop_type:
        f["loopType"] = loop_type
    if delay:
        f["delay"] = delay
    if target:
        f["target"] = ref(target)
    if on_start:
        f["onStart"] = {"calls": on_start}
    if on_complete:
        f["onComplete"] = {"calls": on_complete}
    return comp("TweenAnimation", **f)


def pulse(scale=1.15):
    """A hint that breathes so the eye finds it."""
    return tween("Scale", (scale, scale, 1), 0.5, "pulse", auto=True, loops=-1, loop_type="Yoyo", ease="InOutSine")


def particles(name, sprite_name, pos=(0, 0, 0), rate=40, speed=2.5, size=0.18, lifetime=0.5, down=True, gravity=0.0):
    rot = {"x": 0, "y": 0, "z": 1, "w": 0} if down else None  # half a turn: emit downwards
    return obj(name, pos, rotation=rot, comps=[comp(
        "ParticleSystem", looping=True, playOnAwake=False, startLifetime=lifetime, startSpeed=speed,
        startSize=size, rateOverTime=rate, shapeAngle=20, gravityModifier=gravity,
        sprite=f"sprites/game/{sprite_name}.svg", sortingOrder=12)])


# ---- the painted layers ----------------------------------------------------------------------
# Share of the layer's texels that are not transparent when untouched (measured from the
# drawings; the share of the body outline in the 520 x 260 texture), per car look.
def erase_done(coverage):
    # Erased until a tenth of the layer is left: every part of the body swept once or twice.
    return round(coverage * 0.1, 1)


def reveal_done(coverage):
    # Revealed until nine tenths of the layer show.
    return round(coverage * 0.9, 1)


# The brush radius in texels (100 a world unit): a sweep across the car cleans a band under half
# a unit high, so a layer takes several sweeps, not two.
BRUSH = 22

COVERAGE = {}  # filled from content/anim/coverage.json (measured by make-coverage.py)


def painter(name, car, layer, reveal, active):
    key = f"car{car}_{layer}"
    if key not in COVERAGE:
        # A guessed share could leave a layer that no stroke finishes, or one finished untouched.
        raise SystemExit(f"make-levels.py: anim/coverage.json has no share for {key}: run scripts/make-content")
    cover = COVERAGE[key]
    fields = {"brushSize": BRUSH}
    if reveal:
        fields.update(paintAlphaValue=255, isInitialAlphaZero=True)
    else:
        fields.update(paintAlphaValue=0)
    return obj(name, (0, CAR_Y, -0.1), CAR_SCALE, active=active, comps=[
        comp("MeshFilter", mesh="meshes/Quad.json"),
        comp("MeshRenderer", material="sprites/masking_dirt_material.json", sortingOrder=2),
        comp("MeshCollider"),
        comp("Masking", **fields),
        comp("MaskingEventHandler", OnCompleteResetImage=True,
             CompletePercentage=reveal_done(cover) if reveal else erase_done(cover)),
        comp("ChangeSprites", Renderer=ref(name, "MeshRenderer"), masking=ref(name, "Masking"),
             sprite=f"sprites/game/car{car}_{layer}.svg"),
    ])


# ---- the level -------------------------------------------------------------------------------
class Level:
    def __init__(self, number, entry):
        self.n = number
        self.car = entry["car"]
        self.sounds = [tuple(sound) for sound in entry["sounds"]]  # GameSounds in order: (name, clip, loop)
        for _, clip, _ in self.sounds:
            if not os.path.exists(content_dir("sounds", f"{clip}.wav")):
                raise SystemExit(f"make-levels.py: level {number} plays sounds/{clip}.wav, which make-sounds.py does not make")
        self.tools = {}               # entry -> path of the tool object
        self.roots = []               # scene objects at the root
        self.parent_tools = []        # children of ToolsParent
        self.indications = []
        self.carparts = []
        self.chain = []               # tasks in order of play
        self.brush_particles = None   # CarManager.Brushpaticles, where a contact script uses it

    def path_of(self, entry):
        return self.tools[entry]


def scene(level, extra_roots):
    n = level.n
    objects = [
        obj("Main Camera", (0, 0, -10), tag="MainCamera", comps=[
            comp("Camera", orthographic=True, orthographicSize=5, backgroundColor="#3b4350")]),
        obj("EventSystem", comps=[comp("EventSystem"), comp("StandaloneInputModule")]),
        obj("Background", (0, 2.76, 5), (1.6, 1.6, 1), comps=[sprite("garage_back", -10)]),
        obj("Car", (0, CAR_Y, 1), comps=[sprite(f"car{level.car}", 0)]),
    ]
    objects += extra_roots
    objects += [
        obj("GameManager", comps=[comp("GameManager", Leveltext=ref("Canvas/LevelText", "Text"))]),
        obj("CarManager", comps=[comp(
            "CarManager", ToolsParent=ref("ToolsParent"),
            Tools=[ref(level.tools[k]) for k in sorted(level.tools)],
            Indications=[ref(p) for p in level.indications],
            Carparts=[ref(p) for p in level.carparts],
            waterbubble=ref("ToolsParent/Bubbles", "ParticleSystem"),
            **({"Brushpaticles": ref(level.brush_particles, "ParticleSystem")} if level.brush_particles else {}))]),
        obj("SoundController", comps=[comp(
            "SoundController", BgSound=ref("Sounds/Background"),
            GameSounds=[ref(f"Sounds/{s[0]}Sound") for s in level.sounds])]),
        obj("Sounds", children=[
            obj("Background", comps=[comp("AudioSource", clip="sounds/background_tune.wav", loop=True,
                                          playOnAwake=False, volume=0.4)]),
            obj("Complete", comps=[comp("AudioSource", clip="sounds/level_complete.wav", playOnAwake=False)]),
        ] + [obj(s[0] + "Sound", comps=[comp("AudioSource", clip=f"sounds/{s[1]}.wav", loop=s[2], playOnAwake=False)])
             for s in level.sounds]),
        obj("ToolsParent", comps=[comp("DragSprite1", Offset=FOLLOW_OFFSET)],
            children=level.parent_tools + [particles("Bubbles", "bubble", (0, -0.6, 0), rate=15, speed=1.2,
                                                     size=0.22, lifetime=0.8, down=False)]),
    ]
    objects.append(placed_canvas(level))
    return objects


# The one task bar of every level. Every script that makes a bar creep drives this one and every
# release or contact end stops it; the painter also starts the other two on each press, and only
# the contact scripts stop "Level2Loadingbaranim", so a level that has it creeps after a stroke.
TASK_BAR = "Loadingbaranim1"


def level_canvas():
    """The canvas every level shows, written once as a prefab. What points outside it (the buttons'
    calls to the CarManager) and what differs per level (the level's number) are overrides."""
    bars = [ui("Bar", size=(360, 26), comps=[image("bar_fill", raycast=False, type="Filled", fillMethod="Horizontal",
                                                   fillOrigin=0), comp(TASK_BAR)])]
    top = (0.5, 1)

    def caption(value):
        return [ui("Label", size=(220, 70), comps=[text(value, 36, raycast=True)])]
    return obj("Canvas", comps=[
        comp("Canvas", sortingOrder=10),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=v2(*REFERENCE),
             matchWidthOrHeight=0.5),
    ], children=[
        ui("LevelText", (0, -40), top, (400, 50), [text("Level", 34, raycast=True)]),
        ui("TaskBar", (0, -95), top, (380, 40), [image("bar_back", raycast=False)], children=bars),
        ui("HomeButton", (55, -45), (0, 1), (80, 80), [image("round_button"), comp("Button")],
           children=[ui("Icon", size=(50, 50), comps=[image("icon_home", raycast=False)])]),
        # The reward shows the repaired car: a light veil, and the panel between the car's wheels
        # and the buttons (Next and Home stay where a player's thumb found them before).
        ui("LevelComplete", size=(540, 960), comps=[image("white", color="#1d355730")], active=False, children=[
            ui("Panel", (0, -82), size=(460, 160), comps=[image("panel", raycast=False)], children=[
                ui("Title", (0, 40), size=(420, 56), comps=[text("Level Complete!", 38, "#1d3557", raycast=True)]),
                ui("Star1", (-80, -30), size=(60, 60), comps=[image("star", raycast=False)]),
                ui("Star2", (0, -26), size=(76, 76), comps=[image("star", raycast=False)]),
                ui("Star3", (80, -30), size=(60, 60), comps=[image("star", raycast=False)]),
            ]),
            ui("Next", (0, -215), size=(240, 90), comps=[image("button_green"), comp("Button")], children=caption("Next")),
            ui("Home", (0, -315), size=(240, 90), comps=[image("button_blue"), comp("Button")], children=caption("Home")),
        ]),
    ])


CANVAS_PREFAB = "prefabs/LevelCanvas.json"


def placed_canvas(level):
    def on_click(path, method):
        return {"path": path, "type": "Button",
                "fields": {"onClick": {"calls": [call("CarManager", method, component="CarManager")]}}}
    return {"prefab": CANVAS_PREFAB, "overrides": [
        {"path": "LevelText", "type": "Text", "fields": {"text": f"Level : {level.n}"}},
        on_click("HomeButton", "Reloadlevel"),
        on_click("LevelComplete/Next", "Loadlevels"),
        on_click("LevelComplete/Home", "Reloadlevel"),
    ]}


def enter_calls(level, task):
    """What a tool's arrival does: it becomes current, its targets show, the bar starts empty."""
    calls = [call("Canvas/TaskBar", "SetActive", False), call("Canvas/TaskBar", "SetActive", True)]
    calls += [call(p, "SetActive", True) for p in task.get("show", [])]
    calls += [call("CarManager", "Tools_calling", task["entry"], "CarManager"),
              call("CarManager", "Assignvaslue", task["entry"], "CarManager")]
    if task["kind"] == "paint":
        calls.append(call("ToolsParent", "enabled", True, "DragSprite1"))
        calls.append(call("ToolsParent", "GetParticle", None, "DragSprite1"))
        calls[-1]["arg"] = ref(task["path"] + "/Spray", "ParticleSystem")
    calls += task.get("on_enter", [])
    return calls


def wire_chain(level, finished_calls):
    """Each tool's "s1" completion hides it and what it left, then brings the next one."""
    for i, task in enumerate(level.chain):
        exit_calls = [call(task["path"], "SetActive", False)]
        exit_calls += [call(p, "SetActive", False) for p in task.get("hide", [])]
        exit_calls += task.get("on_exit", [])
        if i + 1 < len(level.chain):
            exit_calls += enter_calls(level, level.chain[i + 1])
        else:
            exit_calls += finished_calls
        task["exit_calls"] = exit_calls


def tool_object(task, pos, extra_comps=(), children=(), rest_pos=None):
    """A tool with its entry tween (autoplayed when it is first activated) and its exit "s1"."""
    local = task["kind"] in ("paint", "follow")
    kind = "LocalMove" if local else "Move"
    home = (0, 0, -0.2) if local else (rest_pos[0], rest_pos[1], -0.2)
    start = (6.5, home[1], -0.2)
    out = (-6.5, home[1] if local else pos[1], -0.2)
    comps = [sprite(task["art"], 10)] + list(extra_comps) + [
        tween(kind, home, 0.6, "in", auto=True, ease="OutBack"),
        tween(kind, out, 0.5, "s1", ease="InBack", on_complete=task["exit_calls"]),
    ]
    return obj(task["name"], start, active=False, comps=comps, children=list(children) + [hand()])


def hand(tool_scale=1.0):
    """A hand beside the tool that has just come in: take this one. Its size and place on screen
    stay the same whatever the tool's own scale."""
    k = 1.0 / tool_scale
    return obj("Hand", (0.55 * k, -0.55 * k, -0.1), (0.8 * k, 0.8 * k, 1),
               comps=[sprite("hand_hint", 11), pulse(1.15 * k)])


def build(level, roots):
    finished = [
        call("Canvas/LevelComplete", "SetActive", True),
        call("Canvas/HomeButton", "SetActive", False),
        call("Sounds/Complete", "Play", component="AudioSource"),
        call("CarManager", "SaveLevels", component="CarManager"),
    ]
    wire_chain(level, finished)
    first = level.chain[0]
    # The first tool comes in by itself, through a short starter tween.
    roots = list(roots) + [obj("Starter", comps=[tween("Scale", (1, 1, 1), 0.3, "start", auto=True,
                                                       on_complete=enter_calls(level, first))])]
    for task in level.chain:
        if task["kind"] == "paint":
            level.parent_tools.append(tool_object(task, None, children=[
                particles("Spray", task.get("spray", "droplet"), (0, -0.6, 0))]))
        else:
            roots.append(task["build"](task))
    write_scene(os.path.join(OUT, f"Level_{level.n}.json"), scene(level, roots))


def paint_tasks(level, names, first=0):
    """The painting tasks every level opens with: wash off the mud, foam, rinse, and new paint."""
    c = level.car
    kinds = {
        "wash": ("WaterJet", "tool_waterjet", "Mud", "mud", False, "droplet"),
        "foam": ("Foam", "tool_foam", "FoamOn", "foam", True, "bubble"),
        "rinse": ("Rinse", "tool_rinse", "FoamOff", "foam", False, "droplet"),
        "paint": ("PaintGun", "tool_paint", "NewPaint", "paint", True, "droplet"),
    }
    roots = []
    for entry, key in enumerate(names, first):
        tool, art, layer_obj, layer, reveal, spray = kinds[key]
        path = f"ToolsParent/{tool}"
        level.tools[entry] = path
        task = {"kind": "paint", "entry": entry, "name": tool, "art": art, "path": path, "spray": spray,
                "show": [layer_obj], "hide": [layer_obj]}
        if key == "rinse":
            task["show"] = ["FoamOff"]
        if key == "paint":
            task["hide"] = ["NewPaint"]
            task["on_exit"] = [call("PaintDone", "SetActive", True)]
        if key == "foam":
            task["hide"] = ["FoamOn"]
        level.chain.append(task)
        roots.append(painter(layer_obj, c, layer, reveal, active=False))
    if "paint" in names:
        roots.append(obj("PaintDone", (0, CAR_Y, 0.5), active=False, comps=[sprite(f"car{c}_paint", 1)]))
    return roots


def hint_hand(name, pos):
    return obj(name, (pos[0], pos[1], -0.5), comps=[sprite("hand_hint", 11), pulse()], active=False)


def load_coverage(path):
    try:
        with open(path) as f:
            return json.load(f)
    except FileNotFoundError:
        raise SystemExit(f"make-levels.py: {path} is missing: make-coverage.py measures it (scripts/make-content)")


def main():
    global COVERAGE
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(ANIM, exist_ok=True)
    COVERAGE = load_coverage(os.path.join(ANIM, "coverage.json"))
    write_anims()
    write_scene(content_dir(CANVAS_PREFAB), [level_canvas()])
    for n, entry in enumerate(level_table()["levels"], 1):
        build_level = BUILDERS.get(n)
        if not build_level:
            raise SystemExit(f"make-levels.py: the level table names {entry['scene']} but no level{n}() builds it")
        build_level(entry)


def rig_object(task, script, box=(0.8, 0.8), child_particles=None):
    rig = task["rig"]
    tool = tool_object(task, None, extra_comps=[comp("BoxCollider2D", isTrigger=True, size={"x": box[0], "y": box[1]}),
                                                 comp(script)],
                       children=[child_particles] if child_particles else [])
    return obj(rig, active=False, comps=[comp("DragSprite1", Offset=FOLLOW_OFFSET)], children=[tool])


def add_follow(level, entry, name, art, script, show, hide, box=(0.8, 0.8), brush=False):
    rig = f"{name}Rig"
    path = f"{rig}/{name}"
    level.tools[entry] = path
    task = {"kind": "follow", "entry": entry, "name": name, "art": art, "path": path, "rig": rig,
            "show": [rig] + show, "hide": [rig] + hide}
    kids = particles("Suds", "bubble", (0, -0.4, 0), rate=30, speed=1.5, size=0.2) if brush else None
    if brush:
        level.brush_particles = f"{path}/Suds"
    task["build"] = lambda t: rig_object(t, script, box, kids)
    level.chain.append(task)
    return task


def dirt(name, pos, art, scale=1.0, tag=None, color=None, order=5, box=None):
    """A patch scrubbed off with a contact tool; its collider is a unit square in the patch's own
    units unless `box` says otherwise."""
    collider = comp("BoxCollider2D", size={"x": box[0], "y": box[1]}) if box else comp("BoxCollider2D")
    return obj(name, (pos[0], pos[1], 0), (scale, scale, 1), tag=tag, active=False,
               comps=[sprite(art, order, color), collider])


# ---- level 1: wash, foam, rinse, brush off two mud patches, dry, new paint ---------------------
def level1(entry):
    L = Level(1, entry)
    roots = paint_tasks(L, ["wash", "foam", "rinse"])
    roots += [dirt("mud1", (-1.2, CAR_Y - 0.2), "mud_patch", 0.9), dirt("mud2", (1.1, CAR_Y - 0.25), "mud_patch", 0.9)]
    add_follow(L, 3, "Brush", "tool_brush", "CollisionScript", ["mud1", "mud2"], ["mud1", "mud2"], brush=True)
    roots.append(dirt("water", (0.1, CAR_Y + 0.25), "water", 1.0))
    add_follow(L, 4, "Dryer", "tool_dryer", "CollisionScript", ["water"], ["water"])
    roots += paint_tasks_at(L, 5, "paint")
    build(L, roots)


def paint_tasks_at(level, entry, key):
    return paint_tasks(level, [key], first=entry)


# ---- level 2: wash, foam, rinse, paint, brush off five mud patches, pull out a big dent with
# "tool6", fill four small dents with "tool7", grind the rust with "tool8" -----------------------
def level2(entry):
    L = Level(2, entry)
    roots = paint_tasks(L, ["wash", "foam", "rinse", "paint"])
    wheel_y = CAR_Y - 0.62
    mud = [("mud1", (-1.5, CAR_Y - 0.15), "mud_patch", 0.7), ("mud", (0.1, CAR_Y - 0.25), "mud_patch", 0.7),
           ("mud2", (1.6, CAR_Y - 0.1), "mud_patch", 0.6), ("tyremud1", (-1.3, wheel_y), "tyre_mud", 0.8),
           ("tyremud2", (1.35, wheel_y), "tyre_mud", 0.8)]
    # The tyre mud's collider keeps to the mud on the tyre, clear of the brush resting (and
    # coming in) at the origin under the car.
    roots += [dirt(*m, box=(0.6, 0.6) if m[2] == "tyre_mud" else None) for m in mud]
    names = [m[0] for m in mud]
    add_follow(L, 4, "Brush", "tool_brush", "CollisionScriptLevel2", names, names, brush=True)

    # tool6: the dent puller, dropped four times on the big dent ("paint"); the dent panel
    # (Carparts entry 0) plays one pull animation per drop, whose end lets the puller go again.
    roots.append(obj("paint", (-0.3, CAR_Y - 0.2, 0), (1.6, 1.6, 1), active=False,
                     comps=[sprite("marker", 6), pulse(1.08)]))
    roots.append(obj("DentPanel", (-0.3, CAR_Y - 0.2, 0), active=False, comps=[
        comp("Animator", enabled=False, controller="anim/Dent.controller"), comp("Stopanim")],
        children=[obj("BigDent", (0, 0, 0), (1.5, 1.5, 1), comps=[sprite("dent", 5)])]))
    roots.append(hint_hand("Hint0", (-0.1, CAR_Y - 0.8)))
    L.indications = ["Hint0"]
    L.carparts = ["DentPanel", "DentPanel", "DentPanel"]
    t6 = {"kind": "drag", "entry": 5, "name": "tool6", "art": "tool_dentpuller", "path": "tool6",
          "show": ["paint", "DentPanel", "Hint0"], "hide": ["paint", "Hint0"]}
    t6["build"] = lambda t: tool_object(t, REST, [comp("BoxCollider2D", size={"x": 1.2, "y": 1.2}), comp("Drag")],
                                        rest_pos=REST)
    L.tools[5] = "tool6"
    L.chain.append(t6)

    # tool7: filler over four small dents (tag "Dents": overlay, repaired look, marker).
    spots = [(-1.9, CAR_Y + 0.0), (-0.9, CAR_Y - 0.35), (0.9, CAR_Y - 0.35), (1.9, CAR_Y - 0.05)]
    for i, p in enumerate(spots):
        # A small box: the filler fills while it rubs across the dent's middle.
        roots.append(obj(f"Dent{i + 1}", (p[0], p[1], 0), (0.7, 0.7, 1), tag="Dents", active=False,
                         comps=[sprite("dent", 5), comp("BoxCollider2D", size={"x": 0.4, "y": 0.4})], children=[
                             obj("Overlay", comps=[sprite("dent", 5)]),
                             obj("Repaired", comps=[sprite("dent_repaired", 5, {"r": 1, "g": 1, "b": 1, "a": 0})]),
                             obj("Marker", (0, 0, -0.1), (1.2, 1.2, 1), comps=[sprite("marker", 6), pulse()]),
                         ]))
    dents = [f"Dent{i + 1}" for i in range(4)]
    t7 = {"kind": "drag", "entry": 6, "name": "tool7", "art": "tool_filler", "path": "tool7",
          "show": dents, "hide": []}
    t7["build"] = lambda t: tool_object(t, REST, [comp("BoxCollider2D", isTrigger=True, size={"x": 0.8, "y": 0.8}),
                                                  comp("Drag"), comp("CollisionScriptLevel2")], rest_pos=REST)
    L.tools[6] = "tool7"
    L.chain.append(t7)

    # tool8: the grinder over four rust spots (tag "Dents"); child 1 of each is its rust.
    roots.append(obj("rust", (-1.4, CAR_Y + 0.05, 0), (1.1, 1.1, 1), active=False, comps=[sprite("rust", 4)]))
    roots.append(obj("rust1", (1.3, CAR_Y - 0.1, 0), (1.1, 1.1, 1), active=False, comps=[sprite("rust", 4)]))
    rust_spots = [(-1.8, CAR_Y + 0.1), (-1.0, CAR_Y - 0.0), (0.9, CAR_Y - 0.1), (1.7, CAR_Y - 0.15)]
    for i, p in enumerate(rust_spots):
        roots.append(obj(f"RustSpot{i + 1}", (p[0], p[1], 0), (0.6, 0.6, 1), tag="Dents", active=False,
                         comps=[sprite("marker", 6), pulse(), comp("BoxCollider2D", size={"x": 0.9, "y": 0.9})],
                         children=[obj("Core"), obj("Rust", comps=[sprite("rust", 5, {"r": 1, "g": 1, "b": 1, "a": 0.2})])]))
    rusts = ["rust", "rust1"] + [f"RustSpot{i + 1}" for i in range(4)]
    t8 = {"kind": "drag", "entry": 7, "name": "tool8", "art": "tool_grinder", "path": "tool8",
          "show": rusts, "hide": rusts}
    t8["build"] = lambda t: tool_object(t, REST, [comp("BoxCollider2D", size={"x": 1.3, "y": 1.3}), comp("Drag")],
                                        children=[obj("Head", (0.35, -0.45, -0.1), layer=IGNORE_RAYCAST, comps=[
                                            comp("Animator", enabled=False, controller="anim/Grinder.controller"),
                                            comp("ParticleSystem", looping=True, playOnAwake=False, startLifetime=0.4,
                                                 startSpeed=3, startSize=0.15, rateOverTime=60, shapeAngle=40,
                                                 gravityModifier=0.5, sprite="sprites/game/spark.svg", sortingOrder=12),
                                            comp("BoxCollider2D", isTrigger=True, size={"x": 0.5, "y": 0.5}),
                                            comp("Grindercollision")])], rest_pos=REST)
    L.tools[7] = "tool8"
    L.chain.append(t8)
    build(L, roots)


# ---- level 3: wash, foam, rinse, a new mirror, polish --------------------------------------------
def level3(entry):
    L = Level(3, entry)
    roots = paint_tasks(L, ["wash", "foam", "rinse"])
    # The side mirror at the foot of the front window, at the size of a mirror on this car.
    spot = (1.3, CAR_Y + 0.12)
    mirror_scale = 0.5
    roots.append(obj("MirrorSpot", (spot[0], spot[1], 0), (mirror_scale, mirror_scale, 1),
                     comps=[sprite("mirror_broken", 6)],
                     children=[obj("Ring", (0, 0, -0.1), (1.3, 1.3, 1), active=False,
                                   comps=[sprite("marker", 7), pulse()])]))
    L.carparts = ["MirrorSpot", "MirrorSpot", "MirrorSpot"]
    L.indications = []
    mirror = {"kind": "drag", "entry": 3, "name": "CorrectMirror", "art": "mirror_correct", "path": "CorrectMirror",
              "show": ["MirrorSpot/Ring"], "hide": []}
    # The mirror does not leave: "placemirror" sets it on its spot, and its end brings the polish.
    # Its collider is wider than the small drawing, so that a finger picks it up.
    mirror["build"] = lambda t: obj(t["name"], (6.5, REST[1], -0.2), (mirror_scale, mirror_scale, 1), active=False,
                                    children=[hand(mirror_scale)], comps=[
        sprite(t["art"], 10), comp("BoxCollider2D", size={"x": 1.8, "y": 1.6}), comp("Drag"),
        tween("Move", (REST[0], REST[1], -0.2), 0.6, "in", auto=True, ease="OutBack"),
        tween("Move", (spot[0], spot[1], -0.2), 0.3, "placemirror", ease="OutQuad",
              on_complete=[call("MirrorSpot", "SetActive", False)] + t["next_calls"]),
        tween("Move", (-6.5, REST[1], -0.2), 0.5, "s1")])
    L.tools[3] = "CorrectMirror"
    L.chain.append(mirror)
    # The haze lies on the windows, and the polish works while it is over them: "innercar" is an
    # invisible box over the two windows (texels 172..385 x 66..115 of the car's drawing).
    roots.append(obj("innercar", (0.185, CAR_Y + 0.405, 0), (26.6, 6.1, 1), active=False,
                     comps=[sprite("white", -1, {"r": 1, "g": 1, "b": 1, "a": 0})]))
    roots.append(obj("test", (0, CAR_Y, 0.2), active=False, comps=[sprite(f"car{L.car}_haze", 3)]))
    polish = {"kind": "drag", "entry": 4, "name": "polish", "art": "tool_polish", "path": "polish",
              "show": ["innercar", "test"], "hide": ["innercar", "test"]}
    polish["build"] = lambda t: tool_object(t, REST, [comp("BoxCollider2D", size={"x": 1.3, "y": 1.3}), comp("Drag")],
                                            children=[particles("Shine", "spark", (0, -0.5, 0), rate=25, speed=1.0)],
                                            rest_pos=REST)
    L.tools[4] = "polish"
    L.chain.append(polish)
    L.brush_particles = "polish/Shine"
    # The mirror's chain goes on from "placemirror", not from "s1".
    mirror["next_calls"] = enter_calls(L, polish)
    build(L, roots)


# ---- level 4: wash, foam, rinse, paint, the hammer over a dent, the pump on the flat tyre -------
def level4(entry):
    L = Level(4, entry)
    roots = paint_tasks(L, ["wash", "foam", "rinse", "paint"])
    wheel = (-1.3, CAR_Y - 0.6)
    arch = (-1.3, CAR_Y - 0.05)
    roots.append(obj("WheelArea", (arch[0], arch[1] - 0.2, 0), (1.8, 1.8, 1), comps=[
        sprite("marker", 6, {"r": 1, "g": 1, "b": 1, "a": 0.9}),
        comp("Animator", enabled=False, controller="anim/Hammer.controller"), comp("Stophammeranim")],
        active=False, children=[obj("BigDent", (0, 0.12, -0.05), (0.45, 0.4, 1), comps=[sprite("dent", 5)])]))
    roots.append(obj("Tyre", (wheel[0], wheel[1], 0.5), (0.95, 0.95, 1), comps=[sprite("tyre0", 1)]))
    roots.append(obj("Square", (arch[0], arch[1], -0.3), (0.01, 0.01, 1), comps=[
        sprite("hit_effect", 12), tween("Scale", (1.0, 1.0, 1), 0.12, "hiteffect", loops=2, loop_type="Yoyo")]))
    roots.append(obj("airpump", comps=[comp("AudioSource", clip="sounds/pump.wav", playOnAwake=False)]))
    roots.append(hint_hand("Hint0", (REST[0] + 0.5, REST[1] - 0.6)))
    roots.append(hint_hand("Hint1", (REST[0] + 0.5, REST[1] - 0.6)))
    L.indications = ["Hint0", "Hint1"]
    L.carparts = ["WheelArea", "WheelArea", "Tyre"]
    hammer = {"kind": "drag", "entry": 5, "name": "Hammer", "art": "tool_hammer", "path": "Hammer",
              "show": ["WheelArea", "Hint0"], "hide": ["Hint0"]}
    hammer["build"] = lambda t: tool_object(t, REST, [comp("BoxCollider2D", size={"x": 1.3, "y": 1.3}), comp("Drag")],
                                            rest_pos=REST)
    L.tools[5] = "Hammer"
    # The pump sits on a stand that is the listed tool; the pump's third press sends the stand away.
    pump = {"kind": "drag", "entry": 4, "name": "PumpStand", "art": "white", "path": "PumpStand",
            "show": ["Hint1"], "hide": ["Hint1", "WheelArea"]}
    place = (wheel[0] + 1.05, wheel[1] + 0.1)

    def build_pump(t):
        stand = tool_object(t, REST, rest_pos=REST)
        stand["components"][0] = sprite("white", -5, {"r": 1, "g": 1, "b": 1, "a": 0})
        stand["children"] = [obj("Pump", (0, 0, 0), comps=[
            sprite("tool_pump", 10), comp("BoxCollider2D", size={"x": 1.3, "y": 1.4}), comp("Drag"),
            comp("Pumpclicked", enabled=False, tyres=["sprites/game/tyre1.svg", "sprites/game/tyre2.svg",
                                                      "sprites/game/tyre3.svg"]),
            tween("Move", (place[0], place[1], -0.2), 0.35, "movetoplace",
                  on_complete=[call("PumpStand/Pump", "enabled", True, "Pumpclicked")]),
            tween("Scale", (1.0, 0.85, 1), 0.15, "pumping", loops=2, loop_type="Yoyo")])]
        return stand
    pump["build"] = build_pump
    L.tools[4] = "PumpStand"
    L.chain += [hammer, pump]
    build(L, roots)


# ---- level 5: wash, foam, rinse, paint, dry, blow six leaves off -------------------------------
def level5(entry):
    L = Level(5, entry)
    roots = paint_tasks(L, ["wash", "foam", "rinse", "paint"])
    roots.append(dirt("water", (0.3, CAR_Y + 0.2), "water", 1.0))
    add_follow(L, 4, "Dryer", "tool_dryer", "CollisionScript", ["water"], ["water"])
    leaves = [(-1.9, CAR_Y + 0.1), (-1.1, CAR_Y + 0.55), (-0.3, CAR_Y - 0.2), (0.5, CAR_Y + 0.6),
              (1.3, CAR_Y - 0.1), (2.0, CAR_Y + 0.15)]
    for i, p in enumerate(leaves):
        roots.append(obj(f"Leaf{i + 1}", (p[0], p[1], 0), (0.7, 0.7, 1), tag="Leafs", active=False,
                         comps=[sprite("leaf" if i % 2 else "leaf_green", 6),
                                comp("BoxCollider2D", size={"x": 0.9, "y": 0.6})]))
    names = [f"Leaf{i + 1}" for i in range(6)]
    roots.append(obj("blower", comps=[comp("AudioSource", clip="sounds/blower.wav", loop=True, playOnAwake=False)]))
    blower = {"kind": "drag", "entry": 5, "name": "Blower", "art": "tool_blower", "path": "Blower",
              "show": names, "hide": names}
    blower["build"] = lambda t: tool_object(t, REST, [comp("BoxCollider2D", size={"x": 1.4, "y": 1.4}), comp("Drag")],
                                            children=[obj("Nozzle", (-0.1, 0.55, -0.1), layer=IGNORE_RAYCAST, comps=[
                                                comp("ParticleSystem", looping=True, playOnAwake=False,
                                                     startLifetime=0.5, startSpeed=3, startSize=0.12, rateOverTime=40,
                                                     shapeAngle=15, sprite="sprites/game/droplet.svg", sortingOrder=12),
                                                comp("BoxCollider2D", isTrigger=True, size={"x": 0.7, "y": 0.7}),
                                                comp("Level5Collision")])], rest_pos=REST)
    L.tools[5] = "Blower"
    L.chain.append(blower)
    L.carparts = ["Car", "Car", "Car"]
    build(L, roots)


def write_anims():
    def clip(name, doc):
        with open(os.path.join(ANIM, name), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    # One pull of the dent puller: the big dent shrinks by a quarter each time.
    states = [{"name": "Idle"}]
    for k in range(1, 5):
        s0, s1 = 1.5 * (1 - (k - 1) / 4), 1.5 * (1 - k / 4)
        clip(f"Dentinganim{k}.anim", {"length": 0.6, "curves": [
            {"path": "BigDent", "property": "localScale",
             "keys": [{"time": 0, "value": [s0, s0, 1]}, {"time": 0.6, "value": [max(s1, 0.001), max(s1, 0.001), 1]}]}],
            "events": [{"time": 0.6, "function": "Stopanimation"}]})
        states.append({"name": f"Dentinganim{k}", "clip": f"anim/Dentinganim{k}.anim"})
    clip("Dent.controller", {"defaultState": "Idle", "states": states})
    # Three strikes at a hammering pace, then the dent is gone.
    strikes = [0.45, 1.0, 1.55]
    clip("hammeranim.anim", {"length": 2.0, "curves": [
        {"path": "BigDent", "property": "color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}] + [
            {"time": t, "value": [1, 1, 1, a]} for t, a in zip(strikes, [0.7, 0.35, 0])]}],
        "events": [{"time": t, "function": f} for t, f in zip(strikes, ["cracksound1play", "cracksound1play1",
                                                                          "cracksound1play2"])]
        + [{"time": 2.0, "function": "Stopanimation"}]})
    clip("Hammer.controller", {"defaultState": "Idle", "states": [
        {"name": "Idle"}, {"name": "hammeranim", "clip": "anim/hammeranim.anim"}]})
    clip("grinderspin.anim", {"length": 0.2, "loop": True, "curves": [
        {"path": "", "property": "localRotation",
         "keys": [{"time": 0, "value": [0, 0, -8]}, {"time": 0.1, "value": [0, 0, 8]}, {"time": 0.2, "value": [0, 0, -8]}]}]})
    clip("Grinder.controller", {"defaultState": "Spin", "states": [{"name": "Spin", "clip": "anim/grinderspin.anim"}]})


# Each level's own layout and chain; the level table says which levels there are and their cars.
BUILDERS = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5}


if __name__ == "__main__":
    main()
