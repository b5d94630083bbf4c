#!/usr/bin/env python3
"""A rough lane simulation of main-line battles, for tuning the Unit, Level and Wave tables.

    python3 tools/content/balance_sim.py            # the standard scenarios, exit 1 if one fails
    python3 tools/content/balance_sim.py 1 2 3 -v   # timeline 1, player age 2, enemy age 3, verbose

It reads the committed text tables and plays a battle on a straight lane: units walk at their speed,
pick the nearest opponent, hit it every AttackDuration once in reach (projectiles land at once), and
bases stand at both ends. Crowding, splash and skills are left out, so the outcome is a guide for
the designer, not a replay of the game. Standard library only.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_content as cc  # noqa: E402

SCALE = 0.47
WIDTH = 0.4          # capsule width of a unit
BASE_X = 2.5         # units spawn at x = -2.5 and +2.5, just in front of their base
FRONT = 2.8          # front edges of the bases (see content-needs: spawns in front of the edge)
DT = 0.05


def load():
    problems = cc.Problems()
    tables = {}
    for name in ("Unit", "Level", "Wave", "DungeonI", "DungeonII"):
        with open(os.path.join(cc.TABLE_DIR, name + ".txt"), encoding="utf-8") as fh:
            tables[name] = cc.parse_table(name, fh.read(), problems)
    if problems:
        raise SystemExit("\n".join(problems))
    return tables


def level_row(tables, timeline, age):
    folded = (timeline - 1) % 7 + 1
    for row in tables["Level"].values():
        if row["Timeline"] == folded and row["Age"] == age:
            return row
    raise KeyError((timeline, age))


def enemy_difficulty(timeline):
    return 1.2 ** (timeline - 1)


class Unit:
    def __init__(self, row, enemy, mult, x):
        self.row = row
        self.enemy = enemy
        self.hp = row["Hp"] * mult
        self.dmg = row["Damage"] * mult
        self.speed = row["MoveSpeed"] * SCALE
        self.reach = row["AttackRange"] * SCALE
        self.cool = 0.0
        self.x = x


def battle(tables, timeline, age, enemy_age, slots=(1,), food_level=0, base_level=0, policy="steady",
           verbose=False, limit=900.0, dungeon=None):
    units = tables["Unit"]
    if dungeon is None:
        own = level_row(tables, timeline, age)
        foe = level_row(tables, timeline, enemy_age)
        foe_units = foe["Units"]
        schedule = cc.parse_schedule(tables["Wave"][foe["WaveConfig"]]["SpawnConfig"])
        p_own = 3.0 ** (age - 1)
        p_foe = 3.0 ** (enemy_age - 1) * enemy_difficulty(timeline)
        b = 2 * 3 ** (age - 1)
        our_base = max(b * 1.15 ** base_level, b + base_level)
        enemy_base = 500.0 * 3 ** (enemy_age - 1) * 1.2 ** (timeline - 1)
        food_rate = food_level * 0.02 + 0.18
        cost = own["UnitFood"]
    else:
        # (table, level): zombie rush or legends; no enemy base, the kill count decides.
        name, lv = dungeon
        row = tables[name][(lv - 1) // 10 + 1]
        own = tables["Level"][row["PlayerAge"]]
        foe_units = row["EnemyUnits"] if name == "DungeonI" else tables["Level"][row["EnermyAge"]]["Units"]
        schedule = cc.parse_schedule(tables["Wave"][row["WaveConfig"][(lv - 1) % 10]]["SpawnConfig"])
        p_own = row["SelfHpMultiple"][0] / 100.0
        p_foe = row["EnermyHpMultiple"][0] / 100.0
        our_base = float(row["BaseHp"])
        enemy_base = float("inf")
        food_rate = float(row["FoodSpeed"])
        cost = [3, 5, 7]
        timeline, enemy_age = 0, 1
        foe = {"EnemyBaseCoin": 0}
    enemy_base_max = enemy_base
    kills, to_kill = 0, sum(c for _, c, _ in schedule)
    food, food_clock = cost[0] - 3, 0.0
    time, wave, pending = 0.0, 0, []
    ours, theirs = [], []
    cycle = [s for s in (3, 2, 1, 1) if s in slots] or [1]
    next_pick = 0
    coins = 0.0
    sent = 0
    while time < limit:
        time += DT
        food_clock += DT
        if food_clock >= 1.0 / food_rate:
            food_clock = 0.0
            food += 1
        if policy == "steady":
            # Hold the lane first: with nothing of ours on the field, send the cheapest unit.
            slot = cycle[next_pick % len(cycle)] if ours else 1
            if food >= cost[slot - 1]:
                food -= cost[slot - 1]
                ours.append(Unit(units[own["Units"][slot - 1]], False, p_own, -BASE_X))
                next_pick += 1
                sent += 1
        while wave < len(schedule) and time >= schedule[wave][0]:
            _, count, pos = schedule[wave]
            pending += [(time + 0.1 * i, foe_units[pos - 1]) for i in range(count)]
            wave += 1
        for p in [p for p in pending if p[0] <= time]:
            pending.remove(p)
            theirs.append(Unit(units[p[1]], True, p_foe, BASE_X))
        for side, others in ((ours, theirs), (theirs, ours)):
            for u in side:
                direction = -1.0 if u.enemy else 1.0
                base_d = (u.x - -FRONT) if u.enemy else (FRONT - u.x)
                target, d = None, base_d
                for o in others:
                    od = abs(o.x - u.x) - WIDTH / 2
                    if od < d:
                        target, d = o, od
                u.cool -= DT
                if u.reach >= d - WIDTH / 2:
                    if u.cool <= 0:
                        u.cool = u.row["AttackDuration"]
                        hit = u.dmg
                        if (u.enemy and timeline == 1 and enemy_age == 1 and target is not None
                                and u.row["Type"] == 1 and target.row["Type"] == 1):
                            hit -= 0.2
                        if target is not None:
                            target.hp -= hit
                        elif u.enemy:
                            our_base -= hit
                        else:
                            dealt = min(hit, enemy_base)
                            enemy_base -= hit
                            coins += dealt * foe["EnemyBaseCoin"]
                else:
                    u.x += direction * u.speed * DT
        for u in [u for u in theirs if u.hp <= 0]:
            theirs.remove(u)
            kills += 1
            coins += 18 * 8 ** (enemy_age - 1) * (4.0 / 3.0) ** (u.row["Type"] - 1)
        ours[:] = [u for u in ours if u.hp > 0]
        if our_base <= 0 or enemy_base <= 0 or (dungeon and kills >= to_kill):
            break
    won = our_base > 0 and (enemy_base <= 0 or (dungeon is not None and kills >= to_kill))
    result = {"won": won, "time": round(time, 1), "coins": int(coins), "sent": sent,
              "enemies": sum(c for _, c, _ in schedule),
              "enemy_base_left": round(max(enemy_base, 0) / enemy_base_max, 2) if dungeon is None else None}
    if verbose:
        print(result)
    return result


SCENARIOS = [
    # (what, timeline, age, enemy age, slots, food level, base level, policy, must win)
    ("first battle, sending nothing", 1, 1, 1, (1,), 0, 0, "none", False),
    ("first battle, sending steadily", 1, 1, 1, (1,), 0, 0, "steady", True),
    ("age 1, two slots, food 5, vs enemy age 1", 1, 1, 1, (1, 2), 5, 2, "steady", True),
    ("age 1 without upgrades vs enemy age 2", 1, 1, 2, (1,), 0, 0, "steady", False),
    ("age 2 upgraded vs enemy age 2", 1, 2, 2, (1, 2, 3), 15, 8, "steady", True),
    ("age 3 upgraded vs enemy age 3", 1, 3, 3, (1, 2, 3), 25, 12, "steady", True),
    ("age 4 upgraded vs enemy age 4", 1, 4, 4, (1, 2, 3), 35, 16, "steady", True),
    ("age 5 upgraded vs enemy age 5", 1, 5, 5, (1, 2, 3), 45, 20, "steady", True),
    ("age 6 upgraded vs enemy age 6", 1, 6, 6, (1, 2, 3), 55, 24, "steady", True),
    ("age 3, one slot, no upgrades, vs enemy age 3", 1, 3, 3, (1,), 0, 0, "steady", False),
    ("age 3 upgraded vs enemy age 4", 1, 3, 4, (1, 2, 3), 25, 12, "steady", False),
    ("timeline 2, age 6 upgraded vs enemy age 6", 2, 6, 6, (1, 2, 3), 55, 24, "steady", True),
    ("timeline 7, age 6 upgraded vs enemy age 6", 7, 6, 6, (1, 2, 3), 55, 24, "steady", False),
]


DUNGEONS = [
    # (what, table, level, slots, must win): fresh players field only what the row gives them.
    ("zombie rush 1", "DungeonI", 1, (1, 2, 3), True),
    ("zombie rush 10", "DungeonI", 10, (1, 2, 3), True),
    ("zombie rush 20", "DungeonI", 20, (1, 2, 3), True),
    ("zombie rush 100, no collection", "DungeonI", 100, (1, 2, 3), False),
    ("legends 1", "DungeonII", 1, (1, 2, 3), True),
    ("legends 20", "DungeonII", 20, (1, 2, 3), True),
    ("legends 100, no collection", "DungeonII", 100, (1, 2, 3), False),
]


def main(argv):
    tables = load()
    if len(argv) >= 3 and argv[0].isdigit():
        battle(tables, int(argv[0]), int(argv[1]), int(argv[2]), slots=(1, 2, 3), food_level=10, verbose=True)
        return 0
    failed = 0
    for what, t, a, e, slots, fl, bl, policy, must_win in SCENARIOS:
        r = battle(tables, t, a, e, slots, fl, bl, policy)
        ok = r["won"] == must_win
        failed += not ok
        print("%-4s %-40s %s" % ("ok" if ok else "FAIL", what, r))
    for what, name, lv, slots, must_win in DUNGEONS:
        r = battle(tables, 1, 1, 1, slots, dungeon=(name, lv))
        ok = r["won"] == must_win
        failed += not ok
        print("%-4s %-40s %s" % ("ok" if ok else "FAIL", what, r))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
