#!/usr/bin/env python3
"""Prints the expected raw Fix64 results of the battle geometry test tables.

The arithmetic is written here in plain Python integers, apart from the C++ code under test:
raw = value * 2^32; products and quotients truncate toward zero, then saturate at the int64
ends; the square root is the exact floor of sqrt(raw * 2^32). Run it and paste the rows into
tests/battle/geometry/BattleCollisionExtensionTest.cpp when the cases change.
"""

ONE = 1 << 32
HALF = 1 << 31
MAX = (1 << 63) - 1
MIN = -(1 << 63)


def sat(v):
    return max(MIN, min(MAX, v))


def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def add(a, b):
    return sat(a + b)


def sub(a, b):
    return sat(a - b)


def mul(a, b):
    return sat(trunc_div(a * b, ONE))


def div(a, b):
    return sat(trunc_div(a * ONE, b))


def isqrt(n):
    if n < 2:
        return n
    x = 1 << ((n.bit_length() + 1) // 2)
    while True:
        y = (x + n // x) // 2
        if y >= x:
            return x
        x = y


def sqrt(a):
    return isqrt(a * ONE)


def fx(value):
    """A decimal literal such as '2.5' as its raw value (exact for the values used here)."""
    from fractions import Fraction
    f = Fraction(value) * ONE
    return trunc_div(f.numerator, f.denominator)


def length(x, y):
    return sqrt(add(mul(x, x), mul(y, y)))


def move_towards(fx_, fy, tx, ty, m):
    dx, dy = sub(tx, fx_), sub(ty, fy)
    sq = add(mul(dx, dx), mul(dy, dy))
    if sq == 0 or (m >= 0 and sq <= mul(m, m)):
        return tx, ty
    ln = sqrt(sq)
    return add(fx_, mul(div(dx, ln), m)), add(fy, mul(div(dy, ln), m))


def move_towards_delta(fx_, fy, tx, ty, m):
    dx, dy = sub(tx, fx_), sub(ty, fy)
    sq = add(mul(dx, dx), mul(dy, dy))
    if sq == 0 or (m >= 0 and sq <= mul(m, m)):
        return dx, dy
    ln = sqrt(sq)
    return mul(div(dx, ln), m), mul(div(dy, ln), m)


MOVE_CASES = [
    # from, to, max distance
    (("0", "0"), ("3", "4"), "2.5"),
    (("0", "0"), ("3", "4"), "5"),
    (("0", "0"), ("3", "4"), "100"),
    (("0", "0"), ("3", "4"), "0"),
    (("0", "0"), ("3", "4"), "-1"),
    (("1", "1"), ("2", "3"), "1"),
    (("-7.25", "3.5"), ("10", "-20.75"), "3"),
    (("5", "5"), ("5", "5"), "-2"),
]


def raw_pair(p):
    return fx(p[0]), fx(p[1])


def point_to_rect(px, py, cx, cy, w, h):
    minx, miny = sub(cx, mul(w, HALF)), sub(cy, mul(h, HALF))
    maxx, maxy = add(cx, mul(w, HALF)), add(cy, mul(h, HALF))
    if px < minx:
        if py < miny:
            return length(sub(px, minx), sub(py, miny))
        if py > maxy:
            return length(sub(px, minx), sub(py, maxy))
        return sub(minx, px)
    if px > maxx:
        if py < miny:
            return length(sub(px, maxx), sub(py, miny))
        if py > maxy:
            return length(sub(px, maxx), sub(py, maxy))
        return sub(px, maxx)
    if py < miny:
        return sub(miny, py)
    if py > maxy:
        return sub(py, maxy)
    return 0


def distance(src, dst):
    """Colliders as (kind, x, y, sx, sy) with kind 'c' or 'r'."""
    _, ax, ay, asx, _ = src
    kind, bx, by, bsx, bsy = dst
    if kind == "r":
        return point_to_rect(ax, ay, bx, by, bsx, bsy)
    return sub(sub(length(sub(bx, ax), sub(by, ay)), asx), bsx)


DISTANCE_CASES = [
    (("c", "0", "0", "1", "0"), ("c", "3", "0", "2", "0")),
    (("c", "0", "0", "2", "0"), ("c", "3", "0", "2", "0")),
    (("c", "0", "0", "1", "0"), ("c", "1", "1", "1", "0")),
    (("c", "5", "0", "2", "0"), ("r", "0", "0", "4", "2")),
    (("r", "0", "0", "4", "100"), ("c", "10", "0", "1", "0")),
    (("c", "3", "3", "9", "0"), ("r", "2", "2", "4", "4")),
    (("c", "0", "2", "1", "0"), ("r", "2", "2", "4", "4")),
    (("c", "-3", "-4", "1", "0"), ("r", "2", "2", "4", "4")),
    (("c", "7", "8", "1", "0"), ("r", "2", "2", "4", "4")),
    (("c", "-3", "8", "1", "0"), ("r", "2", "2", "4", "4")),
    (("c", "7", "-4", "1", "0"), ("r", "2", "2", "4", "4")),
    (("c", "-1", "2", "1", "0"), ("r", "2", "2", "4", "4")),
    (("c", "6.5", "2", "1", "0"), ("r", "2", "2", "4", "4")),
    (("c", "2", "-1.25", "1", "0"), ("r", "2", "2", "4", "4")),
    (("c", "2", "7", "1", "0"), ("r", "2", "2", "4", "4")),
    (("c", "-1", "-1", "1", "0"), ("r", "2", "2", "4", "4")),
]


def main():
    print("// MoveTowards: from, to, max -> point")
    for f, t, m in MOVE_CASES:
        (ax, ay), (bx, by), mm = raw_pair(f), raw_pair(t), fx(m)
        rx, ry = move_towards(ax, ay, bx, by, mm)
        print(f"{{{{{ax}, {ay}}}, {{{bx}, {by}}}, {mm}, {{{rx}, {ry}}}}},")
    print("// MoveTowardsDelta: from, to, max -> step")
    for f, t, m in MOVE_CASES:
        (ax, ay), (bx, by), mm = raw_pair(f), raw_pair(t), fx(m)
        rx, ry = move_towards_delta(ax, ay, bx, by, mm)
        print(f"{{{{{ax}, {ay}}}, {{{bx}, {by}}}, {mm}, {{{rx}, {ry}}}}},")
    print("// Length")
    for x, y in [("3", "4"), ("1", "2"), ("-7.25", "3.5"), ("0", "0"), ("0.00001", "0")]:
        print(f"{{{fx(x)}, {fx(y)}, {length(fx(x), fx(y))}}},")
    print("// Distance: source, target -> gap")
    for a, b in DISTANCE_CASES:
        ra = (a[0],) + tuple(fx(v) for v in a[1:])
        rb = (b[0],) + tuple(fx(v) for v in b[1:])
        print(f"{{{a}, {b}, {distance(ra, rb)}}},")
    print("// Normalize")
    for x, y in [("3", "4"), ("1", "2"), ("-7.25", "3.5")]:
        ln = length(fx(x), fx(y))
        print(f"{{{fx(x)}, {fx(y)}, {div(fx(x), ln)}, {div(fx(y), ln)}}},")


if __name__ == "__main__":
    main()
