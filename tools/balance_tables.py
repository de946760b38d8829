#!/usr/bin/env python3
"""Writes the store data tables (assets/tables/*.csv) from the balance formulas.

The numbers of all eight stores come from a handful of store-1 values and two
growth curves; docs/balance.md explains them. Run it from anywhere:

    python3 tools/balance_tables.py            # rewrites assets/tables/
    python3 tools/balance_tables.py --check    # exits 1 when a file would change

The tables are committed, so a build never needs this script. After changing
a number here, run the balance test (tests_tables, BalanceTest.*), which
plays every store through its opening order and fails when one stalls or
leaves its time window.
"""

import argparse
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "tables"

STORES = 8

# Money of store s is store 1's money times MONEY[s-1]: prices, tips, sign
# prices and rewards all grow together, so a store's timing depends only on
# STRETCH.
MONEY = [1, 2.5, 6, 14, 32, 70, 150, 320]
# Sign prices grow a little faster than income: each store takes somewhat
# longer than the one before.
RAMP_FIRST, RAMP_LAST = 0.4, 1.2
STRETCH = [1.00, 1.17, 1.30, 1.42, 1.55, 1.63, 1.74, 1.82]

# ObjectType numbers (game/core/enums.h).
OT = {
    "None": 0, "Door": 1, "Counter": 2, "HR": 4, "Upgrade": 5, "DrivingThr": 6, "PackingTable": 8,
    "ClothesStand": 9, "SaleEvent": 10, "FanSignEvent": 11,
    "FittingRoom1": 101, "FittingRoom2": 102, "FittingRoom3": 103, "FittingRoom4": 104,
    "FittingRoom5": 105, "FittingRoom6": 106, "FittingRoom7": 107, "FittingRoom8": 108,
    "Machine1": 201, "Machine2": 202,
    "Machine1_LvUp1": 301, "Machine1_LvUp2": 302, "Machine2_LvUp1": 303, "Machine2_LvUp2": 304,
}

# Store-1 price and points of every section, in opening order. The points
# add up to 100, the top of the last stage level; the store is cleared at 80.
SECTIONS = [
    # type, store-1 price, points
    ("Door", 20, 2),
    ("ClothesStand", 30, 3),
    ("FittingRoom1", 30, 3),
    ("Machine1", 40, 4),
    ("Counter", 40, 4),
    ("FittingRoom2", 120, 4),
    ("HR", 240, 5),
    ("Upgrade", 280, 5),
    ("DrivingThr", 320, 6),
    ("PackingTable", 350, 6),
    ("FittingRoom3", 660, 4),
    ("FittingRoom4", 790, 4),
    ("SaleEvent", 960, 6),
    ("Machine1_LvUp1", 800, 5),
    ("Machine2", 1100, 6),
    ("FanSignEvent", 1200, 6),
    ("FittingRoom5", 1300, 4),
    ("Machine2_LvUp1", 1500, 5),
    ("Machine1_LvUp2", 1800, 5),
    ("FittingRoom6", 1900, 4),
    ("Machine2_LvUp2", 2100, 5),
    ("FittingRoom7", 2200, 2),
    ("FittingRoom8", 2400, 2),
]
# The sections bought before the store earns anything: the starting money
# pile holds exactly their price.
FIRST_SECTIONS = 5

# Stage levels by points.
LEVELS = [(0, 19), (20, 49), (50, 79), (80, 100)]


def nice(x):
    """Rounds a price to two significant digits (1234 -> 1200)."""
    if x < 100:
        return int(round(x))
    digits = int(math.floor(math.log10(x))) - 1
    step = 10 ** digits
    return int(round(x / step) * step)


def money(store, x, stretch=False):
    f = MONEY[store - 1] * (STRETCH[store - 1] if stretch else 1.0)
    return nice(x * f)


def write(name, header, rows, check, changed):
    text = "\n".join([",".join(header)] + [",".join(str(c) for c in r) for r in rows])
    path = OUT / f"{name}.csv"
    old = path.read_text(encoding="utf-8") if path.exists() else None
    if old != text:
        changed.append(path.name)
        if not check:
            path.write_text(text, encoding="utf-8")


def fmt_float(x):
    s = f"{x:.2f}".rstrip("0")
    return s + "0" if s.endswith(".") else s


def sign_price(store, i):
    """The price of section i of SECTIONS in `store`. A later store's stretch
    weighs little on its first sections and more on its last, so each store
    opens at a brisk pace and slows towards its end."""
    _, p, _ = SECTIONS[i]
    if i < FIRST_SECTIONS:
        return money(store, p)
    ramp = RAMP_FIRST + (RAMP_LAST - RAMP_FIRST) * (i - FIRST_SECTIONS) / (len(SECTIONS) - 1 - FIRST_SECTIONS)
    return nice(p * MONEY[store - 1] * (1 + (STRETCH[store - 1] - 1) * ramp))


def unlock_table():
    rows = []
    first = [sum(sign_price(s, i) for i in range(FIRST_SECTIONS)) for s in range(1, STORES + 1)]
    rows.append([OT["None"], 0] + first)
    for i, (t, _, pts) in enumerate(SECTIONS):
        rows.append([OT[t], pts] + [sign_price(s, i) for s in range(1, STORES + 1)])
    return ["id", "point"] + [f"price{s}" for s in range(1, STORES + 1)], rows


# Station levels 0 … 4 (the packing table stops at 3). Row `level` holds the
# values at that level and the price paid to reach it; level 1 of the counter
# and the drive-through is the stationed worker.
COUNTER_COST = [0, 100, 250, 450, 700]
COUNTER_SPEED = [1.5, 1.5, 1.2, 0.9, 0.6]
MACHINE1_COST = [0, 200, 400, 700, 1100]
MACHINE2_COST = [0, 250, 500, 850, 1300]
MACHINE_SPEED = [1.0, 1.2, 1.4, 1.6, 1.8]
MACHINE_MAX = [8, 10, 12, 14, 16]
PACK_COST = [0, 250, 500, 900, 0]
PACK_SPEED = [2.0, 1.6, 1.2, 0.8, 0.8]
PACK_MAX = [20, 24, 28, 32, 32]
DRIVE_COST = [0, 150, 350, 650, 1000]
DRIVE_BONUS = [10, 10, 20, 30, 45]


def up_table():
    rows = []
    for s in range(1, STORES + 1):
        for lv in range(5):
            rows.append([
                s, lv,
                money(s, COUNTER_COST[lv], True), fmt_float(COUNTER_SPEED[lv]),
                money(s, MACHINE1_COST[lv], True), money(s, MACHINE2_COST[lv], True),
                fmt_float(MACHINE_SPEED[lv]), MACHINE_MAX[lv],
                money(s, PACK_COST[lv], True), fmt_float(PACK_SPEED[lv]), PACK_MAX[lv],
                money(s, DRIVE_COST[lv], True), money(s, DRIVE_BONUS[lv]),
            ])
    header = ["STAGE", "LEVEL", "COUNTER_COST", "COUNTER_SPEED", "MACHINE_COST_1", "MACHINE_COST_2",
              "MACHINE_SPEED", "MACHINE_MAX", "PACK_COST", "PACK_SPEED", "PACK_MAX", "DRIVE_COST", "DRIVE_PRICE"]
    return header, rows


# Staff and player levels 0 … 5. A *_COST of row n is the price of reaching
# level n (row 0 costs nothing); the other columns are the values at level n.
HR_SPEED = [1.0, 1.12, 1.24, 1.36, 1.48, 1.6]
HR_POWER = [3, 4, 5, 6, 7, 8]
HR_SPEED_COST = [0, 50, 110, 220, 400, 650]
HR_POWER_COST = [0, 50, 110, 220, 400, 650]
HR_HIRE_COST = [0, 60, 130, 260, 450, 700]
PLAYER_SPEED = [1.6, 1.72, 1.84, 1.96, 2.08, 2.2]
PLAYER_POWER = [5, 6, 7, 8, 10, 12]
PLAYER_SPEED_COST = [0, 50, 110, 220, 400, 650]
PLAYER_POWER_COST = [0, 50, 110, 220, 400, 650]
PLAYER_PRICEUP_COST = [0, 60, 140, 280, 480, 780]
CLOTHES_PRICE = 10  # store 1, profit level 0; each profit level adds 12 %
PROFIT_STEP = 0.12


def hrup_table():
    rows = []
    for s in range(1, STORES + 1):
        for lv in range(6):
            clothes = money(s, CLOTHES_PRICE * (1 + PROFIT_STEP * lv))
            rows.append([
                s, lv, fmt_float(HR_SPEED[lv]), money(s, HR_SPEED_COST[lv], True), HR_POWER[lv],
                money(s, HR_POWER_COST[lv], True), money(s, HR_HIRE_COST[lv], True),
                fmt_float(PLAYER_SPEED[lv]), money(s, PLAYER_SPEED_COST[lv], True), PLAYER_POWER[lv],
                money(s, PLAYER_POWER_COST[lv], True), money(s, PLAYER_PRICEUP_COST[lv], True),
                clothes, 2 * clothes, nice(4 * clothes),
                max(1, nice(0.3 * clothes)), max(2, nice(0.5 * clothes)),
            ])
    header = ["STAGE", "LEVEL", "HR_SPEED", "HR_SPEED_COST", "HR_POWER", "HR_POWER_COST", "HR_HIRE_COST",
              "PLAYER_SPEED", "PLAYER_SPEED_COST", "PLAYER_POWER", "PLAYER_POWER_COST", "PLAYER_PRICEUP_COST",
              "CLOTHES_PRICE", "CLOTHES_PRICE_VIP", "BOX_PRICE", "TIP_PRICE_MIN", "TIP_PRICE_MAX"]
    return header, rows


def lv_table():
    return ["LEVEL", "MIN", "MAX"], [[i + 1, lo, hi] for i, (lo, hi) in enumerate(LEVELS)]


# Rewards by stage level 1 … 4 (store 1), sized against what the store earns
# at that level (about 75, 350, 700 and 950 a minute): calming a phoning or
# waking a dozing customer pays about 20 s of income, filling a YouTuber's or
# a delivery order about 40 s, a rotation money bag (taken for an ad or
# jewels) about a minute. The timers are minutes.
REWARD_1 = [25, 120, 250, 330]
REWARD_2 = [50, 250, 500, 650]
TIME_1 = [1, 1, 1, 1]
TIME_2 = [2, 2, 2, 2]
BAG = [80, 350, 700, 950]


def special_reward_table():
    rows = []
    for s in range(1, STORES + 1):
        for lv in range(4):
            rows.append([s, lv + 1, money(s, REWARD_1[lv]), money(s, REWARD_2[lv]), TIME_1[lv], TIME_2[lv]])
    return ["STAGE", "LEVEL", "REWARD_1", "REWARD_2", "TIME_1", "TIME_2"], rows


def rotation_reward_table():
    rows = []
    for s in range(1, STORES + 1):
        for lv in range(4):
            rows.append([s, lv + 1, "2.0", 2, "2.0", 2, money(s, BAG[lv])])
    return ["STAGE", "LEVEL", "P_SPEED", "SPEED_TIME", "P_WEIGHT", "WEIGHT_TIME", "MONEY"], rows


# CustomerType: Normal 0, Vip 1, Utuber 2, Delivery 3, Call 4, Doze 5.
# Twenty customers per stage level, sent in order and then again. Orders grow
# with the level; the special customers come only once the store has rooms
# to spare.
CUSTOMER_LEVELS = [
    # nums, {row: type}
    ([1, 2, 1, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2, 2, 1, 1, 2, 1], {9: 1, 19: 1}),
    ([2, 1, 2, 2, 1, 2, 1, 2, 2, 1, 2, 1, 3, 2, 1, 2, 2, 1, 2, 2], {4: 1, 11: 1, 17: 1}),
    ([2, 2, 3, 1, 2, 2, 3, 2, 2, 1, 3, 2, 2, 3, 2, 1, 2, 3, 2, 2], {3: 1, 8: 5, 10: 1, 14: 4, 17: 1}),
    ([3, 2, 3, 2, 2, 3, 4, 2, 3, 2, 3, 2, 2, 3, 4, 2, 3, 2, 3, 2], {2: 1, 5: 3, 7: 1, 9: 5, 12: 1, 13: 2, 15: 4,
                                                                   18: 1}),
]


def customer_table():
    rows = []
    idx = 0
    for lv, (nums, types) in enumerate(CUSTOMER_LEVELS):
        for i, n in enumerate(nums):
            rows.append([idx, lv + 1, types.get(i, 0), n, 1 + (i % 2), 1 + (i % 3)])
            idx += 1
    return ["idx", "level", "type", "num", "gender", "hair"], rows


def customer_tuto_table():
    # The four customers the store-1 script sends: a VIP, a YouTuber, a
    # delivery and a phoning customer.
    rows = [[1, 1, 2, 2, 1], [2, 2, 3, 1, 2], [3, 3, 3, 2, 3], [3, 4, 2, 2, 3]]
    return ["level", "type", "num", "gender", "hair"], rows


def customer_sale_table():
    # One garment each: a sale lays out 16 and sends 16 customers.
    rows = [[1, 0, 1, 1 + (i % 2), 1 + (i % 3)] for i in range(16)]
    return ["level", "type", "num", "gender", "hair"], rows


def car_table():
    # CarType: blue 1, yellow 2, bus 3. Rows 0 … 13 come round without a
    # worker at the window; row 14 is the bus the tutorial calls for; rows 15
    # on join once a worker serves the window.
    nums = [1, 2, 1, 2, 3, 1, 2, 2, 1, 3, 2, 1, 2, 3]
    rows = [[i, 1 + (i % 2), n] for i, n in enumerate(nums)]
    rows.append([14, 3, 6])
    for i, n in enumerate([2, 3, 2, 4, 3]):
        rows.append([15 + i, 2 - (i % 2), n])
    return ["index", "type", "num"], rows


def rotation_table():
    # RotationEventType: Speed 1, Money 2, Stack 3. (Jewel 4 has no offer to
    # take it, so the plan leaves it out.)
    plan = [(1, 40, 60), (2, 40, 60), (3, 40, 60), (2, 40, 90), (1, 40, 60), (3, 40, 60), (2, 40, 60), (2, 0, 90)]
    return ["idx", "type", "time", "intervalTime"], [[i, t, tm, iv] for i, (t, tm, iv) in enumerate(plan)]


# MissionType 1 … 9, three levels each: target, reward type (1 money, 2
# jewels) and reward.
MISSION_TARGETS = {
    1: (3, 8, 15), 2: (3, 8, 15), 3: (2, 5, 10), 4: (2, 5, 10), 5: (3, 8, 15), 6: (3, 8, 15),
    7: (2, 5, 10), 8: (3, 8, 15), 9: (2, 5, 10),
}
MISSION_REWARDS = [(1, 1000), (1, 5000), (2, 10)]


def mission_table():
    rows = []
    i = 0
    for t in range(1, 10):
        for lv in range(3):
            rt, rn = MISSION_REWARDS[lv]
            rows.append([i, t, lv + 1, MISSION_TARGETS[t][lv], rt, rn])
            i += 1
    return ["index", "type", "lv", "num", "rewardType", "rewardNum"], rows


# The 23 office objects in building order, priced in store points, and the
# office space (money pile 0 … 5) each one furnishes.
OFFICE_POINTS = [10, 10, 15, 15, 20, 20, 20, 25, 25, 25, 30, 30, 30, 30, 35, 35, 35, 40, 40, 40, 45, 45, 50]
OFFICE_SPACE = [0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5]
OFFICE_MONEY = [1000, 3000, 8000, 20000, 50000, 120000]


def office_point_table():
    return ["idx", "space", "point"], [[i, OFFICE_SPACE[i], p] for i, p in enumerate(OFFICE_POINTS)]


def office_money_table():
    return ["SPACE", "REWARD_MONEY"], [[i, m] for i, m in enumerate(OFFICE_MONEY)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true", help="only report files that would change")
    args = ap.parse_args()
    assert sum(p for _, _, p in SECTIONS) == LEVELS[-1][1]
    OUT.mkdir(parents=True, exist_ok=True)
    changed = []
    tables = {
        "unlockTable": unlock_table(), "upTable": up_table(), "HRUPTable": hrup_table(), "lvTable": lv_table(),
        "specialReward": special_reward_table(), "rotationReward": rotation_reward_table(),
        "customer_st1": customer_table(), "CustomerTuto": customer_tuto_table(),
        "customer_sale": customer_sale_table(), "car_st1": car_table(), "rotation": rotation_table(),
        "mission": mission_table(), "officePoint": office_point_table(), "officeMoney": office_money_table(),
    }
    for name, (header, rows) in tables.items():
        write(name, header, rows, args.check, changed)
    if changed:
        print(("would change: " if args.check else "wrote: ") + ", ".join(changed))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
