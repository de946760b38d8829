#!/usr/bin/env python3
"""Writes the office's scene file, assets/scenes/3.Office.json.

    python3 tools/make_office.py                  # into assets/scenes/
    python3 tools/make_office.py --out FILE
    python3 tools/make_office.py --check          # exit 1 when the file would change

The office is a 16 × 16 room of six corners (reception, desks, design,
lounge, meeting, the boss), laid out as two rows of three. Each corner has
its places, furnished in building order (OFFICE_PLACES of make_models.py):
the point sign stands where the object will appear, and the variants of a
place stand there hidden until one is built. The corner's money pile sits in
its middle and shows once the corner's first place is built. Beside them: the
player and its camera (as in a store), the sun, the pool templates and the
office's own screen (prefabs/OfficeUI, written by make_office_ui).

The object tree and its references use make_store's builder, so the office's
player, camera rig, money piles and sign triggers are the stores' own.
Standard library only; the output is deterministic.
"""

import argparse
import json
import pathlib
import sys

TOOLS = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))

import make_models  # noqa: E402
import make_store as ms  # noqa: E402
from make_store import Node, Ref, box_mesh, renderer, v3  # noqa: E402

ROOT = TOOLS.parent
OUT = ROOT / "assets" / "scenes" / "3.Office.json"

SIGN_TYPE_BASE = 400  # ObjectType OfficeObject: place i is 400 + i
SIGN_OFFICE_BUILD = 4  # SignType Office_Build
SIGN_OFFICE_CHOICE = 5  # SignType Office_ChoiceBuild
LAYER_BG = ms.LAYER_BG

HALF = 8.0  # the floor runs from -8 to 8 both ways
# The corners' middles, in building order (the point table's spaces 0 … 5),
# and the spots of a corner's places around its middle.
CORNERS = [(-5.0, -4.2), (0.0, -4.2), (5.0, -4.2), (-5.0, 4.2), (0.0, 4.2), (5.0, 4.2)]
SPOTS = [(-1.6, 1.3), (1.6, 1.3), (-1.6, -1.4), (1.6, -1.4)]
# The corners' floor colours.
CORNER_FLOORS = ["#F6E7CF", "#E6F1F5", "#F7E3EA", "#EAF4EC", "#EFE8FA", "#FBF0D4"]
# The places with a figure once they are built: the receptionist, the
# designer and the boss, standing behind their object.
FIGURES = {0: (0, 0, -0.9), 8: (0, 0, -0.9), 20: (0, 0, -1.6)}
# Rough footprints (width, depth) of the objects, for their solid bodies.
FOOTPRINTS = {
    "OfficeReception": (1.6, 0.8), "OfficeReceptionMint": (1.6, 0.8), "OfficePlant": (0.5, 0.5),
    "OfficeWaterCooler": (0.4, 0.4), "OfficeSofaPink": (2.0, 0.8), "OfficeSofaBlue": (2.0, 0.8),
    "OfficeDesk": (1.6, 0.8), "OfficeDeskWhite": (1.6, 0.8), "OfficeChair": (0.5, 0.5),
    "OfficeBookshelf": (1.2, 0.4), "OfficeLamp": (0.4, 0.4), "OfficeSewingTable": (1.4, 0.8),
    "OfficeMannequinDress": (0.6, 0.6), "OfficeMannequinShirt": (0.5, 0.5), "OfficeFabricRack": (1.5, 0.3),
    "OfficeMirror": (0.8, 0.4), "OfficeCoffeeMachine": (0.9, 0.55), "OfficeArmchair": (1.0, 0.8),
    "OfficeTV": (1.6, 0.45), "OfficeMeetingTable": (2.2, 1.1), "OfficeWhiteboard": (1.6, 0.3),
    "OfficeTrophyGold": (0.6, 0.6), "OfficeTrophySilver": (0.6, 0.6), "OfficeAquarium": (1.4, 0.5),
    "OfficeBossDesk": (2.0, 0.9), "OfficeBossDeskWhite": (2.0, 0.9), "OfficeSafe": (0.8, 0.7),
    "OfficeStatue": (0.7, 0.7),
}
# Rugs lie flat: the player walks over them.
FLAT = {"OfficeRugRound", "OfficeRugSquare"}

DESC = {
    "player": {"speed": 5, "bodyRadius": 0.35, "sensorRadius": 0.45, "skinId": 7, "modelScale": 1.3,
               "skinScale": 0.7692, "stack": [0, 1.0, 0.45], "moneyStack": [0, 1.2, 0],
               "cartStack": [0, 0.95, 0.95], "cartPos": [0, 0, 1.1]},
    "waypoints": {"start_playerTrans": {"pos": [0, 0], "rot": 180}},
    "camera": {"orthographicSize": 7, "offset": [1.5, 0, 1.5], "speed": 12, "distance": 30, "pitch": 45, "yaw": 45,
               "far": 80, "background": "#3BB4D8"},
    "sun": {"pitch": 53, "yaw": 110.4, "colour": "#FFF1DC", "intensity": 0.5, "shadowStrength": 0.6},
}


def place_position(i):
    """The world spot (x, z) of place i: corner i // 4, spot i % 4."""
    cx, cz = CORNERS[i // 4]
    sx, sz = SPOTS[i % 4]
    # The back row faces the room's middle; so does the front row.
    return (cx + sx, cz + (sz if cz < 0 else -sz))


def place_yaw(i):
    """Every object faces the camera's side of the room."""
    return 180


class OfficeBuilder(ms.Builder):
    def __init__(self):
        super().__init__(DESC, False, ROOT / "assets" / "prefabs" / "models")

    def room(self, parent):
        w = parent.child("World")
        w.child("Floor", pos=[0, -0.05, 0]).add("MeshRenderer", renderer(box_mesh([2 * HALF, 0.1, 2 * HALF], 0.02),
                                                                           "#EDE3D1"))
        for k, (cx, cz) in enumerate(CORNERS):
            w.child("Corner%d" % k, pos=[cx, 0.005, cz]).add(
                "MeshRenderer", renderer({"primitive": "RoundedBox", "size": [4.8, 0.01, 3.9], "radius": 0.3,
                                          "segments": 3}, CORNER_FLOORS[k], shadows=False))
        walls = w.child("Walls")
        h, th = 2.5, 0.3
        for name, center, size in (("North", [0, h / 2, HALF + th / 2], [2 * HALF + 2 * th, h, th]),
                                   ("East", [HALF + th / 2, h / 2, 0], [th, h, 2 * HALF]),
                                   ("South", [0, 0.3, -HALF - th / 2], [2 * HALF + 2 * th, 0.6, th]),
                                   ("West", [-HALF - th / 2, 0.3, 0], [th, 0.6, 2 * HALF])):
            n = walls.child(name, pos=center, layer=LAYER_BG)
            n.add("MeshRenderer", renderer(box_mesh(size, 0.04), "#FAF7F0"))
            n.add("BoxCollider", ms.box_collider(size, center=[0, 0, 0]))
            # The front walls are low: they keep the player in and the camera
            # sees over them.
            n.add("NavObstacle", {"center": [0, 0, 0], "size": size})
        # A window strip on the back walls: the sea outside.
        w.child("SeaView", pos=[0, 1.55, HALF - 0.01]).add(
            "MeshRenderer", renderer(box_mesh([10, 0.9, 0.02]), "#3BB4D8", shadows=False))
        nav = w.child("NavFloor")
        nav.add("NavSurface", {"boxes": [{"center": [0, 0, 0], "size": [2 * HALF, 0, 2 * HALF]}]})
        return w

    def place(self, parent, i, variants, templates):
        x, z = place_position(i)
        n = parent.child("Place%02d" % i, pos=[x, 0, z], rot=ms.yaw(place_yaw(i)))
        objects = []
        for v, model in enumerate(variants):
            o = self.model(n, "Variant%d" % (v + 1), model, active=False)
            if model not in FLAT:
                fw, fd = FOOTPRINTS[model]
                body = o.child("Body", pos=[0, 0.5, 0], layer=LAYER_BG)
                body.add("BoxCollider", ms.box_collider([fw, 1.0, fd], center=[0, 0, 0]))
                body.add("NavObstacle", {"center": [0, 0, 0], "size": [fw, 1.0, fd]})
            objects.append(o)
        # The sign where the object will stand, a little towards the room's
        # middle so that it is not under the object's figure.
        sign = n.child("Sign", tag="BuildSign_point", scale=0.95, active=False)
        self.model(sign, "Panel", "PointSignPanel")
        money = sign.child("MoneyTrans", pos=[0, 0.3, 0])
        kind = SIGN_OFFICE_CHOICE if len(variants) > 1 else SIGN_OFFICE_BUILD
        sign.add("BuildSign_point", {"type": kind, "moneyTrans": Ref(money), "myObjectType": SIGN_TYPE_BASE + i})
        sign.add("BoxCollider", ms.box_collider([ms.SIGN_SIZE, 1.0, ms.SIGN_SIZE], trigger=True))
        fields = {"myBuildSign": Ref(sign, comp="BuildSign_point"), "myObject": [Ref(o) for o in objects]}
        if i in FIGURES:
            fig = self.model(n, "Figure", "Staff", pos=list(FIGURES[i]), active=False)
            fields["charObject"] = Ref(fig)
        n.add("OfficeObject", fields)
        return n

    def build(self):
        roots = []
        game = Node("Game")
        roots.append(game)
        office = Node("Office")
        roots.append(office)
        self.room(office)

        t = office.child("Templates", active=False)
        money_tpl = t.child("OP_Money")
        self.model(money_tpl, "Model", "Bill")
        money_tpl.add("Money", {})
        fx = self.model(t, "FxAppear", "FxAppear")
        point_tpl = self.model(t, "OP_point", "PointSignPanel", scale=0.2)
        skins = t.child("Skins")
        self.templates = {
            "skins": [self.model(skins, "Skin%02d" % k, "Skin%02d" % k) for k in range(1, ms.SKIN_COUNT + 1)],
            "Cart": self.model(t, "Cart", "Cart"),
            "RollerLeft": self.model(t, "RollerLeft", "RollerSkate"),
            "RollerRight": self.model(t, "RollerRight", "RollerSkate", scale=[-1, 1, 1]),
        }

        places = office.child("Places")
        place_nodes = [self.place(places, i, variants, t) for i, variants in enumerate(make_models.OFFICE_PLACES)]
        piles = office.child("MoneyPiles")
        pile_nodes = [self.money_pile(piles, "Pile%d" % k, list(c), SIGN_TYPE_BASE + k, local=[c[0], 0, c[1]])
                      for k, c in enumerate(CORNERS)]
        for p in pile_nodes:
            p.active = False

        player = self.player()
        rig = self.camera_rig(player)
        ui = Node("OfficeUI", prefab="prefabs/OfficeUI")
        office.add("OfficeBehaviour", {
            "pointTxt": Ref(ui, sub="TopBar/Points/PointTotal/PointValue", comp="Text"),
            "popup_choice": Ref(ui, sub="Popup_ChoiceOfficeObject", comp="Popup_ChoiceOfficeObject"),
            "speechUI": Ref(ui, sub="Speech", comp="SpeechUI"),
            "OP_point": Ref(point_tpl),
            "OP_fx_appear": Ref(fx),
            "OP_Money": Ref(money_tpl),
            "moneyList": [Ref(p, comp="StackMoney") for p in pile_nodes],
            "objectList": [Ref(p, comp="OfficeObject") for p in place_nodes],
            "backBtn": Ref(ui, sub="TopBar/BackButton", comp="Button"),
            "player": Ref(player, comp="Player"),
            "followCamera": Ref(rig, comp="FollowCamera"),
        })
        office.add("OfficeObjectPool", {"OP_point": Ref(point_tpl), "OP_fx_appear": Ref(fx)})

        game.add("GameInfo")
        game.add("PoolManager")
        game.add("InputController", {"playerObject": Ref(player),
                                     "JoyStick": Ref(ui, sub="Joystick", comp="FloatingJoystick")})
        roots += [player, rig, self.sun(), ui]
        return roots


def generate():
    b = OfficeBuilder()
    roots = b.build()
    scene = {"objects": [ms.tidy(r.to_json()) for r in roots]}
    return ms.dump(scene) + "\n"


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=str(OUT), help="the scene file to write")
    ap.add_argument("--check", action="store_true", help="write nothing; exit 1 when the file would change")
    args = ap.parse_args(argv)
    text = generate()
    out = pathlib.Path(args.out)
    if args.check:
        same = out.exists() and out.read_text(encoding="utf-8") == text
        if not same:
            print("make_office: %s is not what the layout gives" % out, file=sys.stderr)
        return 0 if same else 1
    out.parent.mkdir(parents=True, exist_ok=True)
    tmp = out.with_suffix(out.suffix + ".tmp")
    tmp.write_text(text, encoding="utf-8")
    tmp.replace(out)
    print("make_office: wrote %s" % out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
