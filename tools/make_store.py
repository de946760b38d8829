#!/usr/bin/env python3
"""Writes a store's scene file from its compact layout description.

    python3 tools/make_store.py tools/stores/Stage1.json assets/scenes/Stage1.json
    python3 tools/make_store.py --check tools/stores/Stage1.json assets/scenes/Stage1.json
    python3 tools/make_store.py --placeholder-models tools/stores/Stage1.json /tmp/Stage1.json

The description says where things stand (floor, walls and their gaps, each
section with its piece and sign, the waypoints, the car queue, decoration);
this script turns it into the whole object tree the game expects: the game
controller, the store root with its unlock groups, waypoints, money piles and
pool templates, the player, the camera rig, the sun and the HUD. docs/
store-layout.md describes the format.

Models are prefab instances of assets/prefabs/models/<Name>.json. With
--placeholder-models a model whose file does not exist yet becomes a plain
coloured box of about its size (with the named children the store refers
to), so that a layout can be tried before its models are made. The committed
scenes are written without it.

The output depends on nothing but the description (and, with
--placeholder-models, on which model files exist), so regenerating gives the
same bytes.
"""

import argparse
import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Layers (game/core/enums.h). Solid bodies of walls and stations sit on
# BgObject; the player's own body meets only that layer, so that station
# triggers are met by the player's sensor alone and report once.
LAYER_DEFAULT = 0
LAYER_PLAYER = 8
LAYER_BG = 12
ALL_LAYERS = 0xFFFFFFFF

LAYER_EMPLOYEE = 9
LAYER_CUSTOMER = 10
LAYER_CAR = 13

SIGN_SIZE = 1.6
CLOTHES_KINDS = 3
# AIManager's effect templates under Store/Templates/Fx, and their models.
# The upgrade desks' object types (ObjectType), the Type of their marker.
DESK_TYPES = {"HR": 4, "Upgrade": 5}
FX_TEMPLATES = [("Cool", "FxCool"), ("Thumbs", "FxThumbs"), ("Kiss", "FxKiss"), ("Sleep", "FxSleep"),
                ("Angry", "FxAngry"), ("Like", "FxLike"), ("Appear", "FxAppear")]
FX_FIELDS = [("OP_fx_emoji_cool", "Cool"), ("OP_fx_emoji_thumbs", "Thumbs"), ("OP_fx_emoji_kiss", "Kiss"),
             ("OP_fx_sleep", "Sleep"), ("OP_fx_angry", "Angry"), ("OP_fx_utuberLike", "Like"),
             ("OP_fx_appear", "Appear")]
# StagePrefab's outfit lists and the models of each (one per clothes kind).
OUTFIT_LISTS = [("PrefabList_PutOnMale", "PutOnMale"), ("PrefabList_PutOnFemale", "PutOnFemale"),
                ("Prefab_VIP_PutOnMale", "VIPPutOnMale"), ("Prefab_VIP_PutOnFemale", "VIPPutOnFemale")]
MONEY_POINTS = 8
# The points of each of the two car lists (the queue before the window and
# the road after it).
CAR_POINTS = 8
SKIN_COUNT = 22

# Rough sizes (width, height, depth) and colours of the models, for the
# placeholder boxes; and the named children the store refers to inside them.
PLACEHOLDERS = {
    "Figure": ([0.6, 1.7, 0.4], "#FF6F91"),
    "Cart": ([0.9, 0.9, 1.2], "#7ED6B5"),
    "RollerSkate": ([0.14, 0.12, 0.3], "#FF6F91"),
    "Garment1": ([0.5, 0.18, 0.4], "#FF6F91"),
    "Garment2": ([0.5, 0.18, 0.4], "#7ED6B5"),
    "Garment3": ([0.5, 0.18, 0.4], "#FFD54F"),
    "Box": ([0.5, 0.34, 0.5], "#C8925A"),
    "Trash": ([0.3, 0.23, 0.3], "#9E9E8E"),
    "Bill": ([0.3, 0.02, 0.15], "#4CAF50"),
    "BillBundle": ([0.4, 0.1, 0.2], "#4CAF50"),
    "Machine_Lv1": ([1.4, 1.2, 1.0], "#7ED6B5"),
    "Machine_Lv2": ([1.5, 1.3, 1.1], "#7ED6B5"),
    "Machine_Lv3": ([1.6, 1.4, 1.2], "#7ED6B5"),
    "MachineProduction1": ([0.4, 0.3, 0.4], "#FF6F91"),
    "MachineProduction2": ([0.4, 0.3, 0.4], "#7ED6B5"),
    "MachineProduction3": ([0.4, 0.3, 0.4], "#FFD54F"),
    "ClothesStand": ([3.0, 1.8, 1.2], "#C8925A"),
    "Counter": ([2.0, 1.1, 0.9], "#C8925A"),
    "FittingRoom": ([1.8, 2.4, 1.8], "#FF6F91"),
    "Door": ([3.0, 2.4, 0.2], "#C8925A"),
    "HRDesk": ([2.0, 1.0, 1.2], "#9C6BFF"),
    "UpgradeCorner": ([2.4, 1.2, 2.0], "#FFD54F"),
    "DriveThru": ([2.6, 2.4, 1.2], "#7ED6B5"),
    "PackingTable": ([2.4, 1.0, 1.2], "#C8925A"),
    "SaleEventZone": ([3.0, 0.1, 3.0], "#FF6F91"),
    "FanSignEventZone": ([3.0, 0.1, 3.0], "#9C6BFF"),
    "TrashCan": ([0.8, 1.0, 0.8], "#7ED6B5"),
    "SignPanel": ([1.6, 0.05, 1.6], "#FAF7F0"),
    "EmptySign": ([0.6, 0.8, 0.1], "#FAF7F0"),
    "MaxMarker": ([0.5, 0.3, 0.1], "#FF6F91"),
    "Marker": ([1.0, 0.05, 1.0], "#FFD54F"),
    "Palm": ([0.6, 4.0, 0.6], "#7ED6B5"),
    "Umbrella": ([2.0, 2.2, 2.0], "#FF6F91"),
    "Sunbed": ([0.8, 0.4, 1.9], "#FAF7F0"),
    "Wall": ([2.0, 2.5, 0.25], "#FAF7F0"),
    "FloorTile": ([1.48, 0.06, 1.48], "#EDE3D1"),
    "RoadSegment": ([4.0, 0.02, 6.0], "#9C98A6"),
    "Staff": ([0.6, 1.7, 0.4], "#7ED6B5"),
    "CarBlue": ([1.7, 1.6, 3.4], "#5C7CFA"),
    "CarYellow": ([1.7, 1.6, 3.4], "#FFD54F"),
    "CarBus": ([2.1, 2.5, 5.1], "#3BB4D8"),
    "CleaningRobot": ([0.8, 1.2, 0.8], "#7ED6B5"),
}
for _i in range(1, SKIN_COUNT + 1):
    PLACEHOLDERS["Skin%02d" % _i] = PLACEHOLDERS["Figure"]

# Children the scene reaches inside a model (or that the game reaches by
# position), as the placeholders must have them too.
FIGURE_RIG = [("Rig", ["Hips", "Spine", "FootL", "FootR"])]
PLACEHOLDER_CHILDREN = {
    "BillBundle": [("B%02d" % i, []) for i in range(30)],
    "ClothesStand": [("Mannequins1", ["Kind0", "Kind1", "Kind2"]), ("Mannequins2", ["Kind0", "Kind1", "Kind2"])],
    "Door": [("DoorL", []), ("DoorR", [])],
    "TrashCan": [("Lid", [])],
    "Figure": FIGURE_RIG,
    "Staff": FIGURE_RIG,
    "CarBlue": [("Seats", ["Male1", "Female1"])],
    "CarYellow": [("Seats", ["Male1", "Female1"])],
    "CarBus": [("Seats", ["Male1", "Female1", "Male2", "Female2", "Male3", "Female3"])],
    "CleaningRobot": [("EyeSmile", []), ("EyeSleep", []), ("Ready", []), ("NoEnergy", [])],
}
for _i in range(1, SKIN_COUNT + 1):
    PLACEHOLDER_CHILDREN["Skin%02d" % _i] = FIGURE_RIG


class LayoutError(Exception):
    pass


# The keys a description may hold; a misspelt key is an error, not a value
# quietly left out.
TOP_KEYS = {"_about", "stage", "playerSkins", "floor", "sand", "sea", "road", "walls", "bounds", "navFloor", "player",
            "customers", "staff", "cars", "sections", "waypoints", "car", "firstMoney", "blockIntoStore",
            "drivingThrSign", "trashCan", "robot", "decoration", "camera", "sun", "ground", "sideRoads"}
# The keys the floor, the walls and the road may hold (a floor's `areas`
# and the walls' `paint` are optional).
LOOK_KEYS = {
    "floor": {"size", "tile", "modelTile", "colours", "areas"},
    "walls": {"height", "thickness", "colour", "modelLength", "runs", "blocks", "paint"},
    "road": {"z", "from", "to", "segment", "pavement"},
}
# The parts of the Wall model a store may paint in its own colours.
WALL_PARTS = ("Face", "Skirting", "Cap")
SECTION_KEYS = {"type", "kind", "pos", "rot", "sign", "model", "body", "trigger"}
KIND_KEYS = {
    "post": set(),
    "door": {"doorType", "doorTriggers", "zoomTarget"},
    "desk": {"tag", "marker"},
    "stand": {"stack", "stackMax", "customerLine", "employPos", "emptySign", "order"},
    "machine": {"production", "stack", "stackMax", "goPos", "upgradeSign", "clothesSign"},
    "station": {"tag", "stack", "stackMax", "money", "points", "line", "upgradeSign", "walls", "station",
                "workPlace", "order", "moveZone", "belt", "vip"},
}
# The station components a piece may carry (a section's "station"), and the
# tag of each one's volume, of its work spot and of its carry-out zone.
# The event zones, built by their own makers (event_<type>).
EVENT_ZONES = ("SaleEvent", "FanSignEvent")
STATIONS = {
    "Counter": {"tag": "Counter", "workPlace": "WorkPlace_counter"},
    "PackTable": {"tag": "PackTable", "workPlace": None, "moveZone": "PackTableMove"},
    "DrivingThr": {"tag": "DrivingThr", "workPlace": "WorkPlace"},
    "FittingRoom": {"tag": "FittingRoom"},
}


def check_keys(desc):
    extra = set(desc) - TOP_KEYS
    if extra:
        raise LayoutError("unknown key %s" % ", ".join(sorted(extra)))
    for key, allowed in LOOK_KEYS.items():
        extra = set(desc.get(key, {})) - allowed
        if extra:
            raise LayoutError("%s: unknown key %s" % (key, ", ".join(sorted(extra))))
    extra = set(desc.get("walls", {}).get("paint", {})) - set(WALL_PARTS)
    if extra:
        raise LayoutError("walls.paint: unknown part %s (the Wall model has %s)" % (
            ", ".join(sorted(extra)), ", ".join(WALL_PARTS)))
    for i, s in enumerate(desc.get("sections", [])):
        name = s.get("type", "#%d" % i)
        kind = s.get("kind")
        if kind not in KIND_KEYS:
            raise LayoutError("section %s: unknown kind %r" % (name, kind))
        extra = set(s) - SECTION_KEYS - KIND_KEYS[kind]
        if extra:
            raise LayoutError("section %s: unknown key %s for a %s" % (name, ", ".join(sorted(extra)), kind))
        if "station" in s and s["station"] not in STATIONS:
            raise LayoutError("section %s: unknown station %r" % (name, s["station"]))


# ---- the object tree ------------------------------------------------------


class Node:
    """One object of the scene. References to it are written as its path."""

    def __init__(self, name, parent=None, **kw):
        self.name = name
        self.parent = parent
        self.tag = kw.get("tag")
        self.layer = kw.get("layer")
        self.active = kw.get("active")
        self.pos = kw.get("pos")
        self.rot = kw.get("rot")
        self.scale = kw.get("scale")
        self.prefab = kw.get("prefab")
        self.comps = []
        self.children = []
        self.overrides = []  # (path inside the model, [(type, fields)])
        if parent is not None:
            parent.children.append(self)

    def child(self, name, **kw):
        return Node(name, self, **kw)

    def add(self, type_name, fields=None):
        self.comps.append((type_name, fields if fields is not None else {}))
        return self

    @property
    def path(self):
        if self.parent is None:
            return self.name
        same = [c for c in self.parent.children if c.name == self.name]
        seg = self.name if len(same) == 1 else "%s[%d]" % (self.name, same.index(self))
        return self.parent.path + "/" + seg

    def to_json(self):
        out = {}
        if self.prefab:
            out["prefab"] = self.prefab
        out["name"] = self.name
        if self.tag:
            out["tag"] = self.tag
        if self.layer:
            out["layer"] = self.layer
        if self.active is False:
            out["active"] = False
        t = {}
        if self.pos is not None and any(abs(v) > 1e-9 for v in self.pos):
            t["position"] = list(self.pos)
        if self.rot is not None and any(abs(v) > 1e-9 for v in self.rot):
            t["rotation"] = list(self.rot)
        if self.scale is not None and self.scale != 1:
            t["scale"] = self.scale
        if t:
            out["transform"] = t
        if self.comps:
            out["components"] = [{n: resolve(f)} for n, f in self.comps]
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        if self.overrides:
            out["overrides"] = [{"path": p, "components": [{n: resolve(f)} for n, f in comps]}
                                for p, comps in self.overrides]
        return out


class Ref:
    """A reference field: the path of a node (plus a path below it inside a
    model, and a component name), resolved when the scene is written."""

    def __init__(self, node, sub=None, comp=None):
        self.node, self.sub, self.comp = node, sub, comp

    def text(self):
        p = self.node.path
        if self.sub:
            p += "/" + self.sub
        if self.comp:
            p += ":" + self.comp
        return p


def resolve(v):
    if isinstance(v, Ref):
        return v.text()
    if isinstance(v, dict):
        return {k: resolve(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [resolve(x) for x in v]
    return v


def num(x):
    r = round(float(x), 4)
    if r == 0:
        return 0
    return int(r) if r == int(r) else r


def tidy(v):
    """Rounds every number to 4 decimals and writes whole numbers as integers."""
    if isinstance(v, bool) or v is None or isinstance(v, str):
        return v
    if isinstance(v, (int, float)):
        return num(v)
    if isinstance(v, dict):
        return {k: tidy(x) for k, x in v.items()}
    return [tidy(x) for x in v]


def dump(v, indent=0, width=118):
    """JSON with short values on one line and long ones broken up one entry a
    line, so that the file reads (and diffs) object by object."""
    flat = json.dumps(v, separators=(", ", ": "), ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 1)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + dump(x, indent + 1, width) for x in v) + "]"
    items = []
    for k, x in v.items():
        key = json.dumps(k, ensure_ascii=False) + ": "
        value = json.dumps(x, separators=(", ", ": "), ensure_ascii=False)
        if len(pad) + len(key) + len(value) <= width:
            items.append(pad + key + value)
        else:
            items.append(pad + key + dump(x, indent + 1, width))
    return "{\n" + ",\n".join(items) + "}"


# ---- helpers ----------------------------------------------------------------


def v3(p, y=0.0):
    """A floor point [x, z] (or a full [x, y, z]) as [x, y, z]."""
    if len(p) == 2:
        return [p[0], y, p[1]]
    if len(p) == 3:
        return list(p)
    raise LayoutError("expected [x, z] or [x, y, z], got %r" % (p,))


def yaw(deg):
    return [0, deg, 0]


def local_of(world, origin, rot_deg=0.0):
    """A world floor point in the frame of an object at `origin` turned by
    `rot_deg` about the vertical."""
    w, o = v3(world), v3(origin)
    dx, dy, dz = w[0] - o[0], w[1] - o[1], w[2] - o[2]
    a = math.radians(rot_deg)
    # Inverse of the engine's yaw (a turn of +a takes +z towards +x).
    return [dx * math.cos(a) - dz * math.sin(a), dy, dx * math.sin(a) + dz * math.cos(a)]


def box_mesh(size, radius=0.05):
    return {"primitive": "RoundedBox", "size": list(size), "radius": radius, "segments": 1}


def renderer(mesh, colour, shadows=True):
    f = {"mesh": mesh, "materials": [colour]}
    if not shadows:
        f["castShadows"] = False
    return f


def box_collider(size, center=None, trigger=False, include=None):
    f = {}
    if trigger:
        f["isTrigger"] = True
    f["center"] = list(center) if center else [0, size[1] / 2.0, 0]
    if include is not None:
        f["includeLayers"] = include
    f["size"] = list(size)
    return f


class Builder:
    def __init__(self, desc, placeholders, models_dir, stations=True):
        self.d = desc
        self.placeholders = placeholders
        self.models_dir = models_dir
        self.missing = set()
        # Without stations the scene leaves out the components of the
        # stations, doors, customers and the director (and the tags their
        # volumes answer to), for a game built without them.
        self.stations = stations
        # Template fields of pieces built before the templates: (fields, key, template).
        self.later_templates = []

    def station(self, n, type_name, fields):
        """A component that exists only with the stations."""
        if self.stations:
            n.add(type_name, fields)

    def station_tag(self, n, tag):
        if self.stations:
            n.tag = tag

    # A model from assets/prefabs/models (or its placeholder).
    def model(self, parent, node_name, model_name, pos=None, rot=None, scale=None, comps=(), active=None):
        if not self.placeholders or (self.models_dir / (model_name + ".json")).exists():
            n = parent.child(node_name, prefab="prefabs/models/" + model_name, pos=pos, rot=rot, scale=scale,
                             active=active)
        else:
            if model_name not in PLACEHOLDERS:
                raise LayoutError("no placeholder for model %s" % model_name)
            self.missing.add(model_name)
            size, colour = PLACEHOLDERS[model_name]
            n = parent.child(node_name, pos=pos, rot=rot, scale=scale, active=active)
            for cname, grand in PLACEHOLDER_CHILDREN.get(model_name, []):
                c = n.child(cname)
                for g in grand:
                    c.child(g)
            n.child("Shape", pos=[0, size[1] / 2.0, 0]).add("MeshRenderer", renderer(box_mesh(size), colour))
        for name, fields in comps:
            n.add(name, fields)
        return n

    # ---- the store --------------------------------------------------------

    def build(self):
        d = self.d
        roots = []
        gc = Node("GameController")
        gc.add("GameController")
        roots.append(gc)

        game = Node("Game")
        roots.append(game)

        store = Node("Store", tag="Stage")
        roots.append(store)
        self.build_all = store.child("BuildAll")
        self.points = store.child("Points")

        self.world(store.child("World"))
        for i, s in enumerate(d["sections"]):
            try:
                self.section(s)
            except KeyError as e:
                raise LayoutError("section %s: missing key %s" % (s.get("type", "#%d" % i), e))
        stage_trans = self.waypoints()
        first_money = self.money_pile(store, "FirstMoney", d["firstMoney"], parent_type="None", first=True)
        block = d["blockIntoStore"]
        block_node = store.child("BlockIntoStore", pos=v3(block["center"]), active=False, layer=LAYER_BG)
        block_node.add("BoxCollider", box_collider(block["size"]))
        block_node.add("NavObstacle", {"center": [0, block["size"][1] / 2.0, 0], "size": list(block["size"])})
        dt_sign = self.drive_thru_sign(store, d["drivingThrSign"])
        trash = self.trash_can(store, d["trashCan"])
        self.robot(store, d["robot"])
        t = self.templates_tree(store.child("Templates", active=False))
        for fields, key, name in self.later_templates:
            fields[key] = Ref(t[name])
        self.rotation_event(store, t)
        player = self.player()

        stage = {
            "StageNumber": d["stage"],
            "myPlayerSkins": list(d["playerSkins"]),
            "StageTrans": Ref(self.points, comp="StageTransforms"),
            "buildAll": Ref(self.build_all),
            "FirstMoney": Ref(first_money),
            "BlockIntoStore": Ref(block_node),
            "DrivingThr_sign": Ref(dt_sign),
            "TrashCan": Ref(trash),
        }
        for key in ("OP_Clothes", "OP_Clothes_1", "OP_Clothes_2", "OP_Pack", "OP_Money", "OP_Trash"):
            stage[key] = Ref(t[key])
        stage["OP_fx_appear"] = Ref(t["FxAppear"])
        for key in ("OP_Employee", "OP_Customer", "OP_Utuber", "OP_VIP", "OP_Delivery", "OP_CarBlue", "OP_CarYellow",
                    "OP_CarBus"):
            stage[key] = Ref(t[key])
        for field, _ in OUTFIT_LISTS:
            stage[field] = [Ref(o) for o in t[field]]
        stage["Prefab_EventMale"] = Ref(t["Prefab_EventMale"])
        stage["Prefab_EventFemale"] = Ref(t["Prefab_EventFemale"])
        stage["aniController_CustomerSit"] = d["cars"]["sitController"]
        store.add("StagePrefab", stage)
        self.points.add("StageTransforms", stage_trans)

        # The game root: the stage manager and, beside it, the build script
        # it runs (store 1 teaches, every later store builds), the store's
        # state, the pools and the stick.
        game.add("StageManager", {"myStage": Ref(store, comp="StagePrefab")})
        game.add("GameInfo")
        game.add("PoolManager")
        game.add("Tutorial01" if d["stage"] == 1 else "Tutorial02")
        # The director: its registry of figures and effects, and beside it
        # the spawners it sends customers, cars and staff in through.
        director = {field: Ref(t[key]) for field, key in FX_FIELDS}
        director["customerSpawner"] = Ref(game, comp="CustomerSpawner")
        director["employeeSpawner"] = Ref(game, comp="EmployeeSpawner")
        self.station(game, "AIManager", director)
        self.station(game, "CustomerSpawner", {})
        self.station(game, "EmployeeSpawner", {})
        hud = Node("HUD", prefab="prefabs/HUD")
        game.add("InputController", {"playerObject": Ref(player), "JoyStick": Ref(hud, sub="Joystick",
                                                                                  comp="FloatingJoystick")})

        roots.append(player)
        roots.append(self.camera_rig(player))
        roots.append(self.sun())
        roots.append(hud)
        return roots

    # ---- world: ground, walls, road, sea, decoration ------------------------

    def world(self, w):
        d = self.d
        fl = d["floor"]
        sx, sz = fl["size"]
        ground = w.child("Ground")
        sand = d["sand"]
        ground.child("Sand", pos=v3(sand["center"], -0.02), scale=[sand["size"][0], 1, sand["size"][1]]).add(
            "MeshRenderer", renderer("Plane", sand["colour"], shadows=False))
        sea = d["sea"]
        ground.child("Sea", pos=v3(sea["center"], -0.04), scale=[sea["size"][0], 1, sea["size"][1]]).add(
            "MeshRenderer", renderer("Plane", sea["colour"], shadows=False))
        foam = sea["foam"]
        ground.child("Foam", pos=v3(foam["center"], -0.03), scale=[foam["size"][0], 1, foam["size"][1]]).add(
            "MeshRenderer", renderer("Plane", foam["colour"], shadows=False))
        # The store's own ground over the sand: grass, a lake, a drive lane,
        # a boardwalk. A patch with a `height` stands as a low slab (a kerbed
        # walk), the others lie flat just above the sand, each at its `y`.
        for patch in d.get("ground", []):
            name = patch.get("name", "Patch")
            if patch.get("height"):
                hgt = patch["height"]
                ground.child(name, pos=v3(patch["center"], hgt / 2.0 - 0.02)).add(
                    "MeshRenderer", renderer(box_mesh([patch["size"][0], hgt, patch["size"][1]], min(0.02, hgt / 2.0)),
                                             patch["colour"], False))
            else:
                ground.child(name, pos=v3(patch["center"], patch.get("y", -0.01)),
                             scale=[patch["size"][0], 1, patch["size"][1]]).add(
                    "MeshRenderer", renderer("Plane", patch["colour"], shadows=False))

        # The floor: a checker of the two tile colours, each tile the model
        # stretched to the description's cell. A tile whose centre lies in
        # one of the `areas` (a rug, a border, a corner of its own) takes
        # that area's two colours; the first area that holds it wins.
        floor = w.child("Floor")
        tile = fl["tile"]
        grow = tile / fl["modelTile"]
        nx, nz = int(round(sx / tile)), int(round(sz / tile))
        for i in range(nx):
            for k in range(nz):
                x = -sx / 2.0 + tile * (i + 0.5)
                z = -sz / 2.0 + tile * (k + 0.5)
                colours = fl["colours"]
                for area in fl.get("areas", []):
                    (ax, az), (aw, ad) = area["center"], area["size"]
                    if abs(x - ax) < aw / 2.0 and abs(z - az) < ad / 2.0:
                        colours = area["colours"]
                        break
                self.model(floor, "Tile", "FloorTile", pos=[x, 0, z], scale=[grow, 1, grow],
                           comps=[("MeshRenderer", {"materials": [colours[(i + k) % 2]]})])

        road = d["road"]
        r = w.child("Road")
        x, x1 = road["from"], road["to"]
        while x < x1 - 1e-6:
            self.model(r, "Segment", "RoadSegment", pos=[x + road["segment"] / 2.0, 0, road["z"]])
            x += road["segment"]
        side = road["pavement"]
        r.child("Pavement", pos=v3(side["center"], 0)).add(
            "MeshRenderer", renderer(box_mesh([side["size"][0], 0.04, side["size"][1]], 0.02), side["colour"], False))
        # Roads along Z (where the cars turn off the main road): the same
        # segments turned a quarter.
        for sr in d.get("sideRoads", []):
            z, z1 = sr["from"], sr["to"]
            while z < z1 - 1e-6:
                self.model(r, "SideSegment", "RoadSegment", pos=[sr["x"], 0, z + sr["segment"] / 2.0], rot=yaw(90))
                z += sr["segment"]

        walls = d["walls"]
        wn = w.child("Walls")
        h, th = walls["height"], walls["thickness"]
        for run in walls["runs"]:
            for seg_i, (a, b) in enumerate(self.wall_segments(run)):
                self.wall(wn, "%s%d" % (run["name"], seg_i), a, b, h, th, walls["modelLength"], walls.get("paint"))
        # Openings that stay shut to walkers (a window in the wall), with a
        # low sill to show it.
        for blk in walls.get("blocks", []):
            n = self.solid(wn, blk["name"], blk["center"], [blk["size"][0], h, blk["size"][1]])
            sill = blk["sill"]
            n.child("Sill", pos=[0, sill[1] / 2.0, 0]).add("MeshRenderer", renderer(box_mesh(sill, 0.04),
                                                                                 walls["colour"]))

        # Invisible bounds: the player stays in the store, on the strip of
        # pavement in front of the door and on the beach, never on the road
        # or in the sea.
        bn = w.child("Bounds")
        for bd in d["bounds"]:
            self.solid(bn, bd["name"], bd["center"], [bd["size"][0], h, bd["size"][1]], nav=False)

        nav = w.child("NavFloor")
        nav.add("NavSurface", {"boxes": [{"center": v3(b["center"]), "size": [b["size"][0], 0, b["size"][1]]}
                                         for b in d["navFloor"]]})

        deco = w.child("Decoration")
        for i, item in enumerate(d["decoration"]):
            comps = []
            if item.get("obstacle"):
                comps.append(("NavObstacle", {"shape": "Cylinder", "center": [0, 1, 0], "radius": item["obstacle"],
                                              "height": 2}))
            self.model(deco, "%s%d" % (item["model"], i), item["model"], pos=v3(item["pos"]),
                       rot=yaw(item.get("rot", 0)), scale=item.get("scale"), comps=comps)

    def wall_segments(self, run):
        (ax, az), (bx, bz) = run["from"], run["to"]
        horizontal = abs(bz - az) < 1e-9
        if not horizontal and abs(bx - ax) > 1e-9:
            raise LayoutError("wall run %s is not axis-aligned" % run["name"])
        lo, hi = (min(ax, bx), max(ax, bx)) if horizontal else (min(az, bz), max(az, bz))
        cuts = sorted(run.get("gaps", []))
        segs, cur = [], lo
        for g0, g1 in cuts:
            if not (lo <= g0 < g1 <= hi) or g0 < cur:
                raise LayoutError("wall run %s: gap %r outside the run or overlapping" % (run["name"], [g0, g1]))
            if g0 > cur:
                segs.append((cur, g0))
            cur = g1
        if cur < hi:
            segs.append((cur, hi))
        # The run's own ends reach over the corner by half the thickness, so
        # that two runs meet closed; ends at a gap stop at the gap.
        half = self.d["walls"]["thickness"] / 2.0
        segs = [(s0 - half if s0 == lo else s0, s1 + half if s1 == hi else s1) for s0, s1 in segs]
        out = []
        for s0, s1 in segs:
            if horizontal:
                out.append(([s0, az], [s1, az]))
            else:
                out.append(([ax, s0], [ax, s1]))
        return out

    def wall(self, parent, name, a, b, h, th, model_length, paint=None):
        """A straight wall: the wall model stretched along its run, and a
        solid box the length of the run. `paint` recolours the model's
        parts (Face, Skirting, Cap) in the store's colours."""
        cx, cz = (a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        along_x = abs(b[1] - a[1]) < 1e-9
        size = [length, h, th] if along_x else [th, h, length]
        n = self.solid(parent, name, [cx, cz], size)
        model = self.model(n, "Model", "Wall", rot=yaw(0 if along_x else 90), scale=[length / model_length, 1, 1])
        if paint and model.prefab:
            for part in WALL_PARTS:
                if part in paint:
                    model.overrides.append((part, [("MeshRenderer", {"materials": [paint[part]]})]))
        return n

    def solid(self, parent, name, center, size, nav=True):
        """A solid box on the layer the player's body meets, and the same box
        cut out of the walkable floor."""
        n = parent.child(name, pos=v3(center), layer=LAYER_BG)
        n.add("BoxCollider", box_collider(size))
        if nav:
            n.add("NavObstacle", {"center": [0, size[1] / 2.0, 0], "size": list(size)})
        return n

    # ---- sections -----------------------------------------------------------

    def section(self, s):
        kind = s["kind"]
        typ = s["type"]
        pos = s["pos"]
        rot = s.get("rot", 0)
        sec = self.build_all.child(typ, pos=v3(pos))
        piece = sec.child("Object", rot=yaw(rot))
        sign_world = s.get("sign", pos)
        sign = self.sign(sec, "Sign", "BuildSign_build", typ, local_of(sign_world, pos), sign_type="Build")
        sec.add("UnlockObject", {"Type": typ, "UnlockSignObject": Ref(sign, comp="BuildSign_build"),
                                 "MyObject": Ref(piece)})
        builder = getattr(self, "piece_" + kind, None)
        if builder is None:
            raise LayoutError("section %s: unknown kind %r" % (typ, kind))
        builder(s, sec, piece)
        if kind == "desk":
            # The upgrade station's marker: which desk it is (its section's
            # type) and the sign that builds it.
            piece.add("Upgrade", {"Type": DESK_TYPES[typ], "buildSign": Ref(sign, comp="BuildSign_build")})
            # Shown while the desk is not built.
            self.model(sec, "Marker", "Marker", pos=local_of(s.get("marker", pos), pos))
        return sec

    def piece_trigger(self, s, piece, tag=None):
        """The piece's first box collider: the station's volume. The unlock
        group switches it on once built; tagged, it is what the player's
        sensor reacts to."""
        tr = s["trigger"]
        size = [tr[0], 2.0, tr[1]]
        center = [0, 1.0, 0] if len(tr) == 2 else [tr[2], 1.0, tr[3]]
        if tag:
            piece.tag = tag
        piece.add("BoxCollider", box_collider(size, center=center, trigger=True))

    def piece_body(self, s, piece):
        b = s.get("body")
        if not b:
            return
        size = b[:3]
        center = [0, size[1] / 2.0, 0] if len(b) == 3 else [b[3], size[1] / 2.0, b[4]]
        body = piece.child("Body", pos=center, layer=LAYER_BG)
        body.add("BoxCollider", box_collider(size, center=[0, 0, 0]))
        body.add("NavObstacle", {"center": [0, 0, 0], "size": list(size)})

    def local_point(self, s, key, default=None):
        p = s.get(key, default)
        return None if p is None else local_of(p, s["pos"], s.get("rot", 0))

    def piece_post(self, s, sec, piece):
        # A sign-only group: the piece is the post's floor spot.
        pass

    def piece_door(self, s, sec, piece):
        self.piece_trigger(s, piece)
        model = self.model(piece, "Model", s["model"])
        # The door opens for a walker entering "Door_out" (outside, -Z) or
        # "Door_in" (inside, +Z), away from the side it came from, and closes
        # when a walker leaves "Door_close", the zone round both.
        for name, tag, key in (("DoorIn", "Door_in", "in"), ("DoorOut", "Door_out", "out"),
                               ("DoorClose", "Door_close", "close")):
            w, d, cz = s["doorTriggers"][key]
            n = piece.child(name)
            self.station_tag(n, tag)
            n.add("BoxCollider", box_collider([w, 2.0, d], center=[0, 1.0, cz], trigger=True))
        zoom = piece.child("ZoomTarget", pos=v3(s.get("zoomTarget", [0, 0])))
        fx = piece.child("FxOpen", pos=[0, 1.2, 0], active=False)
        fx.add("ParticleSystem", {"duration": 1, "looping": False, "startLifetime": [0.6, 1.0],
                                  "startSpeed": [2, 4], "startSize": [0.15, 0.3], "startColor": "#FF6F91",
                                  "startColor2": "#FFD54F", "gravityModifier": 0.3, "rateOverTime": 0,
                                  "bursts": [{"time": 0, "count": 40, "cycles": 1, "interval": 0.1}],
                                  "shape": "Hemisphere", "radius": 0.8, "texture": "star"})
        self.station(piece, "Door", {"Type": s.get("doorType", "Double"), "leftObj": Ref(model, sub="DoorL"),
                                     "rigntObj": Ref(model, sub="DoorR"), "zoomTarget": Ref(zoom),
                                     "fx_doorOpen": Ref(fx)})

    def piece_desk(self, s, sec, piece):
        self.piece_trigger(s, piece, tag=s["tag"])
        self.piece_body(s, piece)
        self.model(piece, "Model", s["model"])

    def piece_station(self, s, sec, piece):
        self.piece_trigger(s, piece, tag=s.get("tag"))
        self.piece_body(s, piece)
        for i, w in enumerate(s.get("walls", [])):
            # A hollow piece (a booth one walks into): its walls are solid,
            # the inside stays walkable.
            size = w[:3]
            wall = piece.child("Wall", pos=[w[3], size[1] / 2.0, w[4]], layer=LAYER_BG)
            wall.add("BoxCollider", box_collider(size, center=[0, 0, 0]))
            wall.add("NavObstacle", {"center": [0, 0, 0], "size": list(size)})
        model = self.model(piece, "Model", s["model"])
        parts = {"model": model}
        if "stack" in s:
            st = piece.child("Stack", pos=self.local_point(s, "stack"))
            st.add("Stack", {"stackMax": s.get("stackMax", 50)})
            parts["stack"] = st
        if "money" in s:
            parts["money"] = self.money_pile(piece, "MoneyStack", None, parent_type=s["type"],
                                             local=self.local_point(s, "money"))
        for name in s.get("points", {}):
            parts[name] = piece.child(name, pos=local_of(s["points"][name], s["pos"], s.get("rot", 0)))
        if "line" in s:
            line = piece.child("Line")
            for p in s["line"]:
                line.child("P", pos=local_of(p, s["pos"], s.get("rot", 0)))
            parts["line"] = line
        if "upgradeSign" in s:
            parts["upgradeSign"] = self.sign(piece, "UpgradeSign", "BuildSign_upgrade", s["type"],
                                             self.local_point(s, "upgradeSign"), sign_type="Upgrade", active=False,
                                             upgrade=True)
        if "station" in s:
            getattr(self, "station_" + s["station"])(s, piece, parts)
        elif s["type"] in EVENT_ZONES:
            getattr(self, "event_" + s["type"])(s, piece, parts)

    # ---- the event zones ------------------------------------------------------

    def event_common(self, s, piece, parts, colour):
        """What both event zones show: the barrier while closed, the
        countdown and the bubble that counts the clothes brought (badges the
        HUD draws), and the sparkle while the crowd shops."""
        self.station_tag(piece, s["type"])
        guard = piece.child("Guard", active=False)
        for i, (x, z, w, d) in enumerate(((0, 1.45, 2.9, 0.08), (0, -1.45, 2.9, 0.08), (1.45, 0, 0.08, 2.9),
                                          (-1.45, 0, 0.08, 2.9))):
            guard.child("Rope%d" % i, pos=[x, 0.55, z]).add("MeshRenderer", renderer(box_mesh([w, 0.08, d], 0.03),
                                                                                     "#FF6F91"))
        timer = piece.child("Timer", pos=[0, 2.6, 0], active=False)
        timer.add("WorldMarker", {"text": "", "color": colour})
        order = piece.child("Order", pos=[0, 2.6, 0], active=False)
        order.add("WorldMarker", {"text": "", "color": "#4CAF50"})
        fx = piece.child("Fx", pos=[0, 1.2, 0], active=False)
        fx.add("ParticleSystem", {"duration": 1, "looping": True, "startLifetime": [0.8, 1.2],
                                  "startSpeed": [1, 2], "startSize": [0.12, 0.25], "startColor": colour,
                                  "startColor2": "#FFD54F", "gravityModifier": 0.1, "rateOverTime": 12,
                                  "shape": "Hemisphere", "radius": 1.2, "texture": "star"})
        return {"myStack": Ref(parts["stack"], comp="Stack"), "myMoneyStack": Ref(parts["money"], comp="StackMoney"),
                "guardObj": Ref(guard), "orderObj": Ref(order), "timerObj": Ref(timer), "fx": Ref(fx)}

    def event_SaleEvent(self, s, piece, parts):
        fields = self.event_common(s, piece, parts, "#FF6F91")
        # The buyers stand round the table, two rings of eight.
        spots = piece.child("CustomerPos")
        for i in range(16):
            ring = 2.0 if i < 8 else 2.6
            a = math.radians(22.5 + 45 * (i % 8) + (0 if i < 8 else 22.5))
            x, z = ring * math.sin(a), ring * math.cos(a)
            spots.child("P", pos=[round(x, 3), 0, round(z, 3)], rot=[0, round(math.degrees(math.atan2(-x, -z)), 1), 0])
        flag = piece.child("Flag", pos=[1.3, 0, 1.3], active=False)
        flag.child("Pole", pos=[0, 1.1, 0]).add("MeshRenderer", renderer(
            {"primitive": "Cylinder", "size": [0.08, 2.2, 0.08]}, "#FAF7F0"))
        flag.child("Cloth", pos=[0.35, 1.9, 0]).add("MeshRenderer", renderer(box_mesh([0.7, 0.45, 0.04], 0.02),
                                                                              "#FF6F91"))
        money_fx = piece.child("FxMoney", pos=self.local_point(s, "money"), active=False)
        money_fx.add("ParticleSystem", {"duration": 1, "looping": True, "startLifetime": [0.6, 1.0],
                                        "startSpeed": [1.5, 2.5], "startSize": [0.15, 0.25],
                                        "startColor": "#4CAF50", "startColor2": "#FFD54F",
                                        "gravityModifier": 0.5, "rateOverTime": 8, "shape": "Hemisphere",
                                        "radius": 0.4, "texture": ""})
        fields.update({"pos_customer": Ref(spots), "flagObj": Ref(flag), "fx_money": Ref(money_fx),
                       "giftPrefab": None})
        self.later_templates.append((fields, "giftPrefab", "Gift"))
        self.station(piece, "SaleEvent", fields)

    def event_FanSignEvent(self, s, piece, parts):
        fields = self.event_common(s, piece, parts, "#9C6BFF")
        # The star signs behind the table; the fans queue in front of it.
        star = piece.child("Star", pos=[0, 0, -0.9], rot=[0, 0, 0], active=False)
        self.model(star, "Model", "Figure")
        guards = piece.child("Guards", active=False)
        for i, x in enumerate((-1.1, 1.1)):
            self.model(guards, "Guard%d" % i, "Staff", pos=[x, 0, -1.0])
        love = piece.child("FxLove", pos=[0, 2.2, -0.9], active=False)
        love.add("ParticleSystem", {"duration": 1, "looping": True, "startLifetime": [0.8, 1.2],
                                    "startSpeed": [0.6, 1.2], "startSize": [0.2, 0.3], "startColor": "#FF6F91",
                                    "startColor2": "#FF6F91", "gravityModifier": -0.2, "rateOverTime": 6,
                                    "shape": "Hemisphere", "radius": 0.3, "texture": "heart"})
        sign_spot = piece.child("CustomerPos", pos=[0, 0, 1.0], rot=[0, 180, 0])
        line = piece.child("CustomerLinePos", pos=[0, 0, 2.4], rot=[0, 180, 0])
        fields.update({"starObj": Ref(star), "guards": Ref(guards), "fx_love": Ref(love),
                       "customerPos": Ref(sign_spot), "customerLinePos": Ref(line),
                       "prefab_signPaper": None})
        self.later_templates.append((fields, "prefab_signPaper", "SignPaper"))
        self.station(piece, "FanSignEvent", fields)

    # ---- the selling stations and the rooms ---------------------------------

    def work_place(self, s, piece, tag):
        """The floor marker of a station's work spot: child 0 shows while
        nobody serves, child 1 while somebody does. With a tag it is also the
        spot's trigger, which the player mans the station through."""
        wp = s["workPlace"]
        n = piece.child("WorkPlace", pos=self.local_of_piece(s, wp["pos"] if isinstance(wp, dict) else wp))
        size = wp.get("size", [1.0, 1.0]) if isinstance(wp, dict) else [1.0, 1.0]
        ring = {"primitive": "Cylinder", "size": [size[0] * 0.9, 0.02, size[1] * 0.9]}
        n.child("Idle", pos=[0, 0.035, 0]).add("MeshRenderer", renderer(ring, "#FAF7F0", shadows=False))
        n.child("Serving", pos=[0, 0.035, 0], active=False).add("MeshRenderer", renderer(ring, "#7ED6B5",
                                                                                        shadows=False))
        if tag:
            self.station_tag(n, tag)
            n.add("BoxCollider", box_collider([size[0], 2.0, size[1]], trigger=True))
        return n

    def local_of_piece(self, s, p):
        return local_of(p, s["pos"], s.get("rot", 0))

    def station_Counter(self, s, piece, parts):
        self.station_tag(piece, STATIONS["Counter"]["tag"])
        wp = self.work_place(s, piece, STATIONS["Counter"]["workPlace"])
        self.station(piece, "Counter", {
            "myMoneyStack": Ref(parts["money"]), "myBuildSign": Ref(parts["upgradeSign"]),
            "pos_employee": Ref(parts["EmployeePos"]), "Pos_customerLine": Ref(parts["PayPos"]),
            "linePosObj": Ref(parts["line"]), "workPlaceObj": Ref(wp), "myType": s["type"]})

    def station_PackTable(self, s, piece, parts):
        self.station_tag(piece, STATIONS["PackTable"]["tag"])
        wp = self.work_place(s, piece, None)
        b = s["belt"]
        create = piece.child("CreatePackPos", pos=self.local_of_piece(s, b["create"]))
        move = piece.child("Move")
        pts = [move.child("P", pos=self.local_of_piece(s, p)) for p in [b["create"], b["start"], b["end"]]]
        pile = self.local_point(s, "stack")
        empty = self.model(piece, "EmptySign", "EmptySign", pos=pile, active=False)
        max_ui = self.model(piece, "MaxMarker", "MaxMarker", pos=[pile[0], pile[1] + 1.4, pile[2]], active=False)
        zone = s["moveZone"]
        mz = piece.child("MoveZone")
        self.station_tag(mz, STATIONS["PackTable"]["moveZone"])
        mz.add("BoxCollider", box_collider([zone[0], 2.0, zone[1]], center=[zone[2], 1.0, zone[3]], trigger=True))
        model = parts["model"]
        self.station(model, "PackingAnimation", {})
        self.station(piece, "PackTable", {
            "myStack": Ref(parts["stack"]), "beltList": [Ref(model, sub="Belt1"), Ref(model, sub="Belt2")],
            "workPlaceObj": Ref(wp), "signObj": Ref(empty), "myBuildSign": Ref(parts["upgradeSign"]),
            "employeePos": Ref(parts["PackerPos"]), "employ_goPosStack": Ref(parts["StaffPos"]),
            "createPackPos": Ref(create), "movePoints": [Ref(p) for p in pts], "maxUI": Ref(max_ui),
            "myType": s["type"]})

    def station_DrivingThr(self, s, piece, parts):
        self.station_tag(piece, STATIONS["DrivingThr"]["tag"])
        wp = self.work_place(s, piece, STATIONS["DrivingThr"]["workPlace"])
        order = piece.child("Order", pos=self.local_point(s, "order"), active=False)
        order.add("BillboardRenderer", {"texture": "", "color": "#FAF7F0", "size": [0.9, 0.6], "alignment": "View"})
        self.station(piece, "DrivingThr", {
            "myStack": Ref(parts["stack"]), "myMoneyStack": Ref(parts["money"]),
            "myBuildSign": Ref(parts["upgradeSign"]), "pos_employee": Ref(parts["EmployeePos"]),
            "workPlaceObj": Ref(wp), "orderObj": Ref(order), "boomGate": Ref(parts["model"], sub="Barrier/BoomGate"),
            "myType": s["type"]})

    def station_FittingRoom(self, s, piece, parts):
        self.station_tag(piece, STATIONS["FittingRoom"]["tag"])
        model = parts["model"]
        # The curtain's weight (100 open, 0 drawn) is kept on the curtain.
        if self.stations:
            model.overrides.append(("Curtain", [("BlendShapes", {"names": ["Open"], "weights": [100]})]))
        fields = {
            "index": int(s["type"][len("FittingRoom"):]), "cleaningSign": Ref(model, sub="Dirty"),
            "trashObj": Ref(model, sub="Litter"), "myStack": Ref(parts["stack"]), "myMoneyStack": Ref(parts["money"]),
            "goPos": Ref(parts["GoPos"]), "roomGoPos": Ref(parts["RoomPos"]),
            "skinnedRenderer": Ref(model, sub="Curtain"), "myType": s["type"]}
        if s.get("vip"):
            mark = piece.child("VipMark", pos=[0, 3.1, 0], active=False)
            mark.add("BillboardRenderer", {"texture": "star", "color": "#F2B33D", "size": [0.8, 0.8],
                                           "alignment": "View"})
            fields.update({"isVIP": True, "vip_ui": Ref(mark)})
        self.station(piece, "FittingRoom", fields)

    def piece_stand(self, s, sec, piece):
        self.piece_trigger(s, piece, tag="ClothesStand")
        self.piece_body(s, piece)
        model = self.model(piece, "Model", s["model"])
        st = piece.child("Stack", pos=self.local_point(s, "stack"))
        st.add("Stack", {"stackMax": s.get("stackMax", 50)})
        line = piece.child("CustomerLine", pos=self.local_point(s, "customerLine"))
        staff = piece.child("EmployPos", pos=self.local_point(s, "employPos"))
        empty = self.model(piece, "EmptySign", "EmptySign", pos=self.local_point(s, "emptySign"), active=False)
        order = piece.child("Order", pos=self.local_point(s, "order"), active=False)
        order.add("BillboardRenderer", {"texture": "", "color": "#FAF7F0", "size": [0.9, 0.6], "alignment": "View"})
        piece.add("ClothesStand", {
            "myStack": Ref(st, comp="Stack"),
            "Pos_customerLine": Ref(line),
            "employ_goPos": Ref(staff),
            "signObj": Ref(empty),
            "orderObj": Ref(order),
            "mannequinObjList1": [Ref(model, sub="Mannequins1/Kind%d" % k) for k in range(3)],
            "mannequinObjList2": [Ref(model, sub="Mannequins2/Kind%d" % k) for k in range(3)],
        })

    def piece_machine(self, s, sec, piece):
        self.piece_trigger(s, piece, tag="Machine")
        self.piece_body(s, piece)
        models = piece.child("Models")
        levels = [self.model(models, "Lv%d" % (i + 1), "Machine_Lv%d" % (i + 1), active=(None if i == 0 else False))
                  for i in range(3)]
        prods = piece.child("Productions", pos=s["production"])
        machine_ref = Ref(piece, comp="Machine")
        anis = [self.model(prods, "Kind%d" % (i + 1), "MachineProduction%d" % (i + 1),
                           active=(None if i == 0 else False), comps=[("MachineAnimation", {"myMachine": machine_ref})])
                for i in range(3)]
        st = piece.child("Stack", pos=self.local_point(s, "stack"))
        st.add("Stack", {"stackMax": s.get("stackMax", 10)})
        go = piece.child("GoPos", pos=self.local_point(s, "goPos"))
        up = self.sign(piece, "UpgradeSign", "BuildSign_upgrade", s["type"], self.local_point(s, "upgradeSign"),
                       sign_type="Upgrade", active=False, upgrade=True)
        cl = self.sign(piece, "ClothesSign", "BuildSign_clothes", s["type"], self.local_point(s, "clothesSign"),
                       sign_type="UpgradeClothes", active=False)
        piece.add("Machine", {
            "myStack": Ref(st, comp="Stack"),
            "goPosTrans": Ref(go),
            "machineObjList": [Ref(n) for n in levels],
            "aniList": [Ref(n) for n in anis],
            "upgrade": Ref(up, comp="BuildSign_upgrade"),
            "upgradeClothes": Ref(cl, comp="BuildSign_clothes"),
            "myType": s["type"],
            "machineNumber": 1 if s["type"] == "Machine1" else 2,
        })

    def sign(self, parent, name, comp, obj_type, local, sign_type, active=None, upgrade=False):
        """A floor sign: the panel (its first child, which the sign shows and
        hides), the point the player's bills fly to, and the trigger the
        player's sensor meets."""
        n = parent.child(name, tag="BuildSign", pos=local, scale=0.95, active=active)
        self.model(n, "Panel", "SignPanel")
        money = n.child("MoneyTrans", pos=[0, 0.3, 0])
        fields = {"type": sign_type, "moneyTrans": Ref(money), "myObjectType": obj_type}
        if upgrade:
            employ = n.child("Employ", pos=[0, 0.06, -0.45], active=False)
            employ.add("MeshRenderer", renderer({"primitive": "Cylinder", "size": [0.36, 0.02, 0.36]}, "#3BB4D8"))
            clock = n.child("Time", pos=[0, 0.06, -0.45], active=False)
            clock.add("MeshRenderer", renderer({"primitive": "Cylinder", "size": [0.36, 0.02, 0.36]}, "#FFD54F"))
            fx = n.child("FxUpgrade", pos=[0, 0.2, 0], active=False)
            fx.add("ParticleSystem", {"duration": 1, "looping": False, "startLifetime": [0.5, 0.8],
                                      "startSpeed": [1.5, 2.5], "startSize": [0.15, 0.3], "startColor": "#FFD54F",
                                      "startColor2": "#FFF3B0", "rateOverTime": 0,
                                      "bursts": [{"time": 0, "count": 16, "cycles": 1, "interval": 0.1}],
                                      "shape": "Hemisphere", "radius": 0.6,
                                      "sizeOverLifetime": [[0, 1], [1, 0]], "texture": "sparkle",
                                      "blend": "Additive"})
            fields.update({"imgEmploy": Ref(employ), "imgTime": Ref(clock), "moneyObj": Ref(n, sub="Panel"),
                           "fx_upgrade": Ref(fx)})
        n.add(comp, fields)
        n.add("BoxCollider", box_collider([SIGN_SIZE, 1.0, SIGN_SIZE], trigger=True))
        return n

    # ---- money piles, trash can, road sign ------------------------------------

    def money_pile(self, parent, name, world, parent_type, first=False, local=None):
        """A station's money pile: the bundle (two alternative bill models of
        30 bills), the take-off points of the flying bills and the trigger
        the player collects it through."""
        pos = local if local is not None else v3(world)
        n = parent.child(name, tag="MoneyBundle", pos=pos)
        bundle = n.child("Bundle")
        m0 = self.model(bundle, "Model0", "BillBundle")
        m1 = self.model(bundle, "Model1", "BillBundle", rot=yaw(90))
        bundle.add("MoneyBundle", {"moneys": [Ref(m0), Ref(m1)]})
        single = n.child("Single", pos=[0, 0.3, 0])
        empty = n.child("Empty")
        twice = n.child("Twice", pos=[0, 0.4, 0])
        pts = n.child("Points")
        spots = []
        for i in range(MONEY_POINTS):
            a = 2 * math.pi * i / MONEY_POINTS
            spots.append(pts.child("P", pos=[0.35 * math.cos(a), 0.1 + 0.05 * i, 0.35 * math.sin(a)], active=False))
        fields = {"moneyObject": Ref(bundle, comp="MoneyBundle"), "singleMoneyTrans": Ref(single),
                  "emptyObj": Ref(empty), "twiceTrans": Ref(twice), "moneyArray": [Ref(p) for p in spots]}
        if first:
            fields["isFirstMoney"] = True
        fields["myParentType"] = parent_type
        n.add("StackMoney", fields)
        n.add("BoxCollider", box_collider([1.2, 1.0, 1.2], trigger=True))
        return n

    def trash_can(self, parent, t):
        n = parent.child("TrashCan", tag="TrashCan", pos=v3(t["pos"]), rot=yaw(t.get("rot", 0)))
        n.add("BoxCollider", box_collider([t["trigger"][0], 2.0, t["trigger"][1]], trigger=True))
        model = self.model(n, "Model", "TrashCan")
        dump = n.child("Dump", pos=[0, 1.0, 0])
        staff = n.child("StaffPos", pos=v3(t["staffPos"]))
        pile = n.child("Stack", pos=[0, 0.9, 0])
        pile.add("Stack", {"stackMax": 50})
        body = n.child("Body", pos=[0, 0.5, 0], layer=LAYER_BG)
        body.add("BoxCollider", box_collider([0.8, 1.0, 0.8], center=[0, 0, 0]))
        body.add("NavObstacle", {"center": [0, 0, 0], "size": [0.8, 1.0, 0.8]})
        self.station(n, "TrashCan", {"myStack": Ref(pile), "dumpTrans": Ref(dump), "employ_goPos": Ref(staff),
                                     "col": Ref(n), "aniList": [Ref(model, sub="Lid")]})
        return n

    def drive_thru_sign(self, parent, t):
        """The roadside sign that shows once the drive-through opens."""
        n = parent.child("DrivingThr_sign", pos=v3(t["pos"]), rot=yaw(t.get("rot", 0)))
        n.child("Pole", pos=[0, 1.2, 0]).add(
            "MeshRenderer", renderer({"primitive": "Cylinder", "size": [0.12, 2.4, 0.12]}, "#FAF7F0"))
        n.child("Board", pos=[0, 2.5, 0]).add("MeshRenderer", renderer(box_mesh([1.6, 0.8, 0.12], 0.1), "#FF6F91"))
        n.child("Stripe", pos=[0, 2.5, -0.07]).add("MeshRenderer", renderer(box_mesh([1.2, 0.2, 0.02], 0.05),
                                                                           "#FFD54F"))
        return n

    # ---- waypoints ----------------------------------------------------------------

    def waypoints(self):
        d = self.d
        wp = d["waypoints"]
        fields = {}
        order = ["start_playerTrans", "restart_playerTrans", "EmployPos_HR", "CustomerFirstStartPos",
                 "CustomerInitPos", "CustomerRoadInPos", "CustomerRoadOutPos", "CustomerInsideInPos",
                 "CusmonerInsideOutPos", "CustomerEndPos", "DeliveryPos", "CarStartPos"]
        nodes = {}
        for key in order + ["CarOrderPos", "CarEndPos"]:
            if key not in wp:
                raise LayoutError("waypoint %s is missing" % key)
            p = wp[key]
            pos, rot = (p["pos"], p.get("rot", 0)) if isinstance(p, dict) else (p, 0)
            nodes[key] = self.points.child(key, pos=v3(pos), rot=yaw(rot))
        for key in order:
            fields[key] = Ref(nodes[key])
        for field, node_name in (("Car_PausePosList", "Car_PausePosList"),
                                 ("Car_AfterOrderPausePosList", "Car_AfterOrderPausePosList")):
            line = d["car"][field]
            holder = self.points.child(node_name)
            pts = []
            if "points" in line:
                # A route with corners: every point as given (a point, or a
                # point with its own heading).
                for p in line["points"]:
                    pos, rot = (p["pos"], p.get("rot", 0)) if isinstance(p, dict) else (p, line.get("rot", 0))
                    pts.append(holder.child("P", pos=v3(pos), rot=yaw(rot)))
            else:
                n = line["count"]
                a, b = line["from"], line["to"]
                for i in range(n):
                    f = i / (n - 1) if n > 1 else 0
                    pts.append(holder.child("P", pos=[a[0] + (b[0] - a[0]) * f, 0, a[1] + (b[1] - a[1]) * f],
                                            rot=yaw(line.get("rot", 0))))
            if len(pts) != CAR_POINTS:
                raise LayoutError("car %s: %d points, the store's route needs %d" % (field, len(pts), CAR_POINTS))
            fields[field] = [Ref(p) for p in pts]
        fields["CarOrderPos"] = Ref(nodes["CarOrderPos"])
        fields["CarEndPos"] = Ref(nodes["CarEndPos"])
        return fields

    # ---- templates -------------------------------------------------------------------

    def templates_tree(self, t):
        out = {}
        for key, model, kind, extra in (("OP_Clothes", "Garment1", "Clothes", {"clothesKind": 0}),
                                        ("OP_Clothes_1", "Garment2", "Clothes", {"clothesKind": 1}),
                                        ("OP_Clothes_2", "Garment3", "Clothes", {"clothesKind": 2}),
                                        ("OP_Pack", "Box", "Pack", {}),
                                        ("OP_Trash", "Trash", "Trash", {}),
                                        ("OP_Money", "Bill", "Money", {})):
            n = t.child(key)
            self.model(n, "Model", model)
            n.add(kind, extra)
            out[key] = n
        skins = t.child("Skins")
        out["skins"] = [self.model(skins, "Skin%02d" % i, "Skin%02d" % i) for i in range(1, SKIN_COUNT + 1)]
        out["Cart"] = self.model(t, "Cart", "Cart")
        # The flash sale's gift and the fan signing's autograph.
        gift = t.child("Gift")
        gift.child("Box", pos=[0, 0.12, 0]).add("MeshRenderer", renderer(box_mesh([0.24, 0.24, 0.24], 0.04), "#FF6F91"))
        gift.child("Ribbon", pos=[0, 0.25, 0]).add("MeshRenderer", renderer(box_mesh([0.26, 0.04, 0.06], 0.01),
                                                                            "#FFD54F"))
        out["Gift"] = gift
        paper = t.child("SignPaper")
        paper.child("Sheet").add("MeshRenderer", renderer(box_mesh([0.3, 0.02, 0.22], 0.01), "#FAF7F0"))
        out["SignPaper"] = paper
        out["OP_RotationItem"] = self.rotation_item(t)
        out["RollerLeft"] = self.model(t, "RollerLeft", "RollerSkate")
        out["RollerRight"] = self.model(t, "RollerRight", "RollerSkate", scale=[-1, 1, 1])
        # The effects a figure shows over its head, and the puff things
        # appear in.
        fx = t.child("Fx")
        for key, model in FX_TEMPLATES:
            out[key] = self.model(fx, key, model)
        out["FxAppear"] = out["Appear"]
        # The outfits customers come out of the fitting rooms in, one per
        # clothes kind, and the phoning bodies.
        outfits = t.child("Outfits")
        for field, prefix in OUTFIT_LISTS:
            out[field] = [self.model(outfits, "%s%d" % (prefix, k + 1), "%s%d" % (prefix, k + 1))
                          for k in range(CLOTHES_KINDS)]
        for field, model in (("Prefab_EventMale", "EventMale"), ("Prefab_EventFemale", "EventFemale")):
            out[field] = self.model(outfits, model, model)
        out["OP_Customer"] = self.customer(t, "OP_Customer", "Normal", "Customer")
        out["OP_VIP"] = self.customer(t, "OP_VIP", "Vip", "VIP", bags=True)
        out["OP_Delivery"] = self.customer(t, "OP_Delivery", "Delivery", "Customer", comp="Delivery")
        out["OP_Utuber"] = self.customer(t, "OP_Utuber", "Utuber", "Customer", comp="Utuber")
        out["OP_Employee"] = self.employee(t)
        for key, car in self.d["cars"]["templates"].items():
            out[key] = self.car(t, key, car)
        self.templates = out
        return out

    def rotation_item(self, parent):
        """The rotation event's bonus item: one model per kind (roller skates,
        a money bag, a cart, a jewel), shown by kind, on a ring the player
        steps into."""
        n = parent.child("OP_RotationItem")
        self.station_tag(n, "RotationEvent")
        n.add("BoxCollider", box_collider([1.2, 2.0, 1.2], center=[0, 1.0, 0], trigger=True))
        n.child("Ring", pos=[0, 0.03, 0]).add("MeshRenderer", renderer(
            {"primitive": "Cylinder", "size": [1.1, 0.02, 1.1]}, "#FFD54F", shadows=False))
        models = n.child("Models", pos=[0, 0.5, 0])
        items = [self.model(models, "Roller", "RollerSkate", scale=[2, 2, 2]),
                 models.child("MoneyBag"), self.model(models, "Cart", "Cart", scale=[0.6, 0.6, 0.6]),
                 models.child("Jewel")]
        items[1].child("Bag", pos=[0, 0.25, 0]).add("MeshRenderer", renderer(
            {"primitive": "Sphere", "size": [0.55, 0.55, 0.55]}, "#4CAF50"))
        items[1].child("Knot", pos=[0, 0.55, 0]).add("MeshRenderer", renderer(box_mesh([0.2, 0.12, 0.2], 0.04),
                                                                              "#C8925A"))
        items[3].child("Gem", pos=[0, 0.3, 0], rot=[0, 45, 0]).add("MeshRenderer", renderer(
            {"primitive": "Cone", "size": [0.5, 0.5, 0.5]}, "#9C6BFF"))
        money = n.child("MoneyText", pos=[0, 1.6, 0], active=False)
        money.add("WorldMarker", {"text": "", "color": "#4CAF50"})
        self.station(n, "RotationItem", {"itemArr": [Ref(i) for i in items], "moneyTxt": Ref(money)})
        return n

    def rotation_event(self, store, t):
        """The rotation event's drop spots: a grid over the floor, kept clear
        of every section."""
        w, d = self.d["floor"]["size"]
        ev = store.child("RotationEvent")
        taken = [s["pos"] for s in self.d["sections"]]
        step = 3.0
        x = -w / 2.0 + 2.0
        while x <= w / 2.0 - 2.0:
            z = -d / 2.0 + 2.0
            while z <= d / 2.0 - 2.0:
                if all(math.hypot(x - p[0], z - p[1]) > 2.4 for p in taken):
                    ev.child("Spot", pos=[round(x, 2), 0, round(z, 2)])
                z += step
            x += step
        self.station(ev, "RotationEvent", {"eventPrefab": Ref(t["OP_RotationItem"])})

    def employee(self, parent):
        """The staff's pool template: the staff body under the skin holder
        that undoes its 1.3 scale, the pile it carries, its effect point, the
        dozing effect over its head (hidden), the navigation agent and the
        capsule volume the doors see it by."""
        e = self.d["staff"]
        n = parent.child("OP_Employee", layer=LAYER_EMPLOYEE)
        skin = n.child("Skin", scale=self.d["player"]["skinScale"])
        body = self.model(skin, "Body", e["model"], scale=self.d["player"]["modelScale"])
        stack = n.child("Stack", pos=e["stack"])
        stack.add("Stack")
        fxpos = n.child("Fx", pos=[0, e["fxHeight"], 0])
        sleep = self.model(n, "FxSleep", "FxSleep", pos=[0, e["fxHeight"], 0], active=False)
        self.station(n, "Employee", {"myChar": Ref(n, comp="MovingCharacter"), "nav": Ref(n), "myStack": Ref(stack),
                                     "fx": Ref(fxpos), "fx_sleep": Ref(sleep),
                                     "myPool": Ref(n, comp="MovingCharacter")})
        n.add("MovingCharacter", {"model": Ref(body), "stackGradientCurve": [[0, 0], [1, 1]]})
        n.add("NavMeshAgent", {"speed": e["speed"], "acceleration": 20, "angularSpeed": 720, "stoppingDistance": 0,
                               "radius": e["radius"], "height": 1.7, "avoidance": "Low"})
        n.add("CapsuleCollider", {"isTrigger": True, "center": [0, 0.85, 0], "radius": e["radius"], "height": 1.7,
                                  "direction": 1})
        return n

    def car(self, parent, name, c):
        """A car's pool template: the car model (facing +Z, the way it
        drives) with its seats, the pile on the boot, its effect (the exhaust,
        hidden until the car sets off), the box volume the car behind sees and
        the queue sensor in front that sees only other cars' volumes."""
        cars = self.d["cars"]
        n = parent.child(name, layer=LAYER_CAR)
        model = self.model(n, "Model", c["model"])
        stack = n.child("Stack", pos=c["stack"])
        stack.add("Stack")
        fx = n.child("Fx", pos=c["fx"], active=False)
        fx.add("ParticleSystem", {"startLifetime": [0.4, 0.7], "startSpeed": [0.3, 0.6], "startSize": [0.2, 0.4],
                                  "startColor": "#FAF7F0", "startColor2": "#E9E2D4", "rateOverTime": 10,
                                  "simulationSpace": "World", "shape": "Sphere", "radius": 0.1,
                                  "sizeOverLifetime": [[0, 0.5], [1, 1.2]], "texture": "smoke"})
        w, h, length = c["body"]
        n.add("BoxCollider", box_collider([w, h, length], trigger=True))
        sw, sd, gap = cars["sensor"]
        sensor = n.child("LineSensor", layer=LAYER_CAR)
        sensor.add("BoxCollider", box_collider([sw, h, sd], center=[0, h / 2.0, length / 2.0 + gap + sd / 2.0],
                                               trigger=True, include=1 << LAYER_CAR))
        self.station(sensor, "CarLineCollider", {"myCar": Ref(n, comp="Car")})
        male, female = c["seats"]
        self.station(n, "Car", {
            "myType": c["type"], "myStack": Ref(stack), "fxPos": Ref(fx), "speed": cars["speed"],
            "maleObjList": [Ref(model, sub="Seats/Male%d" % (i + 1)) for i in range(male)],
            "femaleObjList": [Ref(model, sub="Seats/Female%d" % (i + 1)) for i in range(female)]})
        return n

    def robot(self, parent, r):
        """The cleaning robot standing in the store: its model, a pile, the
        robot's component driving the faces and signs of the model, and a
        solid body walkers go round."""
        n = parent.child("CleaningRobot", pos=v3(r["pos"]), rot=yaw(r.get("rot", 0)))
        model = self.model(n, "Model", "CleaningRobot")
        stack = n.child("Stack", pos=[0, 0.6, -0.4])
        stack.add("Stack")
        n.add("CleaningRobot", {"eyeSmile": Ref(model, sub="EyeSmile"), "eyeSleep": Ref(model, sub="EyeSleep"),
                                "ready": Ref(model, sub="Ready"), "noEnergy": Ref(model, sub="NoEnergy"),
                                "myStack": Ref(stack), "ani_ready": Ref(model, sub="Ready", comp="Animator"),
                                "ani_noEnergy": Ref(model, sub="NoEnergy", comp="Animator")})
        size = [r["body"][0], 1.2, r["body"][1]]
        body = n.child("Body", pos=[0, 0.6, 0], layer=LAYER_BG)
        body.add("BoxCollider", box_collider(size, center=[0, 0, 0]))
        body.add("NavObstacle", {"center": [0, 0, 0], "size": size})
        return n

    def customer(self, parent, name, ctype, bodies, bags=False, comp="Customer"):
        """A customer's pool template: the two body variants (man, woman)
        under the skin holder that undoes the bodies' 1.3 scale, the point the
        outfits are made at, its pile, its effect and gift points, the queue
        sensor in front, the navigation agent and the "Customer" volume the
        player meets. `comp` is the customer's class (the order customers
        have their own)."""
        c = self.d["customers"]
        n = parent.child(name, layer=LAYER_CUSTOMER)
        self.station_tag(n, "Customer")
        skin = n.child("Skin", scale=self.d["player"]["skinScale"])
        variants = []
        for gender in ("Male", "Female"):
            v = skin.child(gender, active=(gender == "Male"))
            body = self.model(v, "Body", bodies + gender, scale=self.d["player"]["modelScale"])
            variants.append((v, body))
        put_on = skin.child("PutOn")
        stack = n.child("Stack", pos=c["stack"])
        stack.add("Stack", {"stackMax": 3})
        hat = n.child("EventHat", pos=[0, 1.85, 0])
        fxpos = n.child("Fx", pos=[0, c["fxHeight"], 0])
        sensor = n.child("LineSensor", layer=LAYER_CUSTOMER)
        reach = c["queueSensor"]
        sensor.add("BoxCollider", box_collider([reach[0], 1.2, reach[1]], center=[0, 0.9, reach[2]], trigger=True,
                                               include=(1 << LAYER_CUSTOMER) | (1 << LAYER_CAR)))
        self.station(sensor, "LineCollider", {"myCustomer": Ref(n)})
        bag_nodes = []
        if bags:
            holder = n.child("Bags")
            for i, x in enumerate((-0.42, 0.42)):
                bag_nodes.append(self.model(holder, "Bag", "ShoppingBag", pos=[x, 0.3, 0.05], rot=[0, 90, 0],
                                            active=False))
        self.station(n, comp, {
            "model": Ref(variants[0][1]), "stackGradientCurve": [[0, 0], [1, 1]], "type": ctype, "nav": Ref(n),
            "myStack": Ref(stack), "customerObjList": [Ref(v) for v, _ in variants], "putOnTrans": Ref(put_on),
            "eventHatTrans": Ref(hat), "eventHatTransList": [Ref(hat)], "lineCollider": Ref(sensor),
            "fxPos": Ref(fxpos), "vipBags": [Ref(b) for b in bag_nodes]})
        n.add("NavMeshAgent", {"speed": c["speed"], "acceleration": 20, "angularSpeed": 720, "stoppingDistance": 0,
                               "radius": c["radius"], "height": 1.7, "avoidance": "Low"})
        n.add("CapsuleCollider", {"isTrigger": True, "center": [0, 0.85, 0], "radius": c["radius"], "height": 1.7,
                                  "direction": 1})
        return n

    # ---- the player, camera and light ---------------------------------------------------

    def player(self):
        d = self.d
        p = d["player"]
        start = d["waypoints"]["start_playerTrans"]
        start_pos = start["pos"] if isinstance(start, dict) else start
        start_rot = start.get("rot", 0) if isinstance(start, dict) else 0
        n = Node("Player", tag="Player", layer=LAYER_PLAYER, pos=v3(start_pos), rot=yaw(start_rot))
        # The skin object undoes the 1.3 scale every body and cart is made
        # with, so that figures keep their modelled size.
        skin = n.child("Skin", scale=p["skinScale"])
        body = self.model(skin, "Body", "Figure", scale=p["modelScale"])
        cart_pos = skin.child("CartPos", pos=p["cartPos"])
        stack = n.child("Stack", pos=p["stack"])
        stack.add("Stack")
        cart_stack = n.child("CartStack", pos=p["cartStack"])
        money = n.child("MoneyStack", pos=p["moneyStack"])
        money.add("Stack")
        fx = n.child("FxMove", pos=[0, 0.05, -0.2], active=False)
        fx.add("ParticleSystem", {"startLifetime": [0.3, 0.5], "startSpeed": [0.2, 0.5], "startSize": [0.15, 0.3],
                                  "startColor": "#F2D6A2", "startColor2": "#FAF7F0", "rateOverTime": 14,
                                  "simulationSpace": "World", "shape": "Circle", "radius": 0.2,
                                  "sizeOverLifetime": [[0, 0.5], [1, 0]]})
        sensor = n.child("Sensor", layer=LAYER_PLAYER)
        sensor.add("CapsuleCollider", {"isTrigger": True, "center": [0, 0.85, 0],
                                       "includeLayers": ALL_LAYERS & ~(1 << LAYER_BG),
                                       "radius": p["sensorRadius"], "height": 1.7, "direction": 1})

        skins = [Ref(s) for s in self.templates["skins"]]
        n.add("Player", {"myChar": Ref(n, comp="MovingCharacter"), "myStack": Ref(stack, comp="Stack"),
                         "moneyStack": Ref(money, comp="Stack"), "fx_move": Ref(fx),
                         "skin": Ref(skin, comp="CharacterSkin"), "rotateTrans": Ref(skin), "speed": p["speed"]})
        n.add("MovingCharacter", {"model": Ref(body), "stackGradientCurve": [[0, 0], [1, 1]]})
        skin.add("CharacterSkin", {"myCharacter": Ref(n, comp="MovingCharacter"), "SkinPrefabList": skins,
                                   "cartStackTrans": Ref(cart_stack), "cartPrefab": Ref(self.templates["Cart"]),
                                   "rollerLeftPrefab": Ref(self.templates["RollerLeft"]),
                                   "rollerRightPrefab": Ref(self.templates["RollerRight"]),
                                   "cartPos": Ref(cart_pos), "skinId": p["skinId"], "myModel": Ref(body)})
        n.add("Rigidbody", {"constraints": 112})  # rotation frozen
        n.add("CapsuleCollider", {"center": [0, 0.85, 0], "includeLayers": 1 << LAYER_BG,
                                  "radius": p["bodyRadius"], "height": 1.7, "direction": 1})
        return n

    def camera_rig(self, player):
        c = self.d["camera"]
        rig = Node("CameraRig", pos=[player.pos[0] + c["offset"][0], 0, player.pos[2] + c["offset"][2]])
        pitch, yw, dist = c["pitch"], c["yaw"], c["distance"]
        # The camera sits `distance` back along its view from the rig.
        fx = math.cos(math.radians(pitch)) * math.sin(math.radians(yw))
        fy = -math.sin(math.radians(pitch))
        fz = math.cos(math.radians(pitch)) * math.cos(math.radians(yw))
        cam = rig.child("Main Camera", tag="MainCamera", pos=[-fx * dist, -fy * dist, -fz * dist], rot=[pitch, yw, 0])
        cam.add("Camera", {"orthographic": True, "orthographicSize": c["orthographicSize"], "nearClipPlane": 1,
                           "farClipPlane": c["far"], "backgroundColor": c["background"]})
        rig.add("FollowCamera", {"target": Ref(player), "speed": c["speed"], "offset": list(c["offset"]),
                                 "bUseX": True, "bUseRotation": False, "mainCamera": Ref(cam, comp="Camera"),
                                 "player": Ref(player)})
        return rig

    def sun(self):
        s = self.d["sun"]
        n = Node("Sun", rot=[s["pitch"], s["yaw"], 0])
        n.add("Light", {"color": s["colour"], "intensity": s["intensity"], "shadows": "Soft",
                        "shadowStrength": s["shadowStrength"]})
        return n


def generate(desc, placeholders=False, models_dir=None, stations=True):
    check_keys(desc)
    b = Builder(desc, placeholders, models_dir or ROOT / "assets" / "prefabs" / "models", stations)
    roots = b.build()
    scene = {"objects": [tidy(r.to_json()) for r in roots]}
    return dump(scene) + "\n", sorted(b.missing)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("description", help="the store's layout description (tools/stores/StageN.json)")
    ap.add_argument("out", help="the scene file to write (assets/scenes/StageN.json)")
    ap.add_argument("--placeholder-models", action="store_true",
                    help="boxes for models whose prefab file does not exist yet")
    ap.add_argument("--check", action="store_true", help="write nothing; exit 1 when the file would change")
    ap.add_argument("--without-stations", action="store_true",
                    help="leave out the components of the stations, doors, customers and the director")
    args = ap.parse_args(argv)
    try:
        desc = json.loads(pathlib.Path(args.description).read_text(encoding="utf-8"))
        text, missing = generate(desc, args.placeholder_models, stations=not args.without_stations)
    except (OSError, ValueError, KeyError, LayoutError) as e:
        print("make_store: %s: %s" % (args.description, e if not isinstance(e, KeyError) else "missing key %s" % e),
              file=sys.stderr)
        return 2
    out = pathlib.Path(args.out)
    if args.check:
        same = out.exists() and out.read_text(encoding="utf-8") == text
        if not same:
            print("make_store: %s is not what %s gives" % (out, args.description), file=sys.stderr)
        return 0 if same else 1
    tmp = out.with_suffix(out.suffix + ".tmp")
    tmp.write_text(text, encoding="utf-8")
    tmp.replace(out)
    if missing:
        print("make_store: placeholders for %s" % ", ".join(missing), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
