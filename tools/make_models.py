#!/usr/bin/env python3
"""Writes the store's models and the animation controllers that move them.

Every model is a prefab file, assets/prefabs/models/<Name>.json, built from
the engine's primitive parts (boxes, rounded boxes, cylinders, spheres,
capsules, cones) in the house style: chunky, rounded, bright. Origin on the
floor at the model's centre, facing +Z, 1 unit = 1 m. Models carry renderers
and named parts only (plus the Animators of the pieces that move by
themselves); the store layout adds colliders and game components.

Also writes the animation controllers in assets/anim (CONTROLLERS): the
player's and the customers' figures, a woman's hair, the belts, the curtain,
the packing table, the emoji effects, the sewing machine's production
loop (one garment per pass), the shoppers seated in the cars and the
cleaning robot's two signs.

    python3 tools/make_models.py            # into assets/
    python3 tools/make_models.py --out DIR  # into DIR/prefabs/models, DIR/anim

Standard library only. The output is deterministic: running it again gives
the same bytes, which tests/models checks against the committed files.
"""

import argparse
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ------------------------------------------------------------------ palette

SAND = "#F2D6A2"
SEA = "#3BB4D8"
FOAM = "#E8F7FA"
WOOD = "#C8925A"
WALL = "#FAF7F0"
TILE_A = "#EDE3D1"
PINK = "#FF6F91"
MINT = "#7ED6B5"
SUN = "#FFD54F"
MONEY = "#4CAF50"
JEWEL = "#9C6BFF"
INK = "#3A3452"
ORANGE = "#FF9E4F"
BLUE = "#5C7CFA"
RED = "#E8575A"
GREY = "#9A98A8"
STEEL = "#C9CED6"
GOLD = "#F2B33D"
CREAM = "#FFF4DC"
SHADE = "#5B5670"  # the darkest colour a model uses: never pure black
GLASS = {"color": "#BFE9F5B0", "mode": "Fade"}

# Each clothes kind has its own clear colour: T-shirts, swim shorts, dresses.
KIND_COLOURS = [PINK, SEA, SUN]


def _rgb(c):
    return [int(c[i:i + 2], 16) for i in (1, 3, 5)]


def mix(a, b, t):
    """Colour a blended toward b by t (0 … 1)."""
    x, y = _rgb(a), _rgb(b)
    return "#" + "".join("%02X" % int(round(p + (q - p) * t)) for p, q in zip(x, y))


def darker(c, t=0.2):
    return mix(c, "#1E1A2E", t)


def lighter(c, t=0.3):
    return mix(c, "#FFFFFF", t)


# ------------------------------------------------------------------ objects


def num(v):
    v = round(float(v), 4)
    if v == 0:
        return 0
    return int(v) if v == int(v) else v


def vec(v):
    return [num(x) for x in v]


def node(name, pos=None, rot=None, scale=None, children=None, components=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    t = {}
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        t["position"] = vec(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        t["rotation"] = vec(rot)
    if scale is not None and scale != 1:
        t["scale"] = vec(scale) if isinstance(scale, (list, tuple)) else num(scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box(x, y, z, radius=None, segments=1):
    """A box of this size; with a radius, a rounded box (1 segment: a bevel)."""
    if radius:
        return {"primitive": "RoundedBox", "size": vec((x, y, z)), "radius": num(radius), "segments": segments}
    return {"primitive": "Box", "size": vec((x, y, z))}


def cyl(d, h, dz=None):
    """Upright cylinder of diameter d (d × dz when oval) and height h."""
    return {"primitive": "Cylinder", "size": vec((d, h, dz if dz is not None else d))}


def sph(dx, dy=None, dz=None):
    return {"primitive": "Sphere", "size": vec((dx, dy if dy is not None else dx, dz if dz is not None else dx))}


def cap(d, h, dz=None):
    """Upright capsule d wide and h tall, end to end (the unit capsule is 2 tall)."""
    return {"primitive": "Capsule", "size": vec((d, h / 2.0, dz if dz is not None else d))}


def cone(d, h, dz=None):
    """Cone standing on its base, tip up."""
    return {"primitive": "Cone", "size": vec((d, h, dz if dz is not None else d))}


def part(name, mesh, colour, pos=(0, 0, 0), rot=None, shadows=True, children=None, active=True):
    r = {"mesh": mesh, "materials": [colour]}
    if not shadows:
        r["castShadows"] = False
    return node(name, pos, rot, children=children, components=[{"MeshRenderer": r}], active=active)


def animator(controller):
    return {"Animator": {"controller": controller}}


# ------------------------------------------------------------------ figures
#
# Every body shares one rig, so that one controller moves them all:
#   <Body root>             Animator (anim/Player)
#     Rig                   first child
#       Body                hips height; torso, arms, head ride on it
#         ArmL, ArmR        shoulder pivots
#         Head
#       Hips                LegL, LegR: hip pivots, the legs hang from them
#       FootL, FootR        third and fourth children: points on the floor
#                           under each hip that follow the leg's tip; shoes
#                           sit on them and roller skates are put on them
# The figure's left is -X (facing +Z, the right hand is at +X).

HIP_Y = 0.56
HIP_X = 0.11
LEG_LENGTH = HIP_Y  # hip pivot to the foot point on the floor
SHOULDER = (0.27, 0.5)
HEAD_Y = 0.86


def face_parts(look):
    skin = look["skin"]
    parts = []
    if look.get("blockHead"):
        parts.append(part("Face", box(0.5, 0.48, 0.48, 0.08, 2), skin))
        for s in (-1, 1):
            parts.append(part("Eye", box(0.08, 0.08, 0.04), INK, (0.1 * s, 0.0, 0.24)))
        parts.append(part("Mouth", box(0.14, 0.03, 0.03), darker(skin, 0.35), (0, -0.12, 0.24)))
        return parts
    parts.append(part("Face", sph(0.5), skin))
    for s in (-1, 1):
        parts.append(part("Eye", sph(0.08, 0.11, 0.06), INK, (0.1 * s, 0.0, 0.222)))
        parts.append(part("Cheek", sph(0.08, 0.05, 0.04), "#FF9AAE", (0.15 * s, -0.07, 0.19)))
    parts.append(part("Nose", sph(0.06), darker(skin, 0.06), (0, -0.04, 0.25)))
    parts.append(part("Mouth", sph(0.09, 0.03, 0.03), darker(skin, 0.35), (0, -0.12, 0.215)))
    return parts


def hair_parts(look):
    hair = look["hair"]
    style = look.get("hairStyle", "short")
    if style == "none":
        return []
    if look.get("blockHead"):
        return [part("Hair", box(0.54, 0.16, 0.52, 0.04), hair, (0, 0.2, -0.02))]
    parts = [
        part("Hair", sph(0.53, 0.44, 0.52), hair, (0, 0.07, -0.035)),
        part("Fringe", cap(0.12, 0.36, 0.07), hair, (0, 0.17, 0.17), (0, 0, 90)),
    ]
    if style == "long":
        parts.append(part("HairBack", box(0.46, 0.42, 0.16, 0.07, 2), hair, (0, -0.12, -0.18)))
    elif style == "ponytail":
        parts.append(part("Band", sph(0.1), PINK, (0, 0.1, -0.27)))
        parts.append(part("Ponytail", cap(0.14, 0.36), hair, (0, -0.06, -0.32), (-20, 0, 0)))
    elif style == "bun":
        parts.append(part("Bun", sph(0.22), hair, (0, 0.27, -0.1)))
    return parts


def arm(side, look):
    name = "ArmL" if side < 0 else "ArmR"
    sleeve = look["shirt"]
    arm_colour = sleeve if look.get("longSleeves") else look["skin"]
    children = [
        part("Sleeve", sph(0.17), sleeve, (0, -0.02, 0)),
        part("Arm", cap(0.12, 0.38), arm_colour, (0, -0.19, 0)),
        part("Hand", sph(0.13), look["skin"], (0, -0.37, 0)),
    ] + look.get("hand" + ("L" if side < 0 else "R"), [])
    return node(name, (SHOULDER[0] * side, SHOULDER[1], 0), (0, 0, 8 * side), children=children)


def hair_rig(name, parts, active=True):
    """A hair style of a customer body: a copy of the rig's chain down to the
    head (HairN/Body/Head) carrying only hair. The customers' controller keys
    these chains exactly as it keys Rig, Rig/Body and Rig/Body/Head, so the
    hair stays on the head in every pose; the body's children 1 … 3 are the
    styles, and a customer shows one of them."""
    head = node("Head", (0, HEAD_Y, 0), children=parts)
    return node(name, children=[node("Body", (0, HIP_Y, 0), children=[head])], active=active)


def figure(name, look, controller="anim/Player", hair_styles=None):
    """A grown-up figure, about 1.7 tall with a quarter of it head. With
    hair_styles (a list of hair_rig nodes) the hair is not on the head but
    in those styles, the body's children 1 … 3."""
    shirt, shorts = look["shirt"], look["shorts"]
    own_hair = [] if hair_styles is not None else hair_parts(look)
    head = node("Head", (0, HEAD_Y, 0), children=face_parts(look) + own_hair + look.get("head", []))
    torso_parts = [
        part("Torso", cap(0.46, 0.6, 0.36), shirt, (0, 0.3, 0)),
        part("Belt", cyl(0.44, 0.1, 0.34), look.get("belt", shorts), (0, 0.06, 0)),
    ] + look.get("torso", [])
    body = node("Body", (0, HIP_Y, 0), children=torso_parts + [arm(-1, look), arm(1, look), head])
    legs = []
    for s in (-1, 1):
        leg = [part("Leg", cap(0.15, 0.48), look.get("legs", look["skin"]), (0, -0.22, 0))]
        if not look.get("female"):
            leg.append(part("Shorts", cyl(0.19, 0.16), shorts, (0, -0.06, 0)))
        legs.append(node("LegL" if s < 0 else "LegR", (HIP_X * s, 0, 0), children=leg))
    hips_parts = [part("Pelvis", cyl(0.4, 0.12, 0.3), shorts, (0, -0.02, 0))]
    if look.get("female"):
        hips_parts.append(part("Skirt", cone(0.62, 0.5, 0.52), shorts, (0, -0.0, 0)))
    hips_parts += look.get("hips", [])
    hips = node("Hips", (0, HIP_Y, 0), children=hips_parts + legs)
    feet = []
    for s in (-1, 1):
        shoe = part("Shoe", box(0.16, 0.1, 0.24, 0.045), look.get("shoes", darker(shorts, 0.25)), (0, 0.05, 0.03))
        feet.append(node("FootL" if s < 0 else "FootR", (HIP_X * s, 0, 0), children=[shoe]))
    rig = node("Rig", children=[body, hips] + feet)
    return node(name, children=[rig] + (hair_styles or []), components=[animator(controller)])


def chest_disc(colour, d=0.12, y=0.38, name="Emblem"):
    """A round badge on the chest, facing +Z."""
    return part(name, cyl(d, 0.02), colour, (0.1, y, 0.175), (90, 0, 0))


def bands(colours, y0, step, name="Stripe", d=0.47, dz=0.37):
    return [part(name, cyl(d, step * 0.55, dz), c, (0, y0 + i * step, 0)) for i, c in enumerate(colours)]


def ears(colour, inner, pointed):
    parts = []
    for s in (-1, 1):
        if pointed:
            parts.append(part("Ear", cone(0.16, 0.18, 0.08), colour, (0.15 * s, 0.25, 0.02), (0, 0, -22 * s)))
            parts.append(part("EarInner", cone(0.09, 0.11, 0.04), inner, (0.15 * s, 0.24, 0.05), (0, 0, -22 * s)))
        else:
            parts.append(part("Ear", sph(0.19, 0.19, 0.1), colour, (0.2 * s, 0.2, 0.0)))
            parts.append(part("EarInner", sph(0.1, 0.1, 0.04), inner, (0.2 * s, 0.2, 0.045)))
    return parts


def cap_hat(colour, brim_colour, backwards=False, bill=None):
    # The brim sits high enough not to hide the eyes from the store camera.
    z = -0.26 if backwards else 0.27
    parts = [
        part("Cap", sph(0.55, 0.3, 0.55), colour, (0, 0.2, -0.01)),
        part("Brim", box(0.34, 0.035, 0.15, 0.015), brim_colour, (0, 0.21, z)),
    ]
    if bill:  # a duck's bill for a brim, and the duck's eyes over it
        parts[1] = part("Brim", box(0.36, 0.05, 0.18, 0.025), bill, (0, 0.22, 0.28))
        for s in (-1, 1):
            parts.append(part("CapEye", sph(0.07), INK, (0.08 * s, 0.3, 0.22)))
    return parts


def glasses(colour, lens):
    parts = []
    for s in (-1, 1):
        parts.append(part("Lens", cyl(0.13, 0.03), lens, (0.1 * s, 0.0, 0.235), (90, 0, 0)))
    parts.append(part("Bridge", box(0.26, 0.025, 0.02), colour, (0, 0.03, 0.245)))
    return parts


def apron(colour, emblem):
    return [
        part("Apron", box(0.34, 0.36, 0.04, 0.02), colour, (0, 0.24, 0.175)),
        part("Paw", cyl(0.1, 0.02), emblem, (0, 0.3, 0.2), (90, 0, 0)),
    ]


SKINS_BASE = {"skin": "#FFD7B8", "hair": "#5A3A2A"}


def skin_looks():
    """The 22 bodies by skin index: six characters, then eight store
    uniforms, each as a man's and a woman's outfit."""
    looks = {}

    def look(index, **kw):
        d = dict(SKINS_BASE)
        d.update(kw)
        looks[index] = d

    look(1, shirt=GREY, shorts=GREY, longSleeves=True, hairStyle="none", shoes=darker(GREY, 0.3),
         head=[part("Hood", sph(0.55, 0.5, 0.54), GREY, (0, 0.04, -0.04))] + ears(GREY, "#FFC2CF", False)
         + [part("KoalaNose", sph(0.13, 0.1, 0.08), SHADE, (0, -0.02, 0.25))],
         torso=[part("Tummy", sph(0.3, 0.34, 0.1), "#E6E4EE", (0, 0.26, 0.15))])
    look(2, shirt=INK, shorts=BLUE, skin="#8D5A3B", hair="#2F2A3A", longSleeves=True, shoes=WALL,
         head=cap_hat(PINK, PINK, backwards=True) + glasses(SHADE, SHADE),
         torso=[part("Chain", cyl(0.34, 0.03, 0.3), GOLD, (0, 0.56, 0.02), (12, 0, 0)),
                part("Medal", cyl(0.12, 0.03), GOLD, (0, 0.36, 0.19), (90, 0, 0))])
    look(3, shirt=WALL, shorts=JEWEL, female=True, hair=PINK, hairStyle="long",
         torso=bands([PINK, ORANGE, SUN, MINT, SEA], 0.18, 0.07))
    look(4, shirt=RED, shorts=BLUE, hair="#7A4A30", shoes="#7A4A30",
         head=[part("HatBrim", cyl(0.8, 0.04), "#9B6A3F", (0, 0.2, 0)),
               part("HatCrown", cyl(0.42, 0.24), "#9B6A3F", (0, 0.33, 0)),
               part("HatBand", cyl(0.43, 0.05), INK, (0, 0.25, 0))],
         torso=[part("Vest", box(0.5, 0.42, 0.38, 0.12, 2), "#9B6A3F", (0, 0.3, -0.01)),
                part("Bandana", cone(0.3, 0.16, 0.08), SUN, (0, 0.52, 0.17), (180, 0, 0))])
    look(5, shirt=INK, shorts=WALL, longSleeves=True, hair="#2F2A3A", hairStyle="bun",
         head=[part("Beret", sph(0.5, 0.13, 0.5), PINK, (0.04, 0.25, 0), (0, 0, -10))] + glasses(INK, FOAM),
         torso=[part("Scarf", cyl(0.36, 0.1, 0.3), SUN, (0, 0.58, 0)),
                part("ScarfEnd", box(0.1, 0.3, 0.04, 0.03), SUN, (0.1, 0.42, 0.18))])
    look(6, shirt=MONEY, shorts=INK, blockHead=True, hair="#2F2A3A", skin="#F1B98F",
         torso=[part("Pixel", box(0.08, 0.08, 0.03), SUN, (x, y, 0.18))
                for x, y in ((-0.08, 0.4), (0.0, 0.32), (0.08, 0.4), (0.08, 0.24))])

    # The store uniforms: (shirt, shorts, hair, what marks them).
    def cat():
        return dict(shirt=ORANGE, shorts=BLUE, head=ears(ORANGE, PINK, True)
                    + [part("Headband", cyl(0.52, 0.04, 0.5), PINK, (0, 0.17, 0), (0, 0, 0))],
                    torso=apron(CREAM, PINK))

    def ducks():
        return dict(shirt=RED, shorts=WALL, head=cap_hat(WALL, RED, bill=SUN),
                    torso=[part("Collar", cyl(0.4, 0.06, 0.32), WALL, (0, 0.56, 0))] + [chest_disc(WALL)])

    def tigers():
        return dict(shirt=ORANGE, shorts=INK, hair="#B0502F", head=ears(ORANGE, CREAM, False),
                    torso=bands([INK, INK, INK], 0.2, 0.12, "TigerStripe"))

    def zaba():
        frog = []
        for s in (-1, 1):
            frog.append(part("FrogEye", sph(0.17), WALL, (0.12 * s, 0.26, 0.06)))
            frog.append(part("Pupil", sph(0.08), INK, (0.12 * s, 0.27, 0.14)))
        return dict(shirt=MONEY, shorts=MINT, head=frog, torso=[chest_disc(MINT, 0.14)])

    def sidney():
        return dict(shirt=WALL, shorts=BLUE, hair="#E0B050",
                    head=[part("SailorHat", cyl(0.46, 0.12), WALL, (0, 0.25, 0)),
                          part("HatBand", cyl(0.47, 0.04), BLUE, (0, 0.21, 0))],
                    torso=[part("SailorCollar", box(0.44, 0.24, 0.06, 0.03), BLUE, (0, 0.46, -0.15), (-15, 0, 0)),
                           part("Tie", cone(0.12, 0.14, 0.04), RED, (0, 0.46, 0.18), (180, 0, 0))])

    def cussi():
        return dict(shirt=CREAM, shorts=WOOD, belt=GOLD, head=glasses(GOLD, SHADE),
                    torso=bands([MONEY, RED, MONEY], 0.36, 0.045, "LuxStripe"))

    def topepic():
        return dict(shirt=JEWEL, shorts=INK,
                    head=[part("Visor", box(0.36, 0.03, 0.15, 0.015), SUN, (0, 0.21, 0.27)),
                          part("VisorBand", cyl(0.52, 0.05, 0.5), SUN, (0, 0.19, 0))],
                    torso=[part("Star", cone(0.16, 0.06, 0.16), SUN, (0, 0.38, 0.18), (90, 0, 0))])

    def melon():
        seeds = [part("Seed", sph(0.035, 0.05, 0.03), INK, (x, y, 0.18)) for x, y in
                 ((-0.1, 0.42), (0.0, 0.36), (0.1, 0.42), (-0.06, 0.3), (0.06, 0.3))]
        return dict(shirt=PINK, shorts=MONEY,
                    head=[part("MelonHat", sph(0.3, 0.16, 0.3), MONEY, (0, 0.26, 0)),
                          part("Stem", cyl(0.04, 0.08), "#7A4A30", (0, 0.36, 0))],
                    torso=bands([MONEY], 0.12, 0.12, "Rind") + seeds)

    brands = [cat, ducks, tigers, zaba, sidney, cussi, topepic, melon]
    female_hair = ["ponytail", "long", "bun", "ponytail", "long", "bun", "ponytail", "long"]
    for b, make in enumerate(brands):
        index = 7 + 2 * b
        look(index, **make())
        woman = make()
        woman.update(female=True, hairStyle=female_hair[b])
        if "hair" not in woman:
            woman["hair"] = "#7A4A30"
        look(index + 1, **woman)
    return looks


# ------------------------------------------------------------------ customers
#
# Shoppers in plain, muted clothes; in the fitting room they change into the
# clothes they bought (the outfits, one per clothes kind, in the kind's
# colour), so that a customer walking out shows what the store sells. Every
# customer body has the players' rig plus three hair styles as its children
# 1 … 3 (hair_rig), and is driven by anim/Customer. A woman's hair has a
# swinging piece ("Tail") with its own small controller, anim/Hair.


def tail(pivot, parts):
    return node("Tail", pivot, children=parts, components=[animator("anim/Hair")])


def hair_cap(colour, dy=0.0):
    return [part("Hair", sph(0.53, 0.44, 0.52), colour, (0, 0.07 + dy, -0.035)),
            part("Fringe", cap(0.12, 0.36, 0.07), colour, (0, 0.17 + dy, 0.17), (0, 0, 90))]


def male_hair(style, colour):
    if style == "short":
        return hair_cap(colour)
    if style == "quiff":
        return [part("Hair", sph(0.52, 0.38, 0.5), colour, (0, 0.09, -0.04)),
                part("Quiff", sph(0.3, 0.18, 0.3), colour, (0, 0.25, 0.1), (-20, 0, 0))]
    # curly: a crown of curls round the top of the head
    curls = [part("Hair", sph(0.54, 0.4, 0.53), colour, (0, 0.08, -0.03))]
    for i in range(6):
        a = 2 * math.pi * i / 6
        curls.append(part("Curl", sph(0.17), colour, (0.17 * math.cos(a), 0.24, -0.03 + 0.15 * math.sin(a))))
    return curls


def female_hair(style, colour):
    parts = hair_cap(colour)
    if style == "long":
        parts.append(tail((0, 0.08, -0.2), [part("HairBack", box(0.46, 0.5, 0.14, 0.07, 2), colour, (0, -0.24, 0))]))
    elif style == "ponytail":
        parts.append(part("Band", sph(0.1), PINK, (0, 0.1, -0.27)))
        parts.append(tail((0, 0.1, -0.28), [part("Ponytail", cap(0.14, 0.36), colour, (0, -0.15, -0.05), (-20, 0, 0))]))
    else:  # a bun on top, with a bow
        parts.append(tail((0, 0.22, -0.12), [part("Bun", sph(0.22), colour, (0, 0.05, 0)),
                                             part("Bow", sph(0.14, 0.07, 0.06), SUN, (0, 0.0, -0.1))]))
    return parts


MALE_HAIR = [("short", "#5A3A2A"), ("quiff", "#2F2A3A"), ("curly", "#C9893F")]
FEMALE_HAIR = [("long", "#7A4A30"), ("ponytail", "#B0502F"), ("bun", "#2F2A3A")]


def hair_styles(female, shown=None):
    """Hair1 … Hair3; all shown unless `shown` picks one (a customer shows
    the one its data row asks for; VIPs keep the file's)."""
    styles = FEMALE_HAIR if female else MALE_HAIR
    make = female_hair if female else male_hair
    return [hair_rig("Hair%d" % (i + 1), make(st, c), active=(shown is None or shown == i + 1))
            for i, (st, c) in enumerate(styles)]


CUSTOMER_MALE = dict(skin="#F5C9A5", shirt="#E9E4DA", shorts="#8A7F73", shoes="#6E6A8A")
CUSTOMER_FEMALE = dict(skin="#FAD9C1", shirt="#CDB4DB", shorts="#6D6A85", shoes=WALL, female=True)
VIP_MALE = dict(skin="#E8B48A", shirt=CREAM, shorts=INK, legs=INK, longSleeves=True, belt=GOLD, shoes="#7A4A30")
VIP_FEMALE = dict(skin="#F7D0B5", shirt=WALL, shorts=GOLD, shoes=GOLD, female=True)


def heart_print(colour):
    return [part("Print", sph(0.14, 0.12, 0.03), colour, (0, 0.36, 0.175))]


def flowers(colours, y0=0.22, z=0.175):
    spots = ((-0.1, 0.18), (0.08, 0.3), (-0.04, 0.44), (0.12, 0.5), (-0.12, 0.56))
    return [part("Flower", sph(0.07, 0.07, 0.02), colours[i % len(colours)], (x, y0 + y - 0.18, z))
            for i, (x, y) in enumerate(spots)]


def vip_extras(female):
    """Sunglasses, gold and a hat: a VIP is seen from across the store."""
    head = glasses(GOLD, SHADE)
    if female:
        head += [part("HatBrim", cyl(0.86, 0.03), PINK, (0, 0.22, 0), (-6, 0, 0)),
                 part("HatCrown", sph(0.46, 0.22, 0.46), PINK, (0, 0.27, 0)),
                 part("HatBand", cyl(0.45, 0.04), GOLD, (0, 0.25, 0))]
        for s in (-1, 1):
            head.append(part("Earring", sph(0.06), GOLD, (0.24 * s, -0.08, 0.0)))
        torso = [part("Necklace", cyl(0.34, 0.03, 0.3), GOLD, (0, 0.55, 0.02), (12, 0, 0)),
                 part("Pendant", sph(0.07), GOLD, (0, 0.44, 0.17))]
    else:
        head += [part("HatBrim", cyl(0.72, 0.03), CREAM, (0, 0.22, 0)),
                 part("HatCrown", cyl(0.42, 0.18), CREAM, (0, 0.31, 0)),
                 part("HatBand", cyl(0.43, 0.05), GOLD, (0, 0.25, 0))]
        torso = [part("Chain", cyl(0.34, 0.03, 0.3), GOLD, (0, 0.56, 0.02), (12, 0, 0)),
                 part("Pocket", box(0.1, 0.06, 0.02), GOLD, (0.11, 0.42, 0.175))]
    return head, torso


def dressed(base, kind, female):
    """The base look in the clothes of a kind: a T-shirt (0), swimwear (1)
    or a summer dress / shirt (2), in the kind's colour."""
    look = dict(base)
    c = KIND_COLOURS[kind]
    if kind == 0:
        look.update(shirt=c, torso=look.get("torso", []) + heart_print(WALL))
    elif kind == 1:
        if female:
            look.update(shirt=c, shorts=c, torso=look.get("torso", []) + bands([WALL], 0.3, 0.08, "Stripe"))
        else:
            look.update(shirt=WALL, shorts=c, belt=WALL, longSleeves=False,
                        torso=look.get("torso", []) + [part("Print", cyl(0.12, 0.02), c, (0, 0.36, 0.175), (90, 0, 0))])
    else:
        if female:
            look.update(shirt=c, shorts=c, torso=look.get("torso", []) + flowers([WALL, PINK]),
                        hips=[part("SkirtFlower", sph(0.08, 0.08, 0.03), WALL, (x, -0.2, 0.27), (-40, 0, 0))
                              for x in (-0.12, 0.1)])
        else:
            look.update(shirt=c, longSleeves=False, torso=look.get("torso", []) + flowers([WALL, PINK]))
    look["legs"] = base.get("legs", base["skin"])
    return look


def customer_models():
    """The shoppers' bodies, their outfits by clothes kind, the phoning
    bodies and the VIP's shopping bag."""
    out = {}
    ctl = "anim/Customer"
    for gender, base, female in (("Male", CUSTOMER_MALE, False), ("Female", CUSTOMER_FEMALE, True)):
        out["Customer" + gender] = figure("Customer" + gender, base, ctl, hair_styles(female))
        for k in range(len(KIND_COLOURS)):
            name = "PutOn%s%d" % (gender, k + 1)
            out[name] = figure(name, dressed(base, k, female), ctl, hair_styles(female))
        phoning = dict(base, handR=[part("Phone", box(0.08, 0.16, 0.03, 0.01), INK, (0, -0.42, 0.06)),
                                    part("Screen", box(0.06, 0.12, 0.005), SEA, (0, -0.42, 0.078))])
        out["Event" + gender] = figure("Event" + gender, phoning, ctl, hair_styles(female))
    for gender, base, female in (("Male", VIP_MALE, False), ("Female", VIP_FEMALE, True)):
        head, torso = vip_extras(female)
        vip = dict(base, head=head, torso=torso)
        out["VIP" + gender] = figure("VIP" + gender, vip, ctl, hair_styles(female, shown=1))
        for k in range(len(KIND_COLOURS)):
            name = "VIPPutOn%s%d" % (gender, k + 1)
            look = dressed(vip, k, female)
            look.update(head=head)
            out[name] = figure(name, look, ctl, hair_styles(female, shown=1))
    out["ShoppingBag"] = node("ShoppingBag", children=[
        part("Bag", box(0.3, 0.34, 0.12, 0.03), PINK, (0, 0.17, 0)),
        part("Fold", box(0.3, 0.04, 0.125), lighter(PINK, 0.3), (0, 0.32, 0)),
        part("Handle", cyl(0.03, 0.2), GOLD, (0, 0.4, 0), (0, 0, 90)),
        part("HandleL", cyl(0.03, 0.1), GOLD, (-0.1, 0.36, 0)),
        part("HandleR", cyl(0.03, 0.1), GOLD, (0.1, 0.36, 0)),
        part("Logo", sph(0.1, 0.1, 0.02), GOLD, (0, 0.18, 0.062)),
    ])
    return out


# ------------------------------------------------------------------ goods


def garment(kind):
    """Folded clothes of a kind, 0.18 thick: the step of a clothes pile."""
    c = KIND_COLOURS[kind]
    fold = lighter(c, 0.3)
    body = part("Cloth", box(0.5, 0.17, 0.4, 0.05), c, (0, 0.085, 0))
    details = []
    if kind == 0:  # a T-shirt: its collar and folded sleeves
        details = [part("Collar", cyl(0.16, 0.01, 0.1), fold, (0, 0.175, 0.1)),
                   part("Fold", box(0.46, 0.01, 0.04), fold, (0, 0.175, -0.06))]
    elif kind == 1:  # swim shorts: waistband and drawstring
        details = [part("Waistband", box(0.5, 0.01, 0.08), WALL, (0, 0.175, 0.14)),
                   part("String", box(0.04, 0.01, 0.1), WALL, (0.05, 0.175, 0.06))]
    else:  # a summer dress: flowers
        details = [part("Flower", cyl(0.07, 0.01), WALL, (x, 0.175, z)) for x, z in
                   ((-0.14, 0.08), (0.1, 0.12), (0.0, -0.06), (0.15, -0.1), (-0.12, -0.12))]
    return node("Garment%d" % (kind + 1), children=[body] + details)


def pack_box():
    kraft = "#D9A56B"
    return node("Box", children=[
        part("Carton", box(0.46, 0.33, 0.38, 0.03), kraft, (0, 0.165, 0)),
        part("Tape", box(0.1, 0.01, 0.39), SAND, (0, 0.335, 0)),
        part("Seam", box(0.46, 0.008, 0.01), darker(kraft, 0.2), (0, 0.331, 0)),
        part("Label", box(0.14, 0.1, 0.01), WALL, (0.12, 0.18, 0.192)),
        part("Heart", sph(0.05, 0.05, 0.01), PINK, (0.12, 0.18, 0.198)),
    ])


def trash():
    """Litter from a fitting room: a knotted bag with a tag, 0.23 tall."""
    bag = "#6E6A8A"
    return node("Trash", children=[
        part("Bag", sph(0.34, 0.2, 0.3), bag, (0, 0.1, 0)),
        part("Knot", sph(0.08), darker(bag, 0.2), (0, 0.185, 0)),
        part("Ears", sph(0.16, 0.045, 0.06), bag, (0, 0.2, 0), (0, 0, 15)),
        part("Tag", box(0.08, 0.006, 0.12, 0.003), PINK, (0.12, 0.17, 0.06), (0, 30, 20)),
    ])


BILL_STEP = 0.085  # a money pile grows by a bill every 0.085


def bill(name="Bill"):
    """One banknote brick: green with a paper band round its middle."""
    return node(name, children=[
        part("Note", box(0.42, 0.075, 0.24, 0.018), MONEY, (0, 0.0375, 0)),
        part("Band", box(0.08, 0.08, 0.245), WALL, (0, 0.04, 0)),
        part("Mark", cyl(0.06, 0.005), lighter(MONEY, 0.45), (0.13, 0.0775, 0)),
    ])


def bill_bundle():
    """30 bills as a neat column, B00 at the bottom, every bill a little
    turned like a hand-stacked pile."""
    bills = []
    for i in range(30):
        b = bill("B%02d" % i)
        b["transform"] = {}
        t = b["transform"]
        if i:
            t["position"] = vec((((i * 7) % 5 - 2) * 0.006, i * BILL_STEP, ((i * 3) % 5 - 2) * 0.006))
        turn = ((i * 37) % 9) - 4.0
        if turn:
            t["rotation"] = vec((0, turn, 0))
        if not t:
            del b["transform"]
        bills.append(b)
    return node("BillBundle", children=bills)


# ------------------------------------------------------------------ machines
#
# The three machine levels share a table and the sewing head's needle point,
# so that the production pieces (MachineProduction1..3, placed at the same
# origin) line up with each of them. The finished cloth comes out at the
# front (+Z).

TABLE_Y = 0.78
NEEDLE = (-0.28, 1.2, 0.05)  # the needle bar's top


def sewing_head(body, trim):
    y = TABLE_Y
    return [
        part("Bed", box(1.0, 0.12, 0.42, 0.04), body, (0, y + 0.06, 0)),
        part("Pillar", box(0.24, 0.5, 0.3, 0.08, 2), body, (0.34, y + 0.37, -0.02)),
        part("Arm", box(0.86, 0.2, 0.28, 0.09, 2), body, (0.02, y + 0.6, -0.02)),
        part("HeadEnd", box(0.2, 0.32, 0.28, 0.07, 2), body, (-0.32, y + 0.52, -0.02)),
        part("Trim", box(0.87, 0.04, 0.29, 0.02), trim, (0.02, y + 0.5, -0.02)),
        part("Plate", box(0.3, 0.012, 0.3, 0.005), STEEL, (-0.28, y + 0.126, 0.05)),
    ]


def machine(level):
    """Sewing machines by clothes level: a plain one, one with a thread stand
    and a lamp, and a big purple one with a screen and gold trim."""
    y = TABLE_Y
    parts = []
    if level == 1:
        body, trim = WALL, PINK
        parts.append(part("Top", box(1.5, 0.08, 0.85, 0.03), WOOD, (0, y - 0.04, 0)))
        for x in (-0.66, 0.66):
            for z in (-0.34, 0.34):
                parts.append(part("Leg", cyl(0.08, y - 0.08), darker(WOOD, 0.15), (x, (y - 0.08) / 2, z)))
        parts.append(part("Treadle", box(0.5, 0.04, 0.3, 0.02), STEEL, (0, 0.06, 0.05)))
    elif level == 2:
        body, trim = MINT, SUN
        parts.append(part("Top", box(1.55, 0.08, 0.88, 0.03), WOOD, (0, y - 0.04, 0)))
        parts.append(part("Cabinet", box(0.55, y - 0.08, 0.8, 0.05), WALL, (0.46, (y - 0.08) / 2, 0)))
        for i in range(3):
            parts.append(part("Drawer", box(0.46, 0.16, 0.02, 0.01), MINT, (0.46, 0.14 + i * 0.2, 0.4)))
            parts.append(part("Knob", sph(0.05), WOOD, (0.46, 0.14 + i * 0.2, 0.42)))
        for x, z in ((-0.68, -0.36), (-0.68, 0.36)):
            parts.append(part("Leg", cyl(0.08, y - 0.08), darker(WOOD, 0.15), (x, (y - 0.08) / 2, z)))
        # The thread stand: three spools on a rack at the back.
        parts.append(part("Rack", box(0.6, 0.04, 0.12, 0.02), STEEL, (-0.3, y + 0.02, -0.34)))
        for i, c in enumerate((PINK, SEA, SUN)):
            x = -0.5 + i * 0.2
            parts.append(part("Pin", cyl(0.02, 0.3), STEEL, (x, y + 0.17, -0.34)))
            parts.append(part("Cone", cone(0.13, 0.22), c, (x, y + 0.15, -0.34)))
        parts.append(part("LampArm", cyl(0.04, 0.5), STEEL, (0.66, y + 0.25, -0.3), (0, 0, 20)))
        parts.append(part("Lamp", cone(0.24, 0.16), SUN, (0.5, y + 0.55, -0.3), (0, 0, 60)))
    else:
        body, trim = JEWEL, GOLD
        parts.append(part("Top", box(1.6, 0.1, 0.9, 0.04), WALL, (0, y - 0.05, 0)))
        parts.append(part("Base", box(1.5, y - 0.1, 0.8, 0.08, 2), lighter(JEWEL, 0.45), (0, (y - 0.1) / 2, 0)))
        parts.append(part("BaseTrim", box(1.52, 0.05, 0.82, 0.02), GOLD, (0, y - 0.14, 0)))
        parts.append(part("Stripe", box(1.2, 0.08, 0.02), GOLD, (0, 0.3, 0.405)))
        # A control screen on a stand, and the big thread tower behind.
        parts.append(part("ScreenStand", box(0.06, 0.3, 0.06), STEEL, (0.62, y + 0.15, 0.12)))
        parts.append(part("Screen", box(0.34, 0.24, 0.04, 0.02), INK, (0.62, y + 0.36, 0.12), (-15, -20, 0)))
        parts.append(part("Display", box(0.28, 0.18, 0.01), MINT, (0.615, y + 0.362, 0.145), (-15, -20, 0)))
        parts.append(part("Tower", box(0.7, 0.06, 0.16, 0.02), GOLD, (-0.2, y + 0.03, -0.36)))
        for i, c in enumerate((PINK, SEA, SUN, MINT)):
            x = -0.47 + i * 0.18
            parts.append(part("Pin", cyl(0.02, 0.5), STEEL, (x, y + 0.27, -0.36)))
            parts.append(part("Cone", cone(0.14, 0.26), c, (x, y + 0.19, -0.36)))
        parts.append(part("Crown", cone(0.16, 0.12), GOLD, (0.1, y + 0.76, -0.02)))
    parts += sewing_head(body, trim)
    return node("Machine_Lv%d" % level, children=parts)


def machine_production(kind):
    """The moving piece of a machine making one clothes kind: the needle
    bobs, the spool and the hand wheel turn and the cloth slides out to the
    front (+Z); the garment is done when the cloth reaches the end."""
    c = KIND_COLOURS[kind]
    x, y, z = NEEDLE
    kids = [
        node("Needle", (x, y, z), children=[
            part("Bar", cyl(0.04, 0.26), STEEL, (0, -0.13, 0)),
            part("Point", cone(0.03, 0.08), STEEL, (0, -0.29, 0), (180, 0, 0)),
            part("Thread", cyl(0.012, 0.24), c, (0.03, -0.12, 0)),
        ]),
        node("Spool", (0.08, TABLE_Y + 0.71, -0.02), children=[
            part("Core", cyl(0.07, 0.16), WOOD, (0, 0.08, 0)),
            part("Wound", cyl(0.13, 0.11), c, (0, 0.08, 0)),
        ]),
        node("Wheel", (0.49, TABLE_Y + 0.5, -0.02), (0, 0, 0), children=[
            part("Disc", cyl(0.26, 0.05), darker(c, 0.1), (0, 0, 0), (0, 0, 90)),
            part("Hub", cyl(0.08, 0.07), STEEL, (0, 0, 0), (0, 0, 90)),
            part("Grip", cyl(0.05, 0.08), WALL, (0.03, 0.08, 0), (0, 0, 90)),
        ]),
        node("Cloth", (x, TABLE_Y + 0.13, z), children=[
            part("Sheet", box(0.3, 0.02, 0.32, 0.008), c, (0, 0.01, 0.16)),
            part("Seam", box(0.02, 0.005, 0.3), lighter(c, 0.45), (0, 0.022, 0.15)),
        ]),
    ]
    return node("MachineProduction%d" % (kind + 1), children=kids, components=[animator("anim/MachineProduction")])


# ------------------------------------------------------------------ stations


def mannequin(colour, kind, pos):
    """A shop mannequin dressed in a kind: T-shirt, swim shorts or a dress."""
    skin = "#F4EEE6"
    kids = [
        part("Base", cyl(0.34, 0.05), WOOD, (0, 0.025, 0)),
        part("Pole", cyl(0.04, 0.28), STEEL, (0, 0.19, 0)),
        part("Head", sph(0.26), skin, (0, 1.2, 0)),
        part("Neck", cyl(0.08, 0.1), skin, (0, 1.06, 0)),
    ]
    for s in (-1, 1):
        kids.append(part("Leg", cap(0.1, 0.48), skin, (0.07 * s, 0.52, 0)))
        kids.append(part("Arm", cap(0.08, 0.36), skin, (0.17 * s, 0.82, 0), (0, 0, 10 * s)))
    if kind == 0:
        kids.append(part("Shirt", cap(0.3, 0.38, 0.22), colour, (0, 0.88, 0)))
        for s in (-1, 1):
            kids.append(part("Sleeve", sph(0.12), colour, (0.16 * s, 0.96, 0)))
        kids.append(part("Pants", cyl(0.26, 0.1, 0.2), WALL, (0, 0.72, 0)))
    elif kind == 1:
        kids.append(part("Top", cap(0.28, 0.34, 0.2), WALL, (0, 0.9, 0)))
        kids.append(part("Shorts", box(0.3, 0.2, 0.22, 0.06), colour, (0, 0.7, 0)))
        kids.append(part("Stripe", box(0.31, 0.03, 0.23), WALL, (0, 0.77, 0)))
    else:
        kids.append(part("Bodice", cap(0.28, 0.34, 0.2), colour, (0, 0.9, 0)))
        kids.append(part("Skirt", cone(0.5, 0.5, 0.4), colour, (0, 0.62, 0)))
        kids.append(part("Bow", sph(0.1, 0.06, 0.05), WALL, (0, 0.8, 0.11)))
    return node("Mannequin", pos, children=kids)


def clothes_stand():
    """A display table (the pile sits on it), a hanger rail behind, and a
    row of three mannequins on each side dressed in the kind on sale."""
    t = 0.72
    kids = [
        part("Table", box(1.4, 0.1, 0.9, 0.04), WOOD, (0, t - 0.05, 0.1)),
        part("Cloth", box(1.2, 0.02, 0.7, 0.01), CREAM, (0, t + 0.005, 0.1)),
        part("Plinth", box(1.3, t - 0.1, 0.8, 0.06), WALL, (0, (t - 0.1) / 2, 0.1)),
        part("Skirting", box(1.32, 0.06, 0.82, 0.02), PINK, (0, 0.04, 0.1)),
    ]
    # The rail with hangers and shirts of every kind.
    rail_y, rail_z = 1.7, -0.55
    for x in (-0.72, 0.72):
        kids.append(part("Post", cyl(0.05, rail_y), STEEL, (x, rail_y / 2, rail_z)))
        kids.append(part("Foot", box(0.1, 0.04, 0.4, 0.02), STEEL, (x, 0.02, rail_z)))
    kids.append(part("Rail", cyl(0.04, 1.48), STEEL, (0, rail_y, rail_z), (0, 0, 90)))
    for i in range(7):
        x = -0.6 + i * 0.2
        c = KIND_COLOURS[i % 3]
        kids.append(node("Hanger", (x, rail_y, rail_z), children=[
            part("Hook", cyl(0.015, 0.1), STEEL, (0, -0.04, 0)),
            part("Bar", box(0.03, 0.03, 0.3), WOOD, (0, -0.1, 0), (0, 0, 0)),
            part("Shirt", box(0.06, 0.5, 0.34, 0.03), c, (0, -0.36, 0)),
        ]))
    kids.append(part("Sign", box(0.6, 0.22, 0.05, 0.05), PINK, (0, rail_y + 0.25, rail_z)))
    kids.append(part("SignHeart", sph(0.1, 0.1, 0.02), WALL, (0, rail_y + 0.25, rail_z + 0.03)))
    kids.append(part("Support", cyl(0.03, 0.2), STEEL, (0, rail_y + 0.07, rail_z)))
    for row, x in ((1, -1.05), (2, 1.05)):
        kinds = []
        for k in range(3):
            ms = [mannequin(KIND_COLOURS[k], k, (0, 0, z)) for z in (-0.55, 0.0, 0.55)]
            for m in ms:
                m["name"] = "Mannequin"
            kinds.append(node("Kind%d" % k, children=ms, active=(k == 0)))
        kids.append(node("Mannequins%d" % row, (x, 0, 0), children=kinds))
    return node("ClothesStand", children=kids)


def counter():
    """The till: a counter with a cash register and its screen, a card
    reader and a basket; the cashier stands behind it (-Z)."""
    h = 0.95
    till = node("Till", (-0.4, h, 0), children=[
        part("Register", box(0.46, 0.18, 0.36, 0.05), INK, (0, 0.09, -0.05)),
        part("Drawer", box(0.44, 0.06, 0.04, 0.01), STEEL, (0, 0.04, 0.14)),
        part("Keys", box(0.3, 0.02, 0.16, 0.01), STEEL, (0, 0.19, 0.06)),
        part("ScreenPost", cyl(0.04, 0.16), STEEL, (0, 0.26, -0.14)),
        part("Screen", box(0.36, 0.24, 0.04, 0.03), INK, (0, 0.42, -0.12), (-10, 0, 0)),
        part("Display", box(0.3, 0.18, 0.01), MINT, (0, 0.42, -0.097), (-10, 0, 0)),
        part("Coin", cyl(0.1, 0.015), SUN, (0.0, 0.42, -0.09), (80, 0, 0)),
    ])
    kids = [
        part("Desk", box(1.8, h - 0.06, 0.7, 0.06, 2), WALL, (0, (h - 0.06) / 2, 0)),
        part("Front", box(1.6, 0.5, 0.02, 0.01), MINT, (0, 0.5, 0.355)),
        part("Top", box(1.9, 0.06, 0.8, 0.03), WOOD, (0, h - 0.03, 0)),
        till,
        part("Reader", box(0.12, 0.04, 0.18, 0.015), INK, (0.25, h + 0.02, 0.12), (10, 0, 0)),
        part("Basket", box(0.36, 0.14, 0.26, 0.04), PINK, (0.6, h + 0.07, -0.05)),
        part("Sticker", cyl(0.16, 0.02), SUN, (0.5, 0.6, 0.368), (90, 0, 0)),
    ]
    return node("Counter", children=kids)


def fitting_room():
    """A curtain booth: walls, a mirror and a stool inside, and the curtain
    across the front. The curtain hangs from the left post; scaling
    "Curtain" along X gathers it there (open)."""
    w, d, h = 1.6, 1.5, 2.3
    panel = "#FFE3EA"
    kids = [
        part("Floor", box(w, 0.06, d, 0.02), lighter(WOOD, 0.2), (0, 0.03, 0), shadows=False),
        part("Back", box(w, h, 0.08, 0.03), panel, (0, h / 2, -d / 2 + 0.04)),
        part("WallL", box(0.08, h, d, 0.03), panel, (-w / 2 + 0.04, h / 2, 0)),
        part("WallR", box(0.08, h, d, 0.03), panel, (w / 2 - 0.04, h / 2, 0)),
        part("Roof", box(w + 0.14, 0.12, d + 0.14, 0.05), PINK, (0, h + 0.06, 0)),
        part("Rail", cyl(0.04, w - 0.1), STEEL, (0, h - 0.08, d / 2 - 0.06), (0, 0, 90)),
        part("Mirror", box(0.5, 1.1, 0.03, 0.08, 2), FOAM, (0, 1.15, -d / 2 + 0.1)),
        part("MirrorFrame", box(0.58, 1.18, 0.02, 0.1, 2), SUN, (0, 1.15, -d / 2 + 0.085)),
        part("Stool", cyl(0.36, 0.42), MINT, (0.45, 0.21, -0.3)),
        part("Hook", cyl(0.03, 0.16), STEEL, (-0.6, 1.7, -0.3), (90, 0, 0)),
        part("SignPost", cyl(0.03, 0.2), STEEL, (0, h + 0.14, d / 2 - 0.1)),
    ]
    # Over the door: a mint hanger sign while the room is free, a red one
    # with a litter bag while it waits for cleaning.
    sy, sz = h + 0.42, d / 2 - 0.1
    kids.append(node("Clean", (0, sy, sz), children=[
        part("Plate", cyl(0.5, 0.05), MINT, (0, 0, 0), (90, 0, 0)),
        part("Rim", cyl(0.54, 0.03), WALL, (0, 0, -0.01), (90, 0, 0)),
        part("HangerHook", cyl(0.02, 0.08), WALL, (0, 0.1, 0.03)),
        part("Hanger", cone(0.28, 0.1, 0.02), WALL, (0, 0.0, 0.03)),
    ]))
    kids.append(node("Dirty", (0, sy, sz), active=False, children=[
        part("Plate", cyl(0.5, 0.05), RED, (0, 0, 0), (90, 0, 0)),
        part("Rim", cyl(0.54, 0.03), SUN, (0, 0, -0.01), (90, 0, 0)),
        part("Bag", sph(0.2, 0.16, 0.04), WALL, (0, -0.03, 0.03)),
        part("Knot", sph(0.07, 0.06, 0.04), WALL, (0, 0.07, 0.03)),
    ]))
    # What a customer leaves behind: bags of litter and a crumpled shirt.
    bag = "#6E6A8A"
    kids.append(node("Litter", active=False, children=[
        part("Bag", sph(0.3, 0.2, 0.28), bag, (-0.3, 0.16, -0.2)),
        part("Knot", sph(0.08), darker(bag, 0.2), (-0.3, 0.26, -0.2)),
        part("Bag", sph(0.26, 0.18, 0.24), bag, (0.05, 0.15, 0.1), (0, 30, 0)),
        part("Crumple", sph(0.3, 0.06, 0.22), lighter(PINK, 0.2), (0.2, 0.09, -0.25), (0, 20, 8)),
    ]))
    # The curtain hangs from the left post. There is no blend shape in a
    # model file, so its Animator (anim/Curtain) gathers it: bool "Open"
    # (true, the default) squeezes it to a fifth of its width at the post,
    # false draws it across. The ring on the pivot is the renderer a room
    # reaches the curtain by.
    folds = []
    n = 7
    span = w - 0.2
    for i in range(n):
        x = (i + 0.5) * span / n
        c = PINK if i % 2 == 0 else darker(PINK, 0.08)
        folds.append(part("Fold", cap(span / n + 0.04, 1.95, 0.08), c, (x, -0.99, (i % 2) * 0.03)))
    kids.append(node("Curtain", (-span / 2, h - 0.1, d / 2 - 0.06), children=folds, components=[
        {"MeshRenderer": {"mesh": {"primitive": "Sphere", "size": vec((0.09, 0.09, 0.09))}, "materials": [SUN]}},
        animator("anim/Curtain")]))
    return node("FittingRoom", children=kids)


DOOR_W, DOOR_H = 2.0, 2.2


def door():
    """A swinging double door in its frame. Each leaf pivots on its hinge;
    the leaves are posed as the door component holds them closed: DoorL at
    (-90, 0, -90), DoorR at (-90, 0, 90), so that their panels span local +Y
    (across the doorway) and local +Z (up)."""
    frame = WOOD
    half = DOOR_W / 2
    kids = [
        part("PostL", box(0.16, DOOR_H + 0.16, 0.3, 0.04), frame, (-half - 0.08, (DOOR_H + 0.16) / 2, 0)),
        part("PostR", box(0.16, DOOR_H + 0.16, 0.3, 0.04), frame, (half + 0.08, (DOOR_H + 0.16) / 2, 0)),
        part("Lintel", box(DOOR_W + 0.32, 0.16, 0.3, 0.04), frame, (0, DOOR_H + 0.08, 0)),
        part("Awning", box(DOOR_W + 0.5, 0.08, 0.6, 0.04), PINK, (0, DOOR_H + 0.3, 0.15), (-8, 0, 0)),
        part("Threshold", box(DOOR_W, 0.03, 0.3, 0.01), darker(frame, 0.1), (0, 0.015, 0), shadows=False),
    ]
    lw = half - 0.02  # a leaf's width
    h = DOOR_H - 0.03
    for name, sx, rz in (("DoorL", -1, -90), ("DoorR", 1, 90)):
        leaf = [
            part("StileHinge", box(0.06, 0.12, h, 0.02), WALL, (0, 0.06, 0.03 + h / 2)),
            part("StileMeet", box(0.06, 0.12, h, 0.02), WALL, (0, lw - 0.06, 0.03 + h / 2)),
            part("RailTop", box(0.06, lw, 0.14, 0.02), WALL, (0, lw / 2, DOOR_H - 0.07)),
            part("Kick", box(0.06, lw, 0.5, 0.02), MINT, (0, lw / 2, 0.28)),
            part("Glass", box(0.03, lw - 0.2, h - 0.64), GLASS, (0, lw / 2, 0.53 + (h - 0.64) / 2)),
        ]
        for face in (-1, 1):
            leaf.append(part("Handle", cap(0.05, 0.36), STEEL, (0.05 * face, lw - 0.16, 1.05), (90, 0, 0)))
        kids.append(node(name, (sx * half, 0, 0), (-90, 0, rz), children=leaf))
    return node("Door", children=kids)


def auto_door():
    """A sliding automatic door, 2.0 wide: two glass leaves in a frame under
    a sensor. The leaves close at local x = 0; the door slides "DoorL" (on
    the +X half) toward +X and "DoorR" toward -X to open."""
    frame = STEEL
    half = DOOR_W / 2
    kids = [
        part("PostL", box(0.16, DOOR_H + 0.16, 0.3, 0.04), frame, (-half - 0.08, (DOOR_H + 0.16) / 2, 0)),
        part("PostR", box(0.16, DOOR_H + 0.16, 0.3, 0.04), frame, (half + 0.08, (DOOR_H + 0.16) / 2, 0)),
        part("Header", box(DOOR_W + 0.32, 0.26, 0.34, 0.04), WALL, (0, DOOR_H + 0.13, 0)),
        part("Sensor", box(0.3, 0.06, 0.06, 0.02), INK, (0, DOOR_H - 0.03, 0.17)),
        part("SensorLight", sph(0.04), MINT, (0.1, DOOR_H - 0.03, 0.2)),
        part("Track", box(DOOR_W * 2, 0.03, 0.1), frame, (0, 0.015, 0), shadows=False),
    ]
    lw = half + 0.03
    for name, sx, dz in (("DoorL", 1, 0.05), ("DoorR", -1, -0.05)):
        leaf = [
            part("Glass", box(lw - 0.08, DOOR_H - 0.12, 0.03), GLASS, (sx * lw / 2, DOOR_H / 2, 0)),
            part("FrameTop", box(lw, 0.06, 0.05, 0.02), frame, (sx * lw / 2, DOOR_H - 0.05, 0)),
            part("FrameBottom", box(lw, 0.08, 0.05, 0.02), frame, (sx * lw / 2, 0.06, 0)),
            part("FrameEdge", box(0.05, DOOR_H - 0.1, 0.05, 0.02), frame, (sx * 0.025, DOOR_H / 2, 0)),
            part("FrameSide", box(0.05, DOOR_H - 0.1, 0.05, 0.02), frame, (sx * (lw - 0.025), DOOR_H / 2, 0)),
            part("Sticker", cyl(0.2, 0.01), PINK, (sx * lw / 2, 1.2, 0.02), (90, 0, 0)),
        ]
        kids.append(node(name, (0, 0, dz), children=leaf))
    return node("AutoDoor", children=kids)


# ------------------------------------------------------------------ emoji effects
#
# What a figure shows over its head: a face that pops up (an Animator scales
# it in from 0 with a little overshoot, then it floats) with a few particles
# of its mood. The director attaches one at a figure's effect point and
# returns it to its pool a few seconds later.

EMOJI = {
    "FxCool": ("emoji_cool", "star", "#FFD54F", "#FFF3B0"),
    "FxThumbs": ("emoji_thumbs", "sparkle", "#7ED6B5", "#FFFFFF"),
    "FxKiss": ("emoji_kiss", "heart", "#FF6F91", "#FFC2CF"),
    "FxSleep": ("emoji_sleep", "ring", "#9C6BFF", "#E8F7FA"),
    "FxAngry": ("emoji_angry", "smoke", "#E8575A", "#FAF7F0"),
    "FxLike": ("emoji_like", "heart", "#E8575A", "#FF6F91"),
}


def emoji_fx(name):
    face, bits, c1, c2 = EMOJI[name]
    slow = name == "FxSleep"
    parts = node("Particles", (0, 0.35, 0), components=[{"ParticleSystem": {
        "duration": 1.5, "looping": True, "startLifetime": [0.8, 1.2], "startSpeed": [0.3, 0.6] if slow else [0.6, 1.2],
        "startSize": [0.12, 0.22], "startColor": c1, "startColor2": c2, "rateOverTime": 3 if slow else 6,
        "shape": "Hemisphere", "radius": 0.3, "gravityModifier": -0.02, "sizeOverLifetime": [[0, 0.6], [0.3, 1], [1, 0]],
        "texture": bits, "blend": "Alpha"}}])
    icon = node("Icon", (0, 0.35, 0), components=[{"BillboardRenderer": {
        "texture": face, "color": "#FFFFFF", "size": [0.7, 0.7], "alignment": "View"}}])
    return node(name, children=[icon, parts], components=[animator("anim/Emoji")])


def appear_fx():
    """The puff a figure, a section or a boost appears in: a burst of
    sparkles and a ring."""
    burst = {"duration": 0.6, "looping": False, "startLifetime": [0.4, 0.7], "startSpeed": [2, 3.5],
             "startSize": [0.2, 0.4], "startColor": "#FFFFFF", "startColor2": "#FFD54F", "drag": 2,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 24, "cycles": 1, "interval": 0.1}],
             "shape": "Sphere", "radius": 0.5, "sizeOverLifetime": [[0, 1], [1, 0]], "texture": "sparkle",
             "blend": "Additive"}
    ring = {"duration": 0.6, "looping": False, "startLifetime": 0.45, "startSpeed": 0, "startSize": [1.6, 1.8],
            "startColor": "#FFF3B0", "rateOverTime": 0, "bursts": [{"time": 0, "count": 1, "cycles": 1, "interval": 0.1}],
            "shape": "Point", "sizeOverLifetime": [[0, 0.3], [1, 1.2]], "colorOverLifetime": [[0, "#FFFFFFFF"], [1, "#FFFFFF00"]],
            "texture": "ring", "blend": "Additive"}
    return node("FxAppear", children=[node("Burst", (0, 0.8, 0), components=[{"ParticleSystem": burst}]),
                                      node("Ring", (0, 0.8, 0), components=[{"ParticleSystem": ring}])])


def person_badge(colour, pos):
    return node("Badge", pos, children=[
        part("Plate", cyl(0.34, 0.04), WALL, (0, 0, 0), (90, 0, 0)),
        part("HeadDot", sph(0.1, 0.1, 0.03), colour, (0, 0.05, 0.03)),
        part("Shoulders", sph(0.2, 0.1, 0.03), colour, (0, -0.07, 0.03)),
    ])


def hr_desk():
    """Where staff are hired: a desk with a chair, a clipboard and a
    standing badge with a person on it."""
    h = 0.76
    kids = [
        part("Top", box(1.5, 0.07, 0.75, 0.03), WOOD, (0, h - 0.035, 0)),
        part("Modesty", box(1.4, 0.5, 0.04, 0.02), MINT, (0, h - 0.32, 0.3)),
        part("DrawerBox", box(0.4, h - 0.07, 0.65, 0.04), WALL, (0.5, (h - 0.07) / 2, 0)),
        part("Leg", box(0.06, h - 0.07, 0.6, 0.02), WALL, (-0.68, (h - 0.07) / 2, 0)),
        part("Clipboard", box(0.26, 0.02, 0.34, 0.01), WOOD, (-0.25, h + 0.01, 0.05), (0, 12, 0)),
        part("Paper", box(0.22, 0.01, 0.28), WALL, (-0.25, h + 0.025, 0.06), (0, 12, 0)),
        part("Pen", cyl(0.025, 0.2), PINK, (-0.05, h + 0.015, 0.1), (90, 40, 0)),
        part("Mug", cyl(0.1, 0.12), SUN, (0.5, h + 0.06, -0.15)),
        part("BadgePost", cyl(0.03, 0.3), STEEL, (0.3, h + 0.15, 0.1)),
        person_badge(MINT, (0.3, h + 0.45, 0.1)),
        node("Chair", (0, 0, -0.65), children=[
            part("Seat", box(0.48, 0.08, 0.46, 0.03), PINK, (0, 0.48, 0)),
            part("Back", box(0.48, 0.5, 0.07, 0.04), PINK, (0, 0.78, -0.22)),
            part("Stem", cyl(0.06, 0.4), STEEL, (0, 0.24, 0)),
            part("Star", cyl(0.46, 0.04), STEEL, (0, 0.04, 0)),
        ]),
    ]
    return node("HRDesk", children=kids)


def arrow_up(colour, pos, scale=1.0):
    s = scale
    return node("Arrow", pos, children=[
        part("Head", cone(0.5 * s, 0.34 * s, 0.16 * s), colour, (0, 0.5 * s, 0)),
        part("Shaft", box(0.22 * s, 0.36 * s, 0.14 * s, 0.04 * s), colour, (0, 0.22 * s, 0)),
    ])


def upgrade_corner():
    """Where the player buys upgrades: a round podium with a big yellow
    arrow, a toolbox and a floor mat."""
    kids = [
        part("Mat", box(1.6, 0.03, 1.6, 0.08, 2), lighter(JEWEL, 0.55), (0, 0.015, 0), shadows=False),
        part("Podium", cyl(0.9, 0.3), WALL, (0, 0.15, -0.1)),
        part("PodiumTrim", cyl(0.92, 0.06), JEWEL, (0, 0.28, -0.1)),
        arrow_up(SUN, (0, 0.31, -0.1), 1.6),
        node("Toolbox", (0.55, 0, 0.45), (0, -20, 0), children=[
            part("Case", box(0.44, 0.22, 0.24, 0.04), RED, (0, 0.11, 0)),
            part("Handle", box(0.24, 0.04, 0.04, 0.015), INK, (0, 0.26, 0)),
        ]),
        part("Wrench", box(0.06, 0.02, 0.34, 0.01), STEEL, (-0.5, 0.045, 0.5), (0, 30, 0)),
    ]
    return node("UpgradeCorner", children=kids)


BOOM_GATE_POST = (-2.2, 1.1)  # (x, z): past the window, at the lane's kerb
BOOM_GATE_LENGTH = 2.8


def drive_thru():
    """The drive-through window: a kiosk wall ("Kiosk") with a serving
    window under a striped awning and a menu board, and the barrier across
    the lane in front (+Z), past the window (-X). "Barrier" is its post;
    "BoomGate" the arm's pivot at the post's top, as the window holds it
    closed: local rotation (-90, 0, 0), the arm across the lane; at (0, 0, 0)
    the arm stands up (open)."""
    w, h = 2.4, 2.5
    kids = [
        part("WallLow", box(w, 0.9, 0.3, 0.04), WALL, (0, 0.45, 0)),
        part("WallTop", box(w, 0.5, 0.3, 0.04), WALL, (0, h - 0.25, 0)),
        part("PierL", box(0.5, h, 0.3, 0.04), WALL, (-w / 2 + 0.25, h / 2, 0)),
        part("PierR", box(0.5, h, 0.3, 0.04), WALL, (w / 2 - 0.25, h / 2, 0)),
        part("Sill", box(w - 0.9, 0.06, 0.5, 0.02), WOOD, (0, 0.93, 0.1)),
        part("Glass", box(w - 1.0, 1.0, 0.04), GLASS, (0, 1.45, -0.06)),
        part("Bell", sph(0.1, 0.07, 0.1), SUN, (0.3, 0.99, 0.2)),
    ]
    for i in range(6):
        c = PINK if i % 2 == 0 else WALL
        x = -w / 2 + 0.2 + (i + 0.5) * (w - 0.4) / 6
        kids.append(part("Awning", box((w - 0.4) / 6 + 0.002, 0.06, 0.7, 0.02), c, (x, h + 0.02, 0.3), (-18, 0, 0)))
    kids.append(part("MenuPost", cyl(0.08, 1.2), STEEL, (-w / 2 - 0.5, 0.6, 0.6)))
    kids.append(part("Menu", box(0.7, 0.5, 0.06, 0.05), INK, (-w / 2 - 0.5, 1.4, 0.6)))
    for i, c in enumerate((PINK, SEA, SUN)):
        kids.append(part("MenuLine", box(0.5, 0.06, 0.01), c, (-w / 2 - 0.5, 1.52 - i * 0.12, 0.635)))
    kids = [node("Kiosk", (0, 0, -0.5), children=kids)]
    # The arm is made standing up along the pivot's +Y; the post turns the
    # pivot so that the closed pose lays it along the model's +Z.
    arm = [part("Stripe", box(0.1, 0.5, 0.08, 0.02), RED if i % 2 == 0 else WALL, (0, 0.3 + i * 0.5, 0))
           for i in range(int(BOOM_GATE_LENGTH / 0.5))]
    arm.append(part("Tip", sph(0.12), RED, (0, BOOM_GATE_LENGTH - 0.05, 0)))
    arm.append(part("Hub", cyl(0.22, 0.14), STEEL, (0, 0, 0), (0, 0, 90)))
    gate = node("BoomGate", (0, 0.95, 0), (-90, 0, 0), children=arm)
    px, pz = BOOM_GATE_POST
    kids.append(node("Barrier", (px, 0, pz), (0, 180, 0), children=[
        part("Post", box(0.24, 0.9, 0.24, 0.05), SUN, (0, 0.45, 0)),
        part("Cap", box(0.28, 0.08, 0.28, 0.03), INK, (0, 0.92, 0)),
        part("Lamp", sph(0.1), RED, (0, 1.02, 0)),
        gate,
    ]))
    return node("DriveThru", children=kids)


PACK_H = 0.8          # the packing bench's top
BELT_TOP = 0.06 + 0.04  # the belts' band over the bench's top
BELT2_END = -2.55     # where the second belt ends (-X), beside the window's pile
STRIPE_PITCH = 0.2


def belt(name, length, pos):
    """A conveyor belt along X: the band (this node's own renderer), rollers,
    edges and light stripes across the band that anim/Belt slides one pitch
    per pass while bool "Run" is set. A belt has no blend shape in a file, so
    the stripes show it running."""
    kids = [part("Edge", box(length + 0.04, 0.08, 0.04, 0.02), MINT, (0, 0.02, 0.27)),
            part("Edge", box(length + 0.04, 0.08, 0.04, 0.02), MINT, (0, 0.02, -0.27))]
    n = int(round(length / 0.3))
    kids += [part("Roller", cyl(0.08, 0.52), STEEL, (-length / 2 + (i + 0.5) * length / n, 0.0, 0), (90, 0, 0))
             for i in range(n)]
    count = int(length / STRIPE_PITCH)
    stripes = [part("Stripe", box(0.04, 0.005, 0.46), lighter(INK, 0.35),
                    (-length / 2 + (i + 0.5) * STRIPE_PITCH, 0.0425, 0), shadows=False) for i in range(count)]
    kids.append(node("Stripes", children=stripes))
    return node(name, pos, children=kids, components=[
        {"MeshRenderer": {"mesh": box(length, 0.04, 0.5, 0.02), "materials": [INK]}}, animator("anim/Belt")])


def packing_table():
    """The packing table: a bench with a belt running along it ("Belt1"), a
    box being folded at its +X end ("OpenBox"; the table's Animator folds
    its flaps in state "pack"), tape, flat cartons, and a second belt
    ("Belt2") on its own legs carrying the boxes on toward -X."""
    h = PACK_H
    kids = [
        part("Top", box(1.9, 0.08, 0.9, 0.03), WOOD, (0, h - 0.04, 0)),
        part("Frame", box(1.8, 0.1, 0.8, 0.02), STEEL, (0, h - 0.13, 0)),
    ]
    for x in (-0.82, 0.82):
        for z in (-0.34, 0.34):
            kids.append(part("Leg", box(0.07, h - 0.18, 0.07, 0.02), STEEL, (x, (h - 0.18) / 2, z)))
    b1_len = 1.4
    kids.append(belt("Belt1", b1_len, (-0.95 + b1_len / 2, h + 0.06, 0.12)))
    b2_len = -0.95 - BELT2_END
    b2_x = (-0.95 + BELT2_END) / 2
    kids.append(belt("Belt2", b2_len, (b2_x, h + 0.06, 0.12)))
    for x in (-1.05, BELT2_END + 0.1):
        for z in (-0.12, 0.36):
            kids.append(part("Leg", box(0.06, h, 0.06, 0.02), STEEL, (x, h / 2, z)))
    kids.append(node("OpenBox", (0.72, h, -0.05), children=[
        part("Carton", box(0.34, 0.24, 0.3, 0.02), "#D9A56B", (0, 0.12, 0)),
        node("FlapL", (0, 0.24, -0.15), (-130, 0, 0), children=[
            part("Flap", box(0.34, 0.01, 0.14), "#C99459", (0, 0, 0.07))]),
        node("FlapR", (0, 0.24, 0.15), (130, 0, 0), children=[
            part("Flap", box(0.34, 0.01, 0.14), "#C99459", (0, 0, -0.07))]),
    ]))
    kids.append(part("Tape", cyl(0.16, 0.06), SAND, (0.55, h + 0.08, 0.3), (90, 0, 0)))
    kids.append(part("Cartons", box(0.05, 0.6, 0.6, 0.02), "#D9A56B", (1.0, 0.32, 0), (0, 0, -8)))
    kids.append(part("Sign", box(0.5, 0.3, 0.04, 0.05), MINT, (-0.5, h + 0.5, -0.42)))
    kids.append(part("SignPost", cyl(0.03, 0.35), STEEL, (-0.5, h + 0.18, -0.42)))
    return node("PackingTable", children=kids, components=[animator("anim/PackingTable")])


def sale_event_zone():
    """The flash-sale corner: a round red platform with a display table and
    a big price tag with its hole, balloons on strings."""
    kids = [
        part("Platform", cyl(2.4, 0.08), RED, (0, 0.04, 0), shadows=False),
        part("Ring", cyl(2.5, 0.05), SUN, (0, 0.025, 0), shadows=False),
        part("Table", box(1.2, 0.08, 0.7, 0.03), WALL, (0, 0.7, 0.15)),
        part("TableBase", box(1.1, 0.62, 0.6, 0.05), SUN, (0, 0.39, 0.15)),
        part("TagPost", cyl(0.06, 1.3), STEEL, (0, 0.73, -0.7)),
        part("Tag", box(0.9, 0.55, 0.06, 0.12, 2), SUN, (0, 1.6, -0.7)),
        part("TagTip", cone(0.56, 0.3, 0.06), SUN, (-0.58, 1.6, -0.7), (0, 0, 90)),
        part("TagHole", cyl(0.1, 0.07), WALL, (-0.55, 1.6, -0.7), (90, 0, 0)),
        part("Percent", sph(0.16, 0.16, 0.02), RED, (0.05, 1.68, -0.665)),
        part("Bar", box(0.46, 0.06, 0.02), RED, (0.08, 1.5, -0.665)),
    ]
    for i, (x, z, c) in enumerate(((0.95, -0.5, PINK), (1.05, 0.0, SEA), (-0.95, -0.3, MINT))):
        kids.append(part("String", cyl(0.01, 1.6), WALL, (x, 0.8, z)))
        kids.append(part("Balloon", sph(0.34, 0.42, 0.34), c, (x, 1.78, z)))
    return node("SaleEventZone", children=kids)


def fan_sign_event_zone():
    """The fan-sign event: a red carpet to a signing table with a star
    banner, rope posts along the queue."""
    kids = [
        part("Carpet", box(1.2, 0.02, 2.6, 0.01), RED, (0, 0.01, 0.4), shadows=False),
        part("Stage", box(2.2, 0.12, 1.2, 0.04), JEWEL, (0, 0.06, -0.7)),
        part("Table", box(1.4, 0.07, 0.6, 0.03), WALL, (0, 0.8, -0.5)),
        part("Skirt", box(1.36, 0.62, 0.56, 0.04), JEWEL, (0, 0.43, -0.5)),
        part("Poster", box(0.3, 0.01, 0.4), SUN, (0.2, 0.84, -0.45)),
        part("Marker", cyl(0.03, 0.16), INK, (-0.2, 0.845, -0.4), (90, 60, 0)),
        part("BannerPost", cyl(0.06, 2.4), STEEL, (-0.9, 1.2, -1.15)),
        part("BannerPost", cyl(0.06, 2.4), STEEL, (0.9, 1.2, -1.15)),
        part("Banner", box(1.9, 0.6, 0.04, 0.05), WALL, (0, 2.0, -1.15)),
        part("Star", cone(0.5, 0.14, 0.5), SUN, (0, 2.0, -1.11), (90, 0, 0)),
    ]
    for s in (-1, 1):
        for i in range(3):
            z = -0.1 + i * 0.7
            kids.append(part("RopePost", cyl(0.08, 0.9), GOLD, (0.8 * s, 0.45, z)))
            kids.append(part("Knob", sph(0.12), GOLD, (0.8 * s, 0.93, z)))
        kids.append(part("Rope", cyl(0.04, 1.4), RED, (0.8 * s, 0.78, 0.6), (90, 0, 0)))
    return node("FanSignEventZone", children=kids)


def trash_can():
    """A round bin with a swing lid ("Lid", hinged at the back); its Animator
    opens the lid ("Trash_Top_1") and closes it again ("Trash_Top_3")."""
    h = 0.85
    lid_anim = {
        "clips": {
            "Open": {"length": 0.25, "tracks": [
                {"path": "", "property": "rotation.x", "mode": "smooth", "keys": [[0, 0], [0.2, -100], [0.25, -95]]}]},
            "Close": {"length": 0.3, "tracks": [
                {"path": "", "property": "rotation.x", "mode": "smooth", "keys": [[0, -95], [0.24, 6], [0.3, 0]]}]},
        },
        "states": [{"name": "Closed"}, {"name": "Trash_Top_1", "clip": "Open"}, {"name": "Trash_Top_3", "clip": "Close"}],
        "default": "Closed",
    }
    kids = [
        part("Bin", cyl(0.62, h - 0.06), MINT, (0, (h - 0.06) / 2, 0)),
        part("Foot", cyl(0.56, 0.06), darker(MINT, 0.2), (0, 0.03, 0)),
        part("Rim", cyl(0.66, 0.06), WALL, (0, h - 0.06, 0)),
        part("Recycle", cyl(0.22, 0.02), WALL, (0, 0.45, 0.31), (90, 0, 0)),
        part("Arrowhead", cone(0.12, 0.1, 0.02), MINT, (0, 0.47, 0.32)),
        part("Pedal", box(0.18, 0.04, 0.12, 0.02), STEEL, (0, 0.04, 0.36)),
        node("Lid", (0, h - 0.03, -0.31), children=[
            part("Cover", cyl(0.68, 0.06), WALL, (0, 0.03, 0.31)),
            part("Knob", box(0.16, 0.05, 0.06, 0.02), MINT, (0, 0.08, 0.52)),
        ], components=[{"Animator": {"controller": lid_anim}}]),
    ]
    return node("TrashCan", children=kids)


# ------------------------------------------------------------------ signs, markers


def sign_panel():
    """The floor sign sections are bought through: a rounded cream panel with
    a green ring, flat on the floor, 1.6 wide."""
    kids = [
        part("Panel", box(1.6, 0.05, 1.6, 0.22, 3), WALL, (0, 0.025, 0), shadows=False),
        part("Edge", box(1.64, 0.03, 1.64, 0.24, 3), darker(WALL, 0.18), (0, 0.015, 0), shadows=False),
        part("Ring", cyl(1.2, 0.012), MONEY, (0, 0.056, 0), shadows=False),
        part("Inner", cyl(1.0, 0.014), WALL, (0, 0.058, 0), shadows=False),
        part("Coin", cyl(0.34, 0.016), SUN, (0, 0.06, 0), shadows=False),
    ]
    return node("SignPanel", children=kids)


def empty_sign():
    """Shown over an empty clothes stand: a round badge with a hanger and a
    red slash, on a post."""
    kids = [
        part("Post", cyl(0.05, 0.5), STEEL, (0, 0.25, 0)),
        part("Foot", cyl(0.3, 0.04), STEEL, (0, 0.02, 0)),
        part("Badge", cyl(0.7, 0.06), WALL, (0, 0.85, 0), (90, 0, 0)),
        part("Rim", cyl(0.74, 0.04), RED, (0, 0.85, -0.01), (90, 0, 0)),
        part("HangerHook", cyl(0.02, 0.12), INK, (0, 1.0, 0.04)),
        part("Hanger", cone(0.4, 0.16, 0.02), INK, (0, 0.86, 0.04)),
        part("Slash", box(0.66, 0.07, 0.02), RED, (0, 0.85, 0.055), (0, 0, 45)),
    ]
    return node("EmptySign", children=kids)


def letter_bars(letter, x0, z, colour):
    """A letter of "MAX" out of bars, 0.3 tall, centred at (x0, 0, z)."""
    w, h, t = 0.2, 0.3, 0.055

    def bar(x, y, length, angle):
        # A bar along Y turned by `angle` about Z, centred at (x, y).
        return part(letter, box(t, length, 0.03), colour, (x0 + x, y, z), (0, 0, angle))

    if letter == "M":
        diag = math.hypot(w / 2, h / 2)
        a = math.degrees(math.atan2(w, h))
        return [bar(-w / 2, 0, h, 0), bar(w / 2, 0, h, 0), bar(-w / 4, h / 4, diag, a), bar(w / 4, h / 4, diag, -a)]
    if letter == "A":
        leg = math.hypot(w / 2, h)
        a = math.degrees(math.atan2(w / 2, h))
        return [bar(-w / 4, 0, leg, -a), bar(w / 4, 0, leg, a), part(letter, box(w / 2, t * 0.8, 0.03), colour,
                                                                     (x0, -h * 0.12, z))]
    a = math.degrees(math.atan2(w, h))
    return [bar(0, 0, math.hypot(w, h), a), bar(0, 0, math.hypot(w, h), -a)]


def max_marker():
    """The MAX badge over a full pile: a pink pill with white letters on both
    faces (they read the same from behind)."""
    y = 0.26
    kids = [part("Pill", box(1.0, 0.46, 0.1, 0.2, 3), PINK, (0, y, 0)),
            part("Outline", box(1.06, 0.52, 0.08, 0.23, 3), WALL, (0, y, 0))]
    # Seen from the front (+Z) the model's -X is on the right: the front's
    # letters run toward -X, the back's toward +X.
    letters = node("Letters", (0, y, 0), children=[
        p for i, l in enumerate("MAX") for p in letter_bars(l, (1 - i) * 0.3, 0.055, WALL)
    ] + [p for i, l in enumerate("MAX") for p in letter_bars(l, (i - 1) * 0.3, -0.055, WALL)])
    return node("MaxMarker", children=kids + [letters])


def marker():
    """What marks a section that is not built yet: a yellow arrow pointing
    down at a ring on the floor."""
    kids = [
        part("Ring", cyl(1.2, 0.02), SUN, (0, 0.01, 0), shadows=False),
        part("RingInner", cyl(0.95, 0.025), lighter(SUN, 0.6), (0, 0.012, 0), shadows=False),
        node("Arrow", (0, 2.2, 0), (180, 0, 0), children=[
            part("Head", cone(0.6, 0.4, 0.6), SUN, (0, 0.2, 0)),
            part("Shaft", cyl(0.26, 0.5), SUN, (0, -0.25, 0)),
            part("Shine", sph(0.1, 0.3, 0.05), lighter(SUN, 0.6), (0.06, -0.2, 0.12)),
        ]),
    ]
    return node("Marker", children=kids)


# ------------------------------------------------------------------ world


def wall():
    """A 2 m run of the store's low wall, 2.5 tall: cream with a wood
    skirting and a mint top; several make a wall."""
    L, H, T = 2.0, 2.5, 0.25
    kids = [
        part("Face", box(L, H, T), WALL, (0, H / 2, 0)),
        part("Skirting", box(L, 0.18, T + 0.04), WOOD, (0, 0.09, 0)),
        part("Cap", box(L, 0.1, T + 0.08, 0.03), MINT, (0, H + 0.05, 0)),
    ]
    return node("Wall", children=kids)


def floor_tile():
    """One 1.5 m floor tile, its top just above the floor. The renderer sits
    on the root so that a layout can recolour every other tile
    ("#E3D6BE")."""
    return node("FloorTile", components=[{"MeshRenderer": {
        "mesh": box(1.48, 0.06, 1.48, 0.02), "materials": [TILE_A], "castShadows": False}}])


def palm():
    """A palm of about 4.2 m: a leaning trunk of rings, a crown of fronds and
    coconuts."""
    kids = []
    x, y = 0.0, 0.0
    lean = 0.0
    for i in range(7):
        d = 0.34 - i * 0.025
        kids.append(part("Trunk", cyl(d, 0.5), "#B07A4A" if i % 2 == 0 else "#C08A58", (x, y + 0.25, 0),
                         (0, 0, -lean)))
        y += 0.5 * math.cos(math.radians(lean))
        x += 0.5 * math.sin(math.radians(lean))
        lean += 2.5
    top = (x, y, 0)
    fronds = []
    for i in range(7):
        a = i * 360.0 / 7
        fronds.append(node("Frond", top, (0, a, 0), children=[
            part("Leaf", sph(0.34, 0.08, 1.6), MONEY if i % 2 == 0 else "#5DBB63", (0, -0.05, 0.72), (22, 0, 0)),
        ]))
    nuts = [part("Coconut", sph(0.18), "#8B5A3C", (top[0] + 0.12 * math.cos(a), top[1] - 0.12, 0.12 * math.sin(a)))
            for a in (0.4, 2.5, 4.6)]
    kids += fronds + nuts
    # The trunk leans toward +X; the origin stays at its foot.
    return node("Palm", children=kids)


def umbrella():
    """A beach umbrella, pink with white stripes, 2.4 tall."""
    kids = [
        part("Pole", cyl(0.06, 2.3), WALL, (0, 1.15, 0)),
        part("Canopy", cone(2.2, 0.5), PINK, (0, 2.15, 0)),
        # Narrow cones just over the canopy show as white stripes.
        part("Stripes", cone(0.9, 0.523, 2.3), WALL, (0, 2.1615, 0)),
        part("Stripes", cone(0.9, 0.523, 2.3), WALL, (0, 2.1615, 0), (0, 90, 0)),
        part("Underside", cyl(2.16, 0.02), lighter(PINK, 0.5), (0, 1.91, 0)),
        part("Top", sph(0.12), WALL, (0, 2.44, 0)),
        part("Base", cyl(0.4, 0.08), darker(SAND, 0.15), (0, 0.04, 0)),
    ]
    return node("Umbrella", children=kids)


def sunbed():
    """A lounger with a striped towel, 1.9 long (Z), backrest at -Z."""
    kids = [
        part("Frame", box(0.7, 0.08, 1.3, 0.03), WALL, (0, 0.34, 0.3)),
        part("Back", box(0.7, 0.08, 0.7, 0.03), WALL, (0, 0.52, -0.56), (-35, 0, 0)),
        part("Towel", box(0.56, 0.03, 1.1, 0.01), SEA, (0, 0.395, 0.3)),
        part("TowelStripe", box(0.56, 0.032, 0.14), WALL, (0, 0.396, 0.5)),
        part("Pillow", box(0.5, 0.12, 0.26, 0.06, 2), SUN, (0, 0.66, -0.62), (-35, 0, 0)),
    ]
    for x in (-0.3, 0.3):
        for z in (-0.3, 0.85):
            kids.append(part("Leg", cyl(0.06, 0.32), WOOD, (x, 0.16, z)))
    return node("Sunbed", children=kids)


# ------------------------------------------------------------------ the later stores' own things
#
# What makes each later store its own place: a cat on the promenade, pines,
# rocks and ducks by the lake, lily pads and bushes in the frogs' garden, a
# harbour's boat, lamps and planters in the smart streets.


def cat_statue():
    """A sitting cat of about 0.9 m, ginger with a pink collar, tail curled
    round its feet; it looks toward +Z."""
    fur, inner = ORANGE, "#FFC2CF"
    kids = [
        part("Body", sph(0.5, 0.56, 0.46), fur, (0, 0.3, -0.04)),
        part("Chest", sph(0.3, 0.34, 0.12), CREAM, (0, 0.36, 0.17)),
        part("Head", sph(0.42, 0.38, 0.38), fur, (0, 0.72, 0.04)),
        part("Muzzle", sph(0.18, 0.12, 0.1), CREAM, (0, 0.66, 0.22)),
        part("Nose", sph(0.05, 0.04, 0.03), PINK, (0, 0.7, 0.27)),
        part("Collar", cyl(0.3, 0.05, 0.28), PINK, (0, 0.53, 0.02)),
        part("Bell", sph(0.07), SUN, (0, 0.49, 0.16)),
        part("Tail", cap(0.1, 0.62), fur, (0.22, 0.08, 0.12), (90, 0, 60)),
    ]
    for s in (-1, 1):
        kids.append(part("Ear", cone(0.14, 0.16, 0.08), fur, (0.12 * s, 0.92, 0.02), (0, 0, -18 * s)))
        kids.append(part("EarInner", cone(0.08, 0.1, 0.04), inner, (0.12 * s, 0.91, 0.05), (0, 0, -18 * s)))
        kids.append(part("Eye", sph(0.06, 0.08, 0.04), INK, (0.08 * s, 0.76, 0.2)))
        kids.append(part("Paw", sph(0.13, 0.09, 0.16), CREAM, (0.11 * s, 0.045, 0.18)))
    return node("CatStatue", children=kids)


def pine():
    """A pine of about 3.6 m: a short trunk under three stacked cones."""
    kids = [part("Trunk", cyl(0.26, 0.9), "#8B5A3C", (0, 0.45, 0))]
    for i, (d, h, y) in enumerate(((2.0, 1.5, 0.7), (1.6, 1.3, 1.5), (1.1, 1.2, 2.3))):
        kids.append(part("Needles", cone(d, h), "#3F8F5A" if i % 2 == 0 else "#4FA266", (0, y + h / 2, 0)))
    kids.append(part("Tip", cone(0.5, 0.5), "#5DB574", (0, 3.3, 0)))
    return node("Pine", children=kids)


def rock():
    """A rounded grey boulder, about 1.2 wide."""
    kids = [
        part("Stone", sph(1.2, 0.7, 0.9), GREY, (0, 0.35, 0)),
        part("Stone", sph(0.7, 0.5, 0.6), lighter(GREY, 0.15), (0.45, 0.25, 0.2)),
        part("Moss", sph(0.5, 0.12, 0.4), "#7BB06A", (-0.15, 0.67, -0.05)),
    ]
    return node("Rock", children=kids)


def duck():
    """A duck of about 0.5 m floating or waddling, facing +Z."""
    kids = [
        part("Body", sph(0.36, 0.26, 0.5), WALL, (0, 0.15, 0)),
        part("Tail", cone(0.16, 0.16, 0.1), WALL, (0, 0.24, -0.24), (-60, 0, 0)),
        part("Head", sph(0.22), WALL, (0, 0.4, 0.16)),
        part("Bill", box(0.12, 0.04, 0.12, 0.02), SUN, (0, 0.38, 0.3)),
        part("Cheeks", sph(0.2, 0.06, 0.1), "#FFC2CF", (0, 0.37, 0.22)),
    ]
    for s in (-1, 1):
        kids.append(part("Eye", sph(0.04), INK, (0.07 * s, 0.44, 0.25)))
        kids.append(part("Wing", sph(0.08, 0.16, 0.3), lighter(GREY, 0.6), (0.17 * s, 0.17, -0.02)))
    return node("Duck", children=kids)


def lily_pad():
    """A lily pad of 1.2 m with a pink flower; it lies on the water."""
    kids = [
        part("Pad", cyl(1.2, 0.04), "#5DBB63", (0, 0.02, 0)),
        part("Notch", cyl(0.3, 0.045), "#4CA654", (0.38, 0.02, 0.1)),
        part("Flower", cone(0.3, 0.2), PINK, (-0.2, 0.14, -0.15)),
        part("Heart", sph(0.1), SUN, (-0.2, 0.22, -0.15)),
    ]
    return node("LilyPad", children=kids)


def bush():
    """A round bush of about 1.2 m, three balls of leaves."""
    kids = [
        part("Leaves", sph(1.0, 0.85, 0.9), "#5DBB63", (0, 0.42, 0)),
        part("Leaves", sph(0.7, 0.6, 0.65), "#4CAF50", (0.4, 0.3, 0.2)),
        part("Leaves", sph(0.65, 0.55, 0.6), "#6CC66F", (-0.38, 0.28, -0.18)),
        part("Berry", sph(0.1), PINK, (0.1, 0.8, 0.3)),
        part("Berry", sph(0.1), PINK, (-0.3, 0.55, 0.38)),
    ]
    return node("Bush", children=kids)


def boat():
    """A small sailing boat, 3.2 long along Z, white hull with a blue stripe
    and a striped sail; it floats in the harbour."""
    kids = [
        part("Hull", box(1.3, 0.55, 3.2, 0.25, 2), WALL, (0, 0.28, 0)),
        part("Stripe", box(1.34, 0.1, 3.0, 0.04), BLUE, (0, 0.36, 0)),
        part("Bow", cone(1.2, 0.8, 0.5), WALL, (0, 0.3, 1.75), (90, 0, 0)),
        part("Deck", box(1.1, 0.05, 2.8, 0.02), WOOD, (0, 0.57, -0.05)),
        part("Mast", cyl(0.08, 3.0), WOOD, (0, 2.05, 0.2)),
        part("Sail", box(0.04, 2.2, 1.4), WALL, (0, 2.0, -0.55)),
        part("SailStripe", box(0.05, 0.3, 1.4), RED, (0, 1.6, -0.55)),
        part("Flag", box(0.02, 0.2, 0.35), RED, (0, 3.45, 0.02)),
    ]
    return node("Boat", children=kids)


def street_lamp(glow=CREAM, post=INK):
    """A street lamp of 3.2 m with a round lantern."""
    kids = [
        part("Foot", cyl(0.36, 0.14), post, (0, 0.07, 0)),
        part("Post", cyl(0.12, 3.0), post, (0, 1.6, 0)),
        part("Arm", box(0.5, 0.06, 0.06, 0.02), post, (0.2, 3.05, 0)),
        part("Lantern", sph(0.36), glow, (0.42, 2.86, 0)),
        part("Hood", cone(0.44, 0.16), post, (0.42, 3.1, 0)),
    ]
    return node("StreetLamp", children=kids)


def planter():
    """A square planter with a clipped round tree, 1.9 m tall."""
    kids = [
        part("Tub", box(0.8, 0.6, 0.8, 0.06), WALL, (0, 0.3, 0)),
        part("Rim", box(0.88, 0.08, 0.88, 0.03), GOLD, (0, 0.62, 0)),
        part("Soil", box(0.7, 0.04, 0.7), "#8B5A3C", (0, 0.64, 0)),
        part("Stem", cyl(0.08, 0.6), "#8B5A3C", (0, 0.95, 0)),
        part("Crown", sph(0.8), "#4CAF50", (0, 1.5, 0)),
    ]
    return node("Planter", children=kids)


def road_segment():
    """4 m of road along X, 6 m wide, with kerbs and a dashed middle line."""
    L, W = 4.0, 6.0
    kids = [
        part("Asphalt", box(L, 0.04, W), "#6E6A80", (0, 0.0, 0), shadows=False),
        part("KerbN", box(L, 0.12, 0.3, 0.03), WALL, (0, 0.04, W / 2 - 0.15), shadows=False),
        part("KerbS", box(L, 0.12, 0.3, 0.03), WALL, (0, 0.04, -W / 2 + 0.15), shadows=False),
        part("Dash", box(1.2, 0.01, 0.16), SUN, (-1.0, 0.025, 0), shadows=False),
        part("Dash", box(1.2, 0.01, 0.16), SUN, (1.0, 0.025, 0), shadows=False),
    ]
    return node("RoadSegment", children=kids)


def car():
    """A small rounded car, 3.4 long, facing +Z."""
    body = SUN
    kids = [
        part("Body", box(1.6, 0.6, 3.4, 0.22, 2), body, (0, 0.55, 0)),
        part("Cabin", box(1.4, 0.6, 1.8, 0.24, 2), body, (0, 1.1, -0.2)),
        part("Windshield", box(1.3, 0.48, 0.06, 0.04), GLASS, (0, 1.1, 0.7), (-25, 0, 0)),
        part("RearWindow", box(1.3, 0.44, 0.06, 0.04), GLASS, (0, 1.1, -1.1), (25, 0, 0)),
        part("SideWindows", box(1.42, 0.4, 1.4), GLASS, (0, 1.15, -0.2)),
        part("Bumper", box(1.64, 0.16, 0.14, 0.06), WALL, (0, 0.34, 1.66)),
        part("Bumper", box(1.64, 0.16, 0.14, 0.06), WALL, (0, 0.34, -1.66)),
        part("Roof", box(1.0, 0.06, 0.6, 0.03), PINK, (0, 1.42, -0.2)),
    ]
    for s in (-1, 1):
        kids.append(part("Headlight", cyl(0.22, 0.04), CREAM, (0.55 * s, 0.62, 1.7), (90, 0, 0)))
        kids.append(part("Taillight", box(0.26, 0.12, 0.04, 0.02), RED, (0.58 * s, 0.62, -1.7)))
        for z in (-1.05, 1.05):
            kids.append(part("Wheel", cyl(0.6, 0.26), SHADE, (0.74 * s, 0.3, z), (0, 0, 90)))
            kids.append(part("Hubcap", cyl(0.28, 0.27), STEEL, (0.74 * s, 0.3, z), (0, 0, 90)))
    return node("Car", children=kids)


def cart():
    """The push cart boost: a mint trolley, handle at -Z toward the pusher,
    the basket the carried pile rides in."""
    kids = [
        part("Floor", box(0.62, 0.06, 0.78, 0.03), darker(MINT, 0.2), (0, 0.47, 0.05)),
        part("SideL", box(0.05, 0.34, 0.78, 0.02), MINT, (-0.285, 0.64, 0.05)),
        part("SideR", box(0.05, 0.34, 0.78, 0.02), MINT, (0.285, 0.64, 0.05)),
        part("Front", box(0.62, 0.34, 0.05, 0.02), MINT, (0, 0.64, 0.415)),
        part("Back", box(0.62, 0.34, 0.05, 0.02), MINT, (0, 0.64, -0.315)),
        part("RimL", box(0.07, 0.04, 0.8, 0.02), WALL, (-0.285, 0.82, 0.05)),
        part("RimR", box(0.07, 0.04, 0.8, 0.02), WALL, (0.285, 0.82, 0.05)),
        part("Chassis", box(0.5, 0.05, 0.8, 0.02), STEEL, (0, 0.2, 0.05)),
        part("Strut", box(0.05, 0.46, 0.05), STEEL, (-0.24, 0.4, -0.36)),
        part("Strut", box(0.05, 0.46, 0.05), STEEL, (0.24, 0.4, -0.36)),
        part("HandleBarL", box(0.04, 0.4, 0.04), STEEL, (-0.28, 0.98, -0.44), (-20, 0, 0)),
        part("HandleBarR", box(0.04, 0.4, 0.04), STEEL, (0.28, 0.98, -0.44), (-20, 0, 0)),
        part("Handle", cap(0.07, 0.66), PINK, (0, 1.16, -0.51), (0, 0, 90)),
    ]
    for x in (-0.22, 0.22):
        for z in (-0.3, 0.38):
            kids.append(part("Wheel", cyl(0.14, 0.06), SHADE, (x, 0.08, z), (0, 0, 90)))
            kids.append(part("Fork", box(0.03, 0.12, 0.03), STEEL, (x, 0.16, z)))
    return node("Cart", children=kids)


SKATE_DROP = 0.077  # the wheels reach this far below the sole (0.1 on a body of scale 1.3)


def roller_skate():
    """One roller skate, put on a body's foot point: its origin is the sole,
    the boot wraps the shoe and four wheels stand below it."""
    kids = [
        part("Boot", box(0.2, 0.18, 0.3, 0.07, 2), PINK, (0, 0.07, 0.03)),
        part("Cuff", box(0.21, 0.05, 0.2, 0.03), WALL, (0, 0.16, -0.02)),
        part("Lace", box(0.08, 0.02, 0.12), WALL, (0, 0.165, 0.1)),
        part("Plate", box(0.16, 0.025, 0.3, 0.01), STEEL, (0, -0.012, 0.03)),
        part("Brake", box(0.08, 0.05, 0.06, 0.02), RED, (0, -0.03, 0.2)),
    ]
    for x in (-0.06, 0.06):
        for z in (-0.07, 0.13):
            kids.append(part("Wheel", cyl(0.055, 0.035), SUN, (x, -SKATE_DROP + 0.0275, z), (0, 0, 90)))
    return node("RollerSkate", children=kids)


# ------------------------------------------------------------------ staff, cars and the robot
#
# The staff wear the store's own uniform on the players' rig, so anim/Player
# moves them through everything they do (running, carrying, dozing, selling,
# packing). The drive-through cars carry seated shoppers: each seat holds the
# bare passenger (child 0, a customer body driven by anim/CustomerSit) and an
# empty holder (child 1) the car makes the new outfit in at scale 1.2. The
# seat itself is at 1 / 1.2, so passengers and outfits show at the size they
# are made.

STAFF_LOOK = dict(skin="#F5C9A5", hair="#5A3A2A", shirt=MINT, shorts=INK, shoes=WALL,
                  head=cap_hat(PINK, PINK),
                  torso=[part("Collar", cyl(0.4, 0.06, 0.32), WALL, (0, 0.56, 0)),
                         part("Apron", box(0.36, 0.38, 0.04, 0.02), PINK, (0, 0.22, 0.175)),
                         part("Logo", sph(0.12, 0.1, 0.02), WALL, (0, 0.28, 0.2)),
                         part("Badge", box(0.1, 0.06, 0.02, 0.01), SUN, (-0.12, 0.44, 0.18))])

SEAT_OUTFIT_SCALE = 1.2  # the car makes an outfit at this scale under its seat
SEAT_SCALE = 1 / SEAT_OUTFIT_SCALE
SEATED_HIP = 0.06  # the hips rest this far above the cushion


def staff_body():
    """A member of staff: the mint store polo with a pink apron, a cap and a
    name badge, on the players' rig."""
    return figure("Staff", STAFF_LOOK)


# The later stores' staff wear the store's uniform (the same look as the
# players' uniform skin of that store) with the staff's apron and name
# badge, so that they read as the store's people but never as the player.
STORE_STAFF = [("StaffCat", 7, PINK), ("StaffCanadaDucks", 9, WALL), ("StaffZaba", 13, CREAM),
               ("StaffSammyTigers", 11, CREAM), ("StaffSidney", 15, BLUE), ("StaffCussi", 17, GOLD),
               ("StaffTopEpic", 19, SUN)]


def store_staff_bodies():
    looks = skin_looks()
    out = {}
    for name, index, apron_colour in STORE_STAFF:
        look = dict(looks[index])
        look["torso"] = [p for p in look.get("torso", []) if p["name"] not in ("Apron", "Paw")] + [
            part("Apron", box(0.36, 0.34, 0.04, 0.02), apron_colour, (0, 0.2, 0.178)),
            part("Badge", box(0.1, 0.06, 0.02, 0.01), SUN if apron_colour != SUN else PINK, (-0.12, 0.44, 0.18)),
        ]
        out[name] = figure(name, look)
    return out


def passenger(gender):
    """A bare seated shopper: a customer body showing its first hair style,
    sitting by anim/CustomerSit."""
    return {"prefab": "prefabs/models/Customer" + gender, "name": "Passenger",
            "transform": {"scale": num(SEAT_OUTFIT_SCALE)},
            "components": [animator("anim/CustomerSit")],
            "overrides": [{"path": "Hair2", "active": False}, {"path": "Hair3", "active": False}]}


def seat(name, x, cushion_top, z, gender):
    """A passenger seat: its origin where the figure's feet would be, so that
    the hips rest on the cushion."""
    y = cushion_top + SEATED_HIP - HIP_Y
    return node(name, (x, y, z), scale=num(SEAT_SCALE), children=[passenger(gender), node("Outfit")])


def wheels(x, zs, d, w, y=None):
    y = d / 2 if y is None else y
    kids = []
    for s in (-1, 1):
        for z in zs:
            kids.append(part("Wheel", cyl(d, w), SHADE, (x * s, y, z), (0, 0, 90)))
            kids.append(part("Hubcap", cyl(d * 0.45, w + 0.01), WALL, (x * s, y, z), (0, 0, 90)))
    return kids


def lights(x, y, front_z, back_z):
    kids = []
    for s in (-1, 1):
        kids.append(part("Headlight", cyl(0.24, 0.05), CREAM, (x * s, y, front_z), (90, 0, 0)))
        kids.append(part("Taillight", box(0.24, 0.12, 0.04, 0.02), RED, (x * s, y, back_z)))
    return kids


BEACH_CAR_CUSHION = 0.62
BEACH_CAR_BOOT = 0.9  # the flat boot at the back, where the boxes ride


def beach_car(name, body, trim):
    """A small open-top beach car, 3.4 long, facing +Z: a tub with a rounded
    hood and boot, a roll bar, two seats side by side (the man's at -X, the
    woman's at +X) and the boot's flat top (z = -1.2, y = 0.9) for the
    boxes."""
    c = BEACH_CAR_CUSHION
    kids = [
        part("Floor", box(1.5, 0.12, 3.1, 0.04), darker(body, 0.25), (0, 0.4, 0)),
        part("Hood", box(1.68, 0.44, 0.95, 0.14, 2), body, (0, 0.66, 1.2)),
        part("Boot", box(1.68, 0.46, 0.9, 0.12, 2), body, (0, BEACH_CAR_BOOT - 0.23, -1.2)),
        part("Dash", box(1.5, 0.26, 0.14, 0.05), darker(body, 0.15), (0, 0.98, 0.72)),
        part("Windshield", box(1.4, 0.42, 0.04), GLASS, (0, 1.32, 0.78), (-12, 0, 0)),
        part("WindshieldTop", box(1.5, 0.06, 0.06, 0.02), WALL, (0, 1.55, 0.83)),
        part("SteeringColumn", cyl(0.05, 0.35), STEEL, (-0.38, 0.92, 0.58), (60, 0, 0)),
        part("SteeringWheel", cyl(0.34, 0.05), INK, (-0.38, 1.04, 0.47), (60, 0, 0)),
        part("RollBar", cyl(0.07, 1.47), WALL, (0, 1.57, -0.85), (0, 0, 90)),
    ]
    for s in (-1, 1):
        kids.append(part("Side", box(0.16, 0.46, 2.9, 0.07, 2), body, (0.76 * s, 0.66, -0.05)))
        kids.append(part("Stripe", box(0.02, 0.08, 2.6), trim, (0.845 * s, 0.72, -0.05)))
        kids.append(part("Cushion", box(0.62, 0.16, 0.6, 0.06), trim, (0.38 * s, c - 0.08, -0.35)))
        kids.append(part("Backrest", box(0.62, 0.62, 0.14, 0.06), trim, (0.38 * s, c + 0.26, -0.72), (-10, 0, 0)))
        kids.append(part("RollPost", cyl(0.07, 0.75), WALL, (0.7 * s, 1.2, -0.85)))
        kids.append(part("Bumper", box(1.76, 0.18, 0.16, 0.07), WALL, (0, 0.45, 1.72 * s)))
    kids += wheels(0.8, (-1.15, 1.15), 0.66, 0.3)
    kids += lights(0.55, 0.72, 1.68, -1.66)
    seats = node("Seats", children=[seat("Male1", -0.38, c, -0.35, "Male"), seat("Female1", 0.38, c, -0.35, "Female")])
    return node(name, children=kids + [seats])


BUS_CUSHION = 0.68
BUS_ROWS = (0.8, -0.45, -1.7)
BUS_RACK = 0.9  # the luggage rack at the back, where the boxes ride


def beach_bus():
    """A little open beach bus, 5 long, facing +Z: a cab with the hood and
    grille, three benches of two under a striped canopy on four posts, and a
    luggage rack at the back (z = -2.25, y = 0.9) for the boxes. Seats:
    Male1..3 and Female1..3, a man and a woman on every bench, swapping
    sides from row to row."""
    c = BUS_CUSHION
    body = SEA
    kids = [
        part("Floor", box(1.9, 0.14, 4.8, 0.05), darker(body, 0.25), (0, 0.45, 0)),
        part("Hood", box(1.96, 0.6, 0.9, 0.16, 2), body, (0, 0.8, 2.05)),
        part("Grille", box(1.2, 0.3, 0.04, 0.02), STEEL, (0, 0.78, 2.51)),
        part("Dash", box(1.8, 0.3, 0.14, 0.05), darker(body, 0.15), (0, 1.12, 1.6)),
        part("Windshield", box(1.8, 0.6, 0.04), GLASS, (0, 1.58, 1.62), (-8, 0, 0)),
        part("SteeringColumn", cyl(0.05, 0.4), STEEL, (-0.42, 1.0, 1.42), (60, 0, 0)),
        part("SteeringWheel", cyl(0.36, 0.05), INK, (-0.42, 1.14, 1.3), (60, 0, 0)),
        part("Rack", box(1.6, 0.1, 0.42, 0.03), WOOD, (0, BUS_RACK - 0.05, -2.25)),
        part("RackRail", box(1.6, 0.2, 0.04, 0.02), STEEL, (0, BUS_RACK + 0.1, -2.46)),
    ]
    for s in (-1, 1):
        kids.append(part("Side", box(0.14, 0.42, 3.9, 0.06, 2), body, (0.93 * s, 0.73, -0.45)))
        kids.append(part("Stripe", box(0.02, 0.08, 3.7), SUN, (1.005 * s, 0.8, -0.45)))
        kids.append(part("Bumper", box(2.04, 0.2, 0.16, 0.07), WALL, (0, 0.5, 2.56 if s > 0 else -2.46)))
        for z in (1.5, -2.1):
            kids.append(part("Post", cyl(0.07, 1.9), WALL, (0.9 * s, 1.45, z)))
        kids.append(part("Fringe", box(0.04, 0.14, 3.7), SUN, (1.06 * s, 2.33, -0.3)))
    for i, z in enumerate(BUS_ROWS):
        kids.append(part("Bench", box(1.7, 0.16, 0.55, 0.06), PINK, (0, c - 0.08, z)))
        kids.append(part("BenchBack", box(1.7, 0.6, 0.12, 0.05), PINK, (0, c + 0.28, z - 0.36), (-8, 0, 0)))
    # The canopy: pink and white stripes across the roof.
    for i in range(5):
        kids.append(part("Canopy", box(2.1, 0.1, 0.76, 0.03), PINK if i % 2 == 0 else WALL,
                         (0, 2.45, 1.22 - i * 0.76)))
    kids += wheels(0.92, (1.75, -1.6), 0.7, 0.32)
    kids += lights(0.65, 0.86, 2.5, -2.5)
    seats = []
    for i, z in enumerate(BUS_ROWS):
        male_x = -0.42 if i % 2 == 0 else 0.42
        seats.append(seat("Male%d" % (i + 1), male_x, c, z, "Male"))
        seats.append(seat("Female%d" % (i + 1), -male_x, c, z, "Female"))
    return node("CarBus", children=kids + [node("Seats", children=seats)])


ROBOT_HEAD_Y = 0.78
ROBOT_ICON_Y = 1.35  # the battery sign over the head


def cleaning_robot():
    """The cleaning robot that stands about the store: a round mint body on a
    wheeled base with side brushes, a dark face screen and a little antenna.
    Its face shows a smile ("EyeSmile") or closed eyes ("EyeSleep"); over
    its head either a green spark ("Ready") or a flat battery
    ("NoEnergy"), each moved by its own Animator. The file shows it asleep:
    closed eyes and the flat battery."""
    h = ROBOT_HEAD_Y
    body = node("Body", children=[
        part("Base", cyl(0.72, 0.18), WALL, (0, 0.12, 0)),
        part("Bumper", cyl(0.76, 0.06), PINK, (0, 0.1, 0)),
        part("Torso", cap(0.6, 0.62), MINT, (0, 0.46, 0)),
        part("Head", sph(0.56, 0.48, 0.54), MINT, (0, h, 0)),
        part("Screen", box(0.4, 0.24, 0.06, 0.05, 2), INK, (0, h, 0.25)),
        part("Dust", cyl(0.26, 0.16), GLASS, (0, 0.5, -0.28), (90, 0, 0)),
        part("Antenna", cyl(0.03, 0.2), STEEL, (0, h + 0.3, 0)),
        part("Tip", sph(0.08), PINK, (0, h + 0.42, 0)),
    ])
    for s in (-1, 1):
        body["children"].append(part("Brush", cyl(0.24, 0.02), SUN, (0.3 * s, 0.02, 0.28)))
        body["children"].append(part("Wheel", cyl(0.14, 0.06), SHADE, (0.36 * s, 0.07, 0), (0, 0, 90)))
    smile = node("EyeSmile", (0, h, 0.285), active=False, children=[
        part("Eye", box(0.07, 0.025, 0.01), MINT, (0.08 * s + 0.02 * t, 0.03 + 0.015 * (1 - abs(t)), 0),
             (0, 0, -35 * t * s)) for s in (-1, 1) for t in (-1, 1)] + [
        part("Mouth", box(0.1, 0.02, 0.01), MINT, (0, -0.06, 0))])
    sleep = node("EyeSleep", (0, h, 0.285), children=[
        part("Eye", box(0.09, 0.02, 0.01), lighter(INK, 0.5), (0.08 * s, 0.01, 0)) for s in (-1, 1)])
    ready = node("Ready", (0, ROBOT_ICON_Y, 0), active=False, children=[
        part("Spark", sph(0.2), MONEY, (0, 0, 0)),
        part("Ring", cyl(0.36, 0.03), lighter(MONEY, 0.4), (0, 0, 0)),
    ], components=[animator("anim/RobotReady")])
    battery = node("NoEnergy", (0, ROBOT_ICON_Y, 0), children=[
        part("Case", box(0.36, 0.2, 0.06, 0.04), WALL, (0, 0, 0)),
        part("Terminal", box(0.05, 0.08, 0.05), WALL, (0.205, 0, 0)),
        node("Level", (-0.12, 0, 0.035), children=[part("Bar", box(0.07, 0.13, 0.01), RED, (0.035, 0, 0))]),
    ], components=[animator("anim/RobotNoEnergy")])
    return node("CleaningRobot", children=[body, smile, sleep, ready, battery])


# ------------------------------------------------------------------ controllers


def cycle_keys(length, fn, samples=12):
    return [[num(length * i / samples), fn(i / samples)] for i in range(samples + 1)]


def walk_tracks(length, leg_swing, arm_swing, bob, lean, arms_fixed=None):
    """A run cycle: legs swing about the hips, the foot points follow the
    legs' tips (so shoes and skates stay on them), arms swing against the
    legs (or hold a fixed pose), and the body bobs twice a cycle."""
    tracks = []
    tau = 2 * math.pi
    for side, phase in (("L", 0.0), ("R", 0.5)):
        def theta(u, phase=phase):
            return leg_swing * math.sin(tau * (u + phase))
        tracks.append({"path": "Rig/Hips/Leg" + side, "property": "rotation.x", "mode": "smooth",
                       "keys": cycle_keys(length, lambda u, t=theta: num(t(u)))})
        tracks.append({"path": "Rig/Foot" + side, "property": "rotation.x", "mode": "smooth",
                       "keys": cycle_keys(length, lambda u, t=theta: num(t(u)))})
        tracks.append({"path": "Rig/Foot" + side, "property": "position.y", "mode": "smooth",
                       "keys": cycle_keys(length, lambda u, t=theta: num(
                           LEG_LENGTH * (1 - math.cos(math.radians(t(u))))))})
        tracks.append({"path": "Rig/Foot" + side, "property": "position.z", "mode": "smooth",
                       "keys": cycle_keys(length, lambda u, t=theta: num(
                           -LEG_LENGTH * math.sin(math.radians(t(u)))))})
        arm = "Rig/Body/Arm" + side
        if arms_fixed is None:
            tracks.append({"path": arm, "property": "rotation.x", "mode": "smooth",
                           "keys": cycle_keys(length, lambda u, phase=phase: num(
                               -arm_swing * math.sin(tau * (u + phase))))})
        else:
            tracks.append({"path": arm, "property": "rotation.x", "mode": "smooth",
                           "keys": cycle_keys(length, lambda u: num(arms_fixed + 4 * math.sin(tau * 2 * u)), 4)})
            tracks.append({"path": arm, "property": "rotation.z", "keys": [[0, 0], [length, 0]]})
    tracks.append({"path": "Rig/Body", "property": "position.y", "mode": "smooth",
                   "keys": cycle_keys(length, lambda u: num(HIP_Y + bob * (1 - math.cos(2 * tau * u)) / 2), 8)})
    tracks.append({"path": "Rig/Body", "property": "rotation.x", "keys": [[0, lean], [length, lean]]})
    return tracks


def hold(path, prop, value, length):
    return {"path": path, "property": prop, "keys": [[0, value], [length, value]]}


def loop_track(path, prop, length, values, mode="smooth"):
    """Keys spread evenly over the clip, the first repeated at the end."""
    n = len(values)
    keys = [[num(length * i / n), num(v)] for i, v in enumerate(values)] + [[num(length), num(values[0])]]
    return {"path": path, "property": prop, "mode": mode, "keys": keys}


def arms(prop, left, right, length):
    return [hold("Rig/Body/ArmL", prop, left, length), hold("Rig/Body/ArmR", prop, right, length)]


POSE_FLAGS = ["Doze", "Call", "Angry", "PutOn", "Cheer", "Dance", "Pick"]


HAIR_CHAIN = ("Rig", "Rig/Body", "Rig/Body/Head")


def with_hair_chains(clips):
    """Every key of the rig's chain down to the head, copied onto the three
    hair styles' chains (HairN, HairN/Body, HairN/Body/Head)."""
    for clip in clips.values():
        extra = []
        for t in clip["tracks"]:
            if t["path"] in HAIR_CHAIN:
                for n in (1, 2, 3):
                    c = dict(t)
                    c["path"] = "Hair%d" % n + t["path"][len("Rig"):]
                    extra.append(c)
        clip["tracks"] = clip["tracks"] + extra
    return clips


def player_controller():
    return figure_controller(customer=False)


def customer_controller():
    return figure_controller(customer=True)


def figure_controller(customer):
    """Every walking figure's state machine. A figure is in exactly one of
    the looping states below, picked from its flags: a pose flag first (in
    the order of POSE_FLAGS), else the cart, else fast or normal running,
    each with or without a carried pile. Packing and Selling play once over
    whatever runs and go back to the state the flags pick.

    The customers' controller plays the same moves without the cart; their
    idle looks round the store, and it also moves the hair styles."""
    B = "Rig/Body"
    clips = {}
    idle = [loop_track(B, "position.y", 1.6, [HIP_Y, HIP_Y + 0.015]),
            loop_track(B + "/ArmL", "rotation.x", 1.6, [0, -3]),
            loop_track(B + "/ArmR", "rotation.x", 1.6, [0, -3])]
    if customer:
        idle = [loop_track(B, "position.y", 3.2, [HIP_Y, HIP_Y + 0.015, HIP_Y, HIP_Y + 0.015]),
                loop_track(B + "/ArmL", "rotation.x", 3.2, [0, -3, 0, -3]),
                loop_track(B + "/ArmR", "rotation.x", 3.2, [0, -3, 0, -3]),
                loop_track(B + "/Head", "rotation.y", 3.2, [0, 18, 0, -18])]
    clips["Idle"] = {"length": 3.2 if customer else 1.6, "loop": True, "tracks": idle}
    clips["Carry"] = {"length": 1.6, "loop": True, "tracks": [
        loop_track(B, "position.y", 1.6, [HIP_Y, HIP_Y + 0.012]),
        loop_track(B + "/ArmL", "rotation.x", 1.6, [-72, -75]),
        loop_track(B + "/ArmR", "rotation.x", 1.6, [-72, -75])] + arms("rotation.z", 0, 0, 1.6)}
    clips["Run"] = {"length": 0.6, "loop": True, "tracks": walk_tracks(0.6, 32, 36, 0.045, 5)}
    clips["CarryRun"] = {"length": 0.6, "loop": True, "tracks": walk_tracks(0.6, 30, 0, 0.035, 3, arms_fixed=-74)}
    clips["FastRun"] = {"length": 0.44, "loop": True, "tracks": walk_tracks(0.44, 42, 52, 0.06, 12)}
    clips["CarryFastRun"] = {"length": 0.44, "loop": True,
                             "tracks": walk_tracks(0.44, 40, 0, 0.05, 8, arms_fixed=-74)}
    clips["CartIdle"] = {"length": 1.6, "loop": True, "tracks": [
        loop_track(B, "position.y", 1.6, [HIP_Y, HIP_Y + 0.01]),
        hold(B, "rotation.x", 10, 1.6)] + arms("rotation.x", -58, -58, 1.6) + arms("rotation.z", 0, 0, 1.6)}
    clips["CartRun"] = {"length": 0.6, "loop": True, "tracks": walk_tracks(0.6, 30, 0, 0.03, 12, arms_fixed=-58)}
    clips["Dance"] = {"length": 0.8, "loop": True, "tracks": [
        loop_track("Rig", "position.y", 0.8, [0, 0.08, 0, 0.08]),
        loop_track(B, "rotation.z", 0.8, [-8, 8]),
        loop_track(B + "/Head", "rotation.z", 0.8, [10, -10]),
        loop_track(B + "/ArmL", "rotation.z", 0.8, [-150, -120]),
        loop_track(B + "/ArmR", "rotation.z", 0.8, [120, 150])]}
    clips["Cheer"] = {"length": 0.6, "loop": True, "tracks": [
        loop_track("Rig", "position.y", 0.6, [0, 0.16]),
        loop_track(B + "/ArmL", "rotation.z", 0.6, [-160, -140]),
        loop_track(B + "/ArmR", "rotation.z", 0.6, [160, 140]),
        loop_track(B + "/Head", "rotation.x", 0.6, [-10, -4])]}
    clips["Angry"] = {"length": 0.5, "loop": True, "tracks": [
        loop_track(B, "rotation.x", 0.5, [8, 8]),
        loop_track(B + "/Head", "rotation.z", 0.5, [-9, 9]),
        loop_track(B + "/ArmL", "rotation.x", 0.5, [-10, -45]),
        loop_track(B + "/ArmR", "rotation.x", 0.5, [-45, -10]),
        loop_track("Rig/FootR", "position.y", 0.5, [0, 0.08], "smooth")]}
    clips["PutOn"] = {"length": 1.0, "loop": True, "tracks": [
        loop_track(B + "/ArmL", "rotation.z", 1.0, [-165, -120]),
        loop_track(B + "/ArmR", "rotation.z", 1.0, [165, 120]),
        loop_track(B, "rotation.y", 1.0, [-12, 12]),
        loop_track(B + "/Head", "rotation.x", 1.0, [8, -4])]}
    clips["Call"] = {"length": 1.4, "loop": True, "tracks": [
        hold(B + "/ArmR", "rotation.z", 172, 1.4), hold(B + "/ArmR", "rotation.x", -12, 1.4),
        loop_track(B + "/Head", "rotation.z", 1.4, [10, 16]),
        loop_track(B + "/Head", "rotation.x", 1.4, [0, 6, 0, -4]),
        loop_track(B + "/ArmL", "rotation.x", 1.4, [-6, 6])]}
    clips["Doze"] = {"length": 2.4, "loop": True, "tracks": [
        loop_track(B, "rotation.x", 2.4, [6, 10]),
        loop_track(B, "position.y", 2.4, [HIP_Y - 0.01, HIP_Y + 0.012]),
        loop_track(B + "/Head", "rotation.x", 2.4, [22, 30]),
        loop_track(B + "/Head", "rotation.z", 2.4, [8, 10])]}
    clips["Pick"] = {"length": 1.0, "loop": True, "tracks": [
        loop_track(B, "rotation.x", 1.0, [8, 38]),
        loop_track(B + "/ArmL", "rotation.x", 1.0, [-30, -70]),
        loop_track(B + "/ArmR", "rotation.x", 1.0, [-30, -70])]}
    clips["Packing"] = {"length": 0.8, "tracks": [
        {"path": B + "/ArmL", "property": "rotation.x", "mode": "smooth",
         "keys": [[0, -60], [0.2, -35], [0.4, -62], [0.6, -35], [0.8, -60]]},
        {"path": B + "/ArmR", "property": "rotation.x", "mode": "smooth",
         "keys": [[0, -60], [0.2, -35], [0.4, -62], [0.6, -35], [0.8, -60]]},
        hold(B, "rotation.x", 14, 0.8)] + arms("rotation.z", 0, 0, 0.8)}
    clips["Selling"] = {"length": 1.0, "tracks": [
        {"path": B + "/ArmR", "property": "rotation.x", "mode": "smooth",
         "keys": [[0, -30], [0.3, -85], [0.6, -85], [1.0, -30]]},
        {"path": B + "/ArmR", "property": "rotation.z", "keys": [[0, 0], [1.0, 0]]},
        {"path": B + "/Head", "property": "rotation.x", "mode": "smooth", "keys": [[0, 0], [0.4, 12], [1.0, 0]]},
        {"path": B, "property": "rotation.y", "mode": "smooth", "keys": [[0, 0], [0.4, -15], [1.0, 0]]}]}

    # The state the flags pick, as conjunctions of flags (one transition per
    # conjunction).
    no_pose = ["!" + f for f in POSE_FLAGS]
    no_cart = [] if customer else ["!Cart"]
    picks = {}
    for i, f in enumerate(POSE_FLAGS):
        picks[f] = [["!" + g for g in POSE_FLAGS[:i]] + [f]]
    picks["CartRun"] = [no_pose + ["Cart", "Run"], no_pose + ["Cart", "!Run", "FastRun"]]
    picks["CartIdle"] = [no_pose + ["Cart", "!Run", "!FastRun"]]
    picks["CarryFastRun"] = [no_pose + no_cart + ["FastRun", "PickUp"]]
    picks["FastRun"] = [no_pose + no_cart + ["FastRun", "!PickUp"]]
    picks["CarryRun"] = [no_pose + no_cart + ["!FastRun", "Run", "PickUp"]]
    picks["Run"] = [no_pose + no_cart + ["!FastRun", "Run", "!PickUp"]]
    picks["Carry"] = [no_pose + no_cart + ["!FastRun", "!Run", "PickUp"]]
    picks["Idle"] = [no_pose + no_cart + ["!FastRun", "!Run", "!PickUp"]]
    carts = [] if customer else ["CartIdle", "CartRun"]
    base = ["Idle", "Run", "Carry", "CarryRun", "FastRun", "CarryFastRun"] + carts + POSE_FLAGS
    if customer:
        for c in ("CartIdle", "CartRun"):
            del clips[c]
        with_hair_chains(clips)

    states = [{"name": s, "clip": s} for s in base] + [{"name": "Packing", "clip": "Packing"},
                                                       {"name": "Selling", "clip": "Selling"}]
    transitions = [{"from": "any", "to": "Packing", "when": "Packing", "duration": 0.05},
                   {"from": "any", "to": "Selling", "when": "Selling", "duration": 0.05}]
    for src in base:
        for dst in base:
            if dst == src:
                continue
            for when in picks[dst]:
                transitions.append({"from": src, "to": dst, "when": when, "duration": 0.12})
    for src in ("Packing", "Selling"):
        for dst in base:
            for when in picks[dst]:
                transitions.append({"from": src, "to": dst, "when": when, "exitTime": 1, "duration": 0.12})

    flags = ["Run", "PickUp", "FastRun"] + ([] if customer else ["Cart"]) + ["Dance", "Cheer", "Angry", "PutOn",
                                                                             "Call", "Doze", "Pick"]
    params = {f: "bool" for f in flags}
    params.update({"Packing": "trigger", "Selling": "trigger"})
    return {"parameters": params, "clips": clips, "states": states, "default": "Idle", "transitions": transitions}


def hair_controller():
    """A woman's hair piece: it sways a little standing and swings with the
    steps while "Run" is set (two swings per run cycle of 0.6 s)."""
    clips = {
        "Idle": {"length": 2.0, "loop": True, "tracks": [loop_track("", "rotation.x", 2.0, [0, 4, 0, -3])]},
        "Run": {"length": 0.6, "loop": True, "tracks": [loop_track("", "rotation.x", 0.6, [-4, 14, -4, 14]),
                                                        loop_track("", "rotation.z", 0.6, [-6, 0, 6, 0])]},
    }
    return {"parameters": {"Run": "bool"}, "clips": clips,
            "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}], "default": "Idle",
            "transitions": [{"from": "Idle", "to": "Run", "when": "Run", "duration": 0.15},
                            {"from": "Run", "to": "Idle", "when": "!Run", "duration": 0.25}]}


def belt_controller():
    """A belt runs while "Run" is set: its stripes slide one pitch along -X
    (the way the boxes go) per 0.25 s pass, and stop where they are."""
    L = 0.25
    clip = {"length": L, "loop": True,
            "tracks": [{"path": "Stripes", "property": "position.x", "keys": [[0, 0], [L, -STRIPE_PITCH]]}]}
    return {"parameters": {"Run": "bool"}, "clips": {"Run": clip},
            "states": [{"name": "Stop"}, {"name": "Run", "clip": "Run"}], "default": "Stop",
            "transitions": [{"from": "Stop", "to": "Run", "when": "Run", "duration": 0},
                            {"from": "Run", "to": "Stop", "when": "!Run", "duration": 0}]}


def curtain_controller():
    """The curtain: gathered at its post while "Open" (the default), drawn
    across in 0.2 s when it clears, opened again in 0.05 s."""
    def hold_x(v):
        return {"length": 1, "loop": True, "tracks": [{"path": "", "property": "scale.x", "keys": [[0, v], [1, v]]}]}
    return {"parameters": {"Open": {"type": "bool", "default": True}},
            "clips": {"Open": hold_x(0.2), "Closed": hold_x(1)},
            "states": [{"name": "Open", "clip": "Open"}, {"name": "Closed", "clip": "Closed"}], "default": "Open",
            "transitions": [{"from": "Open", "to": "Closed", "when": "!Open", "duration": 0.2},
                            {"from": "Closed", "to": "Open", "when": "Open", "duration": 0.05}]}


def packing_table_controller():
    """The packing table folds the box at its end in state "pack": the flaps
    close over it and it is taped; "Pause" halfway, with the flaps up (the
    table holds the state there until the next box), and "End" when done."""
    L = 1.0
    tracks = [
        {"path": "OpenBox/FlapL", "property": "rotation.x", "mode": "smooth", "keys": [[0, -130], [0.5, -90], [0.8, 0], [L, 0]]},
        {"path": "OpenBox/FlapR", "property": "rotation.x", "mode": "smooth", "keys": [[0, 130], [0.5, 90], [0.9, 0], [L, 0]]},
        {"path": "OpenBox", "property": "scale", "mode": "smooth",
         "keys": [[0, [1, 1, 1]], [0.9, [1, 1, 1]], [0.95, [1.08, 0.92, 1.08]], [L, [1, 1, 1]]]},
    ]
    return {"clips": {"pack": {"length": L, "tracks": tracks,
                               "events": [{"time": 0.5, "name": "Pause"}, {"time": 1, "name": "End"}]}},
            "states": [{"name": "Idle"}, {"name": "pack", "clip": "pack"}], "default": "Idle",
            "transitions": [{"from": "pack", "to": "Idle", "exitTime": 1, "duration": 0}]}


def emoji_controller():
    """An emoji pops up (from 0 past full size and back) and then floats."""
    pop = {"length": 0.3, "tracks": [{"path": "", "property": "scale", "mode": "smooth",
                                      "keys": [[0, [0, 0, 0]], [0.18, [1.2, 1.2, 1.2]], [0.3, [1, 1, 1]]]}]}
    float_ = {"length": 1.2, "loop": True, "tracks": [loop_track("Icon", "position.y", 1.2, [0.35, 0.43])]}
    return {"clips": {"Pop": pop, "Float": float_},
            "states": [{"name": "Pop", "clip": "Pop"}, {"name": "Float", "clip": "Float"}], "default": "Pop",
            "transitions": [{"from": "Pop", "to": "Float", "exitTime": 1, "duration": 0}]}


def machine_production_controller():
    """The production loop: one pass is one garment, its "End" event at the
    very end. The machine sets the state's speed to its production speed."""
    L = 1.0
    x, y, z = NEEDLE
    needle = [[num(L * i / 8), num(y - (0.1 if i % 2 else 0))] for i in range(9)]
    tracks = [
        {"path": "Needle", "property": "position.y", "mode": "smooth", "keys": needle},
        {"path": "Spool", "property": "rotation.y", "keys": [[0, 0], [L, 360]]},
        {"path": "Wheel", "property": "rotation.x", "keys": [[0, 0], [L, -720]]},
        {"path": "Cloth", "property": "position.z", "mode": "smooth",
         "keys": [[0, num(z - 0.2)], [0.85 * L, num(z + 0.1)], [L, num(z + 0.12)]]},
        {"path": "Cloth", "property": "scale", "mode": "smooth",
         "keys": [[0, [0.2, 1, 0.2]], [0.12 * L, [1, 1, 1]], [0.86 * L, [1, 1, 1]], [L, [0.3, 1, 0.3]]]},
    ]
    return {
        "clips": {"ProductionsAni": {"length": L, "loop": True, "tracks": tracks, "events": [{"time": 1, "name": "End"}]}},
        "states": [{"name": "ProductionsAni", "clip": "ProductionsAni"}],
        "default": "ProductionsAni",
    }


SIT_LEG = -80  # the thighs forward along the seat


def seated(length, moves):
    """A seated clip: the legs forward and the feet at their tips, held, with
    the clip's own moves of the upper body."""
    foot_y = num(LEG_LENGTH * (1 - math.cos(math.radians(SIT_LEG))))
    foot_z = num(-LEG_LENGTH * math.sin(math.radians(SIT_LEG)))
    tracks = []
    for side in ("L", "R"):
        tracks += [hold("Rig/Hips/Leg" + side, "rotation.x", SIT_LEG, length),
                   hold("Rig/Foot" + side, "rotation.x", SIT_LEG, length),
                   hold("Rig/Foot" + side, "position.y", foot_y, length),
                   hold("Rig/Foot" + side, "position.z", foot_z, length)]
    return {"length": length, "loop": True, "tracks": tracks + moves}


def customer_sit_controller():
    """Shoppers seated in a car: "Sit" leans back and looks about; with bool
    "PutOn" they wave both arms over their heads, showing off the clothes
    they just bought. Every key of the rig's chain down to the head is also
    set on the hair styles' chains, as in anim/Customer."""
    B = "Rig/Body"
    sit = seated(3.2, [
        loop_track(B, "position.y", 3.2, [HIP_Y, HIP_Y + 0.01, HIP_Y, HIP_Y + 0.01]),
        hold(B, "rotation.x", -4, 3.2), hold(B, "rotation.y", 0, 3.2),
        hold(B + "/Head", "rotation.x", 0, 3.2),
        loop_track(B + "/Head", "rotation.y", 3.2, [0, 15, 0, -15])]
        + arms("rotation.x", -40, -40, 3.2) + arms("rotation.z", -8, 8, 3.2))
    put_on = seated(1.0, [
        loop_track(B, "position.y", 1.0, [HIP_Y, HIP_Y + 0.03]),
        hold(B, "rotation.x", -4, 1.0),
        loop_track(B, "rotation.y", 1.0, [-10, 10]),
        loop_track(B + "/Head", "rotation.x", 1.0, [8, -4]),
        hold(B + "/Head", "rotation.y", 0, 1.0),
        loop_track(B + "/ArmL", "rotation.z", 1.0, [-165, -120]),
        loop_track(B + "/ArmR", "rotation.z", 1.0, [165, 120])] + arms("rotation.x", 0, 0, 1.0))
    clips = with_hair_chains({"Sit": sit, "PutOn": put_on})
    return {"parameters": {"PutOn": "bool"}, "clips": clips,
            "states": [{"name": "Sit", "clip": "Sit"}, {"name": "PutOn", "clip": "PutOn"}], "default": "Sit",
            "transitions": [{"from": "Sit", "to": "PutOn", "when": "PutOn", "duration": 0.15},
                            {"from": "PutOn", "to": "Sit", "when": "!PutOn", "duration": 0.25}]}


def robot_ready_controller():
    """The robot's ready spark: it turns and breathes over the head."""
    L = 1.2
    tracks = [
        {"path": "", "property": "rotation.y", "keys": [[0, 0], [L, 360]]},
        {"path": "", "property": "scale", "mode": "smooth",
         "keys": [[0, [1, 1, 1]], [L / 2, [1.15, 1.15, 1.15]], [L, [1, 1, 1]]]},
        loop_track("", "position.y", L, [ROBOT_ICON_Y, ROBOT_ICON_Y + 0.06]),
    ]
    return {"clips": {"Ready": {"length": L, "loop": True, "tracks": tracks}},
            "states": [{"name": "Ready", "clip": "Ready"}], "default": "Ready"}


def robot_no_energy_controller():
    """The robot's flat battery: its last bar drains and comes back, and the
    sign bobs over the head."""
    L = 1.2
    tracks = [
        {"path": "Level", "property": "scale.x", "keys": [[0, 1], [1.0, 0.15], [L, 0.15]]},
        loop_track("", "position.y", L, [ROBOT_ICON_Y, ROBOT_ICON_Y + 0.05]),
    ]
    return {"clips": {"NoEnergy": {"length": L, "loop": True, "tracks": tracks}},
            "states": [{"name": "NoEnergy", "clip": "NoEnergy"}], "default": "NoEnergy"}


# ------------------------------------------------------------------ output


def dump(value, indent=0, width=118):
    """JSON with short lists and objects kept on one line."""
    one = json.dumps(value, ensure_ascii=False)
    if len(one) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return one
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def models():
    out = {}
    looks = skin_looks()
    out["Figure"] = figure("Figure", looks[7])
    for i in range(1, 23):
        out["Skin%02d" % i] = figure("Skin%02d" % i, looks[i])
    out["Cart"] = cart()
    out["RollerSkate"] = roller_skate()
    for k in range(3):
        out["Garment%d" % (k + 1)] = garment(k)
    out["Box"] = pack_box()
    out["Trash"] = trash()
    out["Bill"] = bill()
    out["BillBundle"] = bill_bundle()
    for level in (1, 2, 3):
        out["Machine_Lv%d" % level] = machine(level)
    for k in range(3):
        out["MachineProduction%d" % (k + 1)] = machine_production(k)
    out["ClothesStand"] = clothes_stand()
    out["Counter"] = counter()
    out["FittingRoom"] = fitting_room()
    out["Door"] = door()
    out["HRDesk"] = hr_desk()
    out["UpgradeCorner"] = upgrade_corner()
    out["DriveThru"] = drive_thru()
    out["PackingTable"] = packing_table()
    out["SaleEventZone"] = sale_event_zone()
    out["FanSignEventZone"] = fan_sign_event_zone()
    out["TrashCan"] = trash_can()
    out["SignPanel"] = sign_panel()
    out["EmptySign"] = empty_sign()
    out["MaxMarker"] = max_marker()
    out["Marker"] = marker()
    out["Wall"] = wall()
    out["FloorTile"] = floor_tile()
    out["Palm"] = palm()
    out["Umbrella"] = umbrella()
    out["Sunbed"] = sunbed()
    out["RoadSegment"] = road_segment()
    out["Car"] = car()
    out["AutoDoor"] = auto_door()
    out.update(customer_models())
    for name in EMOJI:
        out[name] = emoji_fx(name)
    out["FxAppear"] = appear_fx()
    out["Staff"] = staff_body()
    out.update(store_staff_bodies())
    out["CatStatue"] = cat_statue()
    out["Pine"] = pine()
    out["Rock"] = rock()
    out["Duck"] = duck()
    out["LilyPad"] = lily_pad()
    out["Bush"] = bush()
    out["Boat"] = boat()
    out["StreetLamp"] = street_lamp()
    out["Planter"] = planter()
    out["CarBlue"] = beach_car("CarBlue", BLUE, WALL)
    out["CarYellow"] = beach_car("CarYellow", SUN, PINK)
    out["CarBus"] = beach_bus()
    out["CleaningRobot"] = cleaning_robot()
    out.update(office_models())
    return out


# ------------------------------------------------------------------ the office


def point_sign_panel():
    """The office's floor sign, paid with store points: the sign panel with a
    purple ring and a yellow star."""
    star = [part("Star%d" % i, box(0.12, 0.016, 0.4, 0.03), SUN, (0, 0.062, 0), (0, 36 * i, 0), shadows=False)
            for i in range(5)]
    kids = [
        part("Panel", box(1.6, 0.05, 1.6, 0.22, 3), WALL, (0, 0.025, 0), shadows=False),
        part("Edge", box(1.64, 0.03, 1.64, 0.24, 3), darker(WALL, 0.18), (0, 0.015, 0), shadows=False),
        part("Ring", cyl(1.2, 0.012), JEWEL, (0, 0.056, 0), shadows=False),
        part("Inner", cyl(1.0, 0.014), WALL, (0, 0.058, 0), shadows=False),
    ] + star
    return node("PointSignPanel", children=kids)


def office_desk(name, top, body):
    """A reception or work desk: a rounded top on a body, a monitor, a mug."""
    return node(name, children=[
        part("Top", box(1.6, 0.08, 0.8, 0.04), top, (0, 0.74, 0)),
        part("Body", box(1.5, 0.7, 0.7, 0.06), body, (0, 0.35, 0)),
        part("Screen", box(0.56, 0.36, 0.04, 0.03), INK, (0.2, 1.02, -0.18)),
        part("Stand", cyl(0.08, 0.22), STEEL, (0.2, 0.85, -0.18)),
        part("Mug", cyl(0.1, 0.12), PINK, (-0.45, 0.84, 0.1)),
    ])


def plant(name="OfficePlant"):
    kids = [part("Pot", cyl(0.5, 0.45), WALL, (0, 0.225, 0)), part("Soil", cyl(0.44, 0.04), WOOD, (0, 0.46, 0))]
    for i, (x, z, h) in enumerate(((0, 0, 0.9), (0.15, 0.1, 0.7), (-0.14, 0.08, 0.75), (0.05, -0.15, 0.65))):
        kids.append(part("Leaf%d" % i, sph(0.34, h, 0.34), MINT if i % 2 == 0 else darker(MINT, 0.15),
                         (x, 0.45 + h / 2.0, z)))
    return node(name, children=kids)


def water_cooler():
    return node("OfficeWaterCooler", children=[
        part("Base", box(0.4, 0.9, 0.4, 0.05), WALL, (0, 0.45, 0)),
        part("Bottle", cyl(0.34, 0.5), GLASS, (0, 1.15, 0)),
        part("Tap", box(0.08, 0.06, 0.1, 0.02), SEA, (0, 0.7, 0.22)),
    ])


def sofa(name, colour):
    return node(name, children=[
        part("Seat", box(1.8, 0.35, 0.8, 0.12, 2), colour, (0, 0.3, 0)),
        part("Back", box(1.8, 0.6, 0.22, 0.1, 2), darker(colour, 0.1), (0, 0.65, -0.32)),
        part("ArmL", box(0.22, 0.45, 0.8, 0.08), darker(colour, 0.1), (-0.9, 0.45, 0)),
        part("ArmR", box(0.22, 0.45, 0.8, 0.08), darker(colour, 0.1), (0.9, 0.45, 0)),
        part("Cushion", box(0.4, 0.35, 0.12, 0.08), SUN, (0.5, 0.65, -0.16), (10, 0, 0)),
    ])


def office_chair():
    return node("OfficeChair", children=[
        part("Seat", box(0.5, 0.09, 0.48, 0.04), BLUE, (0, 0.5, 0)),
        part("Back", box(0.5, 0.55, 0.08, 0.05), BLUE, (0, 0.82, -0.22)),
        part("Stem", cyl(0.07, 0.42), STEEL, (0, 0.25, 0)),
        part("Star", cyl(0.5, 0.05), STEEL, (0, 0.04, 0)),
    ])


def bookshelf():
    kids = [part("Frame", box(1.2, 1.8, 0.4, 0.04), WOOD, (0, 0.9, 0))]
    colours = [PINK, SEA, SUN, MINT, JEWEL, ORANGE]
    for shelf in range(3):
        y = 0.35 + shelf * 0.55
        kids.append(part("Shelf%d" % shelf, box(1.1, 0.04, 0.36), lighter(WOOD, 0.2), (0, y - 0.2, 0.03)))
        for b in range(5):
            kids.append(part("Book%d_%d" % (shelf, b), box(0.14, 0.34, 0.28, 0.02), colours[(b + shelf) % 6],
                             (-0.4 + b * 0.2, y, 0.04)))
    return node("OfficeBookshelf", children=kids)


def floor_lamp():
    return node("OfficeLamp", children=[
        part("Foot", cyl(0.36, 0.05), INK, (0, 0.025, 0)),
        part("Pole", cyl(0.05, 1.5), STEEL, (0, 0.78, 0)),
        part("Shade", cone(0.56, 0.4), CREAM, (0, 1.6, 0)),
    ])


def sewing_table():
    return node("OfficeSewingTable", children=[
        part("Top", box(1.4, 0.07, 0.8, 0.03), WOOD, (0, 0.74, 0)),
        part("LegL", box(0.08, 0.7, 0.7, 0.02), WALL, (-0.62, 0.35, 0)),
        part("LegR", box(0.08, 0.7, 0.7, 0.02), WALL, (0.62, 0.35, 0)),
        part("Machine", box(0.5, 0.3, 0.24, 0.06), MINT, (0, 0.93, 0)),
        part("Spool", cyl(0.1, 0.12), PINK, (0.2, 1.14, 0)),
        part("Cloth", box(0.5, 0.02, 0.4), SEA, (-0.35, 0.79, 0.1), (0, 15, 0)),
    ])


def office_mannequin(name, colour, dress):
    body = cone(0.6, 0.7) if dress else box(0.46, 0.5, 0.26, 0.1)
    return node(name, children=[
        part("Foot", cyl(0.36, 0.05), INK, (0, 0.025, 0)),
        part("Pole", cyl(0.05, 0.8), STEEL, (0, 0.45, 0)),
        part("Body", body, colour, (0, 0.85 if dress else 1.1, 0)),
        part("Torso", cap(0.36, 0.5), CREAM, (0, 1.35, 0)),
    ])


def fabric_rack():
    kids = [part("Rail", cyl(0.04, 1.4), STEEL, (0, 1.5, 0), (0, 0, 90)),
            part("PostL", cyl(0.05, 1.5), STEEL, (-0.7, 0.75, 0)),
            part("PostR", cyl(0.05, 1.5), STEEL, (0.7, 0.75, 0))]
    for i, c in enumerate([PINK, SEA, SUN, MINT, JEWEL]):
        kids.append(part("Roll%d" % i, box(0.2, 0.9, 0.08, 0.03), c, (-0.5 + i * 0.25, 1.0, 0)))
    return node("OfficeFabricRack", children=kids)


def mirror():
    return node("OfficeMirror", children=[
        part("Frame", box(0.8, 1.7, 0.08, 0.06), GOLD, (0, 0.95, 0)),
        part("Glass", box(0.66, 1.54, 0.02), "#BFE9F5", (0, 0.95, 0.05)),
        part("Foot", box(0.6, 0.08, 0.4, 0.03), GOLD, (0, 0.04, 0)),
    ])


def coffee_machine():
    return node("OfficeCoffeeMachine", children=[
        part("Cabinet", box(0.9, 0.85, 0.55, 0.05), WOOD, (0, 0.425, 0)),
        part("Machine", box(0.45, 0.5, 0.4, 0.06), RED, (0, 1.1, 0)),
        part("Cup", cyl(0.1, 0.1), WALL, (0, 0.9, 0.12)),
    ])


def rug(name, colour, round_):
    mesh = cyl(2.4, 0.02) if round_ else box(2.6, 0.02, 1.8, 0.1)
    inner = cyl(1.6, 0.024) if round_ else box(1.9, 0.024, 1.1, 0.08)
    return node(name, children=[part("Rug", mesh, colour, (0, 0.01, 0), shadows=False),
                                part("Inner", inner, lighter(colour, 0.4), (0, 0.013, 0), shadows=False)])


def armchair():
    return node("OfficeArmchair", children=[
        part("Seat", box(0.9, 0.35, 0.8, 0.12, 2), ORANGE, (0, 0.3, 0)),
        part("Back", box(0.9, 0.6, 0.2, 0.1, 2), darker(ORANGE, 0.1), (0, 0.65, -0.3)),
        part("ArmL", box(0.18, 0.42, 0.8, 0.08), darker(ORANGE, 0.1), (-0.45, 0.42, 0)),
        part("ArmR", box(0.18, 0.42, 0.8, 0.08), darker(ORANGE, 0.1), (0.45, 0.42, 0)),
    ])


def tv_stand():
    return node("OfficeTV", children=[
        part("Cabinet", box(1.6, 0.45, 0.45, 0.05), WALL, (0, 0.225, 0)),
        part("Screen", box(1.4, 0.8, 0.06, 0.04), INK, (0, 0.95, 0)),
        part("Picture", box(1.26, 0.66, 0.01), SEA, (0, 0.95, 0.035)),
        part("Sun", cyl(0.2, 0.01), SUN, (0.35, 1.1, 0.045), (90, 0, 0)),
    ])


def meeting_table():
    kids = [part("Top", box(2.2, 0.08, 1.1, 0.3, 3), WOOD, (0, 0.74, 0)),
            part("Foot", box(1.4, 0.7, 0.4, 0.06), WALL, (0, 0.35, 0))]
    for i, x in enumerate((-0.7, 0.0, 0.7)):
        for side, z in (("N", -0.8), ("S", 0.8)):
            kids.append(part("Chair%s%d" % (side, i), box(0.45, 0.5, 0.45, 0.08), MINT, (x, 0.25, z)))
    return node("OfficeMeetingTable", children=kids)


def whiteboard():
    return node("OfficeWhiteboard", children=[
        part("Board", box(1.6, 1.0, 0.05, 0.03), WALL, (0, 1.3, 0)),
        part("Frame", box(1.66, 1.06, 0.03, 0.03), STEEL, (0, 1.3, -0.02)),
        part("Chart1", box(0.16, 0.3, 0.01), PINK, (-0.4, 1.15, 0.03)),
        part("Chart2", box(0.16, 0.5, 0.01), SUN, (-0.15, 1.25, 0.03)),
        part("Chart3", box(0.16, 0.7, 0.01), MONEY, (0.1, 1.35, 0.03)),
        part("LegL", cyl(0.05, 0.8), STEEL, (-0.7, 0.4, 0)),
        part("LegR", cyl(0.05, 0.8), STEEL, (0.7, 0.4, 0)),
    ])


def trophy(name, colour):
    return node(name, children=[
        part("Plinth", box(0.6, 0.8, 0.6, 0.05), WALL, (0, 0.4, 0)),
        part("Base", box(0.3, 0.1, 0.3, 0.02), INK, (0, 0.85, 0)),
        part("Stem", cyl(0.08, 0.2), colour, (0, 1.0, 0)),
        part("Cup", cone(0.4, 0.35), colour, (0, 1.28, 0), (180, 0, 0)),
        part("HandleL", cyl(0.06, 0.2), colour, (-0.2, 1.2, 0)),
        part("HandleR", cyl(0.06, 0.2), colour, (0.2, 1.2, 0)),
    ])


def aquarium():
    kids = [part("Cabinet", box(1.4, 0.7, 0.5, 0.05), INK, (0, 0.35, 0)),
            part("Tank", box(1.3, 0.7, 0.45, 0.02), GLASS, (0, 1.05, 0)),
            part("Sand", box(1.26, 0.06, 0.41), SAND, (0, 0.74, 0))]
    for i, (x, y, c) in enumerate(((-0.3, 1.0, ORANGE), (0.2, 1.15, SUN), (0.4, 0.9, PINK))):
        kids.append(part("Fish%d" % i, sph(0.16, 0.1, 0.06), c, (x, y, 0)))
    return node("OfficeAquarium", children=kids)


def boss_desk(name, colour):
    return node(name, children=[
        part("Top", box(2.0, 0.1, 0.9, 0.05), colour, (0, 0.76, 0)),
        part("Body", box(1.9, 0.7, 0.8, 0.08), darker(colour, 0.15), (0, 0.36, 0)),
        part("Laptop", box(0.5, 0.03, 0.34, 0.01), STEEL, (0.3, 0.83, 0)),
        part("Nameplate", box(0.4, 0.1, 0.06, 0.02), GOLD, (-0.4, 0.86, 0.3)),
        node("Chair", (0, 0, -0.75), children=[
            part("Seat", box(0.7, 0.12, 0.6, 0.05), INK, (0, 0.5, 0)),
            part("Back", box(0.7, 0.9, 0.12, 0.06), INK, (0, 0.95, -0.28)),
        ]),
    ])


def safe():
    return node("OfficeSafe", children=[
        part("Body", box(0.8, 0.9, 0.7, 0.06), GREY, (0, 0.45, 0)),
        part("Door", box(0.66, 0.76, 0.04, 0.04), STEEL, (0, 0.45, 0.36)),
        part("Dial", cyl(0.18, 0.04), GOLD, (0, 0.5, 0.39), (90, 0, 0)),
        part("Coin", cyl(0.24, 0.05), SUN, (0.2, 0.92, 0)),
    ])


def office_statue():
    return node("OfficeStatue", children=[
        part("Plinth", cyl(0.7, 0.5), WALL, (0, 0.25, 0)),
        part("Shirt", box(0.7, 0.6, 0.2, 0.12), GOLD, (0, 0.85, 0)),
        part("SleeveL", box(0.24, 0.24, 0.2, 0.06), GOLD, (-0.42, 1.0, 0), (0, 0, 30)),
        part("SleeveR", box(0.24, 0.24, 0.2, 0.06), GOLD, (0.42, 1.0, 0), (0, 0, -30)),
        part("Star", sph(0.2), SUN, (0, 1.35, 0)),
    ])


# The office's places in building order: the model of each variant (one or
# two) and the office's point table's space of the place.
OFFICE_PLACES = [
    ["OfficeReception", "OfficeReceptionMint"], ["OfficePlant"], ["OfficeWaterCooler"],
    ["OfficeSofaPink", "OfficeSofaBlue"],
    ["OfficeDesk", "OfficeDeskWhite"], ["OfficeChair"], ["OfficeBookshelf"], ["OfficeLamp"],
    ["OfficeSewingTable"], ["OfficeMannequinDress", "OfficeMannequinShirt"], ["OfficeFabricRack"], ["OfficeMirror"],
    ["OfficeCoffeeMachine"], ["OfficeRugRound", "OfficeRugSquare"], ["OfficeArmchair"], ["OfficeTV"],
    ["OfficeMeetingTable"], ["OfficeWhiteboard"], ["OfficeTrophyGold", "OfficeTrophySilver"], ["OfficeAquarium"],
    ["OfficeBossDesk", "OfficeBossDeskWhite"], ["OfficeSafe"], ["OfficeStatue"],
]


def office_models():
    out = {
        "PointSignPanel": point_sign_panel(),
        "OfficeReception": office_desk("OfficeReception", WOOD, lighter(WOOD, 0.25)),
        "OfficeReceptionMint": office_desk("OfficeReceptionMint", WALL, MINT),
        "OfficePlant": plant(),
        "OfficeWaterCooler": water_cooler(),
        "OfficeSofaPink": sofa("OfficeSofaPink", PINK),
        "OfficeSofaBlue": sofa("OfficeSofaBlue", SEA),
        "OfficeDesk": office_desk("OfficeDesk", WOOD, WALL),
        "OfficeDeskWhite": office_desk("OfficeDeskWhite", WALL, SEA),
        "OfficeChair": office_chair(),
        "OfficeBookshelf": bookshelf(),
        "OfficeLamp": floor_lamp(),
        "OfficeSewingTable": sewing_table(),
        "OfficeMannequinDress": office_mannequin("OfficeMannequinDress", PINK, True),
        "OfficeMannequinShirt": office_mannequin("OfficeMannequinShirt", SEA, False),
        "OfficeFabricRack": fabric_rack(),
        "OfficeMirror": mirror(),
        "OfficeCoffeeMachine": coffee_machine(),
        "OfficeRugRound": rug("OfficeRugRound", JEWEL, True),
        "OfficeRugSquare": rug("OfficeRugSquare", SEA, False),
        "OfficeArmchair": armchair(),
        "OfficeTV": tv_stand(),
        "OfficeMeetingTable": meeting_table(),
        "OfficeWhiteboard": whiteboard(),
        "OfficeTrophyGold": trophy("OfficeTrophyGold", GOLD),
        "OfficeTrophySilver": trophy("OfficeTrophySilver", STEEL),
        "OfficeAquarium": aquarium(),
        "OfficeBossDesk": boss_desk("OfficeBossDesk", WOOD),
        "OfficeBossDeskWhite": boss_desk("OfficeBossDeskWhite", WALL),
        "OfficeSafe": safe(),
        "OfficeStatue": office_statue(),
    }
    for variants in OFFICE_PLACES:
        for v in variants:
            assert v in out, v
    return out


CONTROLLERS = {
    "Player": player_controller,
    "Customer": customer_controller,
    "Hair": hair_controller,
    "Belt": belt_controller,
    "Curtain": curtain_controller,
    "PackingTable": packing_table_controller,
    "Emoji": emoji_controller,
    "MachineProduction": machine_production_controller,
    "CustomerSit": customer_sit_controller,
    "RobotReady": robot_ready_controller,
    "RobotNoEnergy": robot_no_energy_controller,
}


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = dump(value) + "\n"
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"), help="the assets folder to write into")
    args = ap.parse_args(argv)
    model_dir = os.path.join(args.out, "prefabs", "models")
    for name, tree in models().items():
        write(os.path.join(model_dir, name + ".json"), tree)
    for name, make in CONTROLLERS.items():
        write(os.path.join(args.out, "anim", name + ".json"), make())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
