#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Builds the golden volume reports of `rilievo volume --report` from the
column tables of the report layout, with the standard library only.

Each case is a model (OFF, faces written clockwise so they stay as given),
the command's options and the expected report, computed here from the
geometry: plan and surface areas by cross products, volumes as the mean
height difference times the plan area. Run it to rebuild golden/*.txt."""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "golden")

# The report's numbered texts.
T = {
    10540: "CALCOLO DEI VOLUMI - ", 10541: "Calcolo esteso a tutto il modello del terreno",
    10542: "Calcolo limitato al contorno assegnato", 10543: "Piano di riferimento orizzontale a quota ",
    10544: "Piano di riferimento ", 10545: "passante per tre punti",
    10546: "passante per tre punti, traslato per compensare sterro e riporto",
    10547: "passante per il punto base", 10548: "Pendenze del piano", 10549: "Numero", 10550: "Nome",
    10551: "           Nord", 10552: "            Est", 10553: "          Quota",
    10554: "Azimut (gon)        ", 10555: "Prima pendenza (%)  ", 10556: "Seconda pendenza (%)",
    10557: "Piano traslato per compensare sterro e riporto", 10558: "Rapporto riporto/sterro: ",
    10565: "Superficie planimetrica (mq) ", 10566: "Superficie reale (mq)        ",
    10567: "Volume di sterro (mc)        ", 10568: "Volume di riporto (mc)       ",
    10569: "Sterro eccedente (mc)        ", 10570: "Riporto eccedente (mc)       ",
    10573: "Tri.", 10574: "           Nord", 10575: "            Est", 10576: "Quota terr.", 10577: "Quota rif.",
    10578: "     Area piana", 10579: "     Area reale", 10580: "         Volume", 10581: "           Lato",
    10582: "   Semip.-lato", 10583: "Semiperimetro", 10584: "               ",
}
NL = "\r\n"


def num(v, w, d):
    s = f"{v:.{d}f}"
    if s.startswith("-") and set(s[1:]) <= set("0."):
        s = s[1:]
    return s.rjust(w)


def rj(s, n):
    return s.rjust(n)


MODEL_A = [(0, 0, 2), (10, 0, 3), (10, 10, 5), (0, 10, 4)], [(0, 3, 2), (0, 2, 1)]
MODEL_X = [(0, 0, 0), (10, 0, 10), (10, 10, 10), (0, 10, 0)], [(0, 3, 2), (0, 2, 1)]


def write_off(path, model):
    v, f = model
    with open(path, "w", newline="\n") as out:
        out.write(f"OFF\n{len(v)} {len(f)} 0\n")
        for p in v:
            out.write("%r %r %r\n" % tuple(float(c) for c in p))
        for t in f:
            out.write("3 %d %d %d\n" % t)


def triangles(model):
    v, f = model
    return [[v[i] for i in t] for t in f]


def piece(t, plane):
    a, b, c = plane
    ref = [a * x + b * y + c for x, y, _ in t]
    sides = [math.hypot(t[(i + 1) % 3][0] - t[i][0], t[(i + 1) % 3][1] - t[i][1]) for i in range(3)]
    s = sum(sides) / 2
    ux, uy, uz = (t[1][k] - t[0][k] for k in range(3))
    vx, vy, vz = (t[2][k] - t[0][k] for k in range(3))
    area = abs(ux * vy - uy * vx) / 2
    surf = math.sqrt((uy * vz - uz * vy) ** 2 + (uz * vx - ux * vz) ** 2 + (ux * vy - uy * vx) ** 2) / 2
    zm = sum(p[2] for p in t) / 3
    rm = sum(ref) / 3
    return dict(ref=ref, sides=sides, s=s, area=area, surf=surf, zm=zm, rm=rm, vol=(zm - rm) * area)


def headings(level):
    out = NL + rj(T[10573], 4)
    if level == 1:
        out += T[10574] + T[10575] + rj(T[10576], 12) + rj(T[10577], 12) + T[10578] + T[10579] + T[10580]
    elif level == 2:
        out += T[10581] + T[10582] + NL
        out += rj(T[10583], 19) + T[10584] + rj(T[10576], 12) + rj(T[10577], 12) + T[10578] + T[10579] + T[10580]
    else:
        out += rj(T[10574], 13) + rj(T[10575], 13) + rj(T[10581], 13) + rj(T[10582], 13) + NL
        out += (rj(T[10583], 43) + rj(T[10584], 13) + rj(T[10576], 11) + rj(T[10577], 11) + rj(T[10578], 14) +
                rj(T[10579], 14) + rj(T[10580], 14))
    return out + NL + NL + NL


def piece_lines(level, t, r):
    out = ""
    for i, (x, y, z) in enumerate(t):
        side, ref = r["sides"][i], r["ref"][i]
        if level == 1:
            out += num(y, 19, 3) + num(x, 15, 3) + num(z, 12, 3) + num(ref, 12, 3) + NL
        elif level == 2:
            out += num(side, 19, 3) + num(r["s"] - side, 15, 3) + num(z, 12, 3) + num(ref, 12, 3) + NL
        else:
            out += (num(y, 17, 3) + num(x, 13, 3) + num(side, 13, 3) + num(r["s"] - side, 13, 3) + num(z, 11, 3) +
                    num(ref, 11, 3) + NL)
    if level == 1:
        out += " " * 34 + num(r["zm"], 12, 3) + num(r["rm"], 12, 3)
    elif level == 2:
        out += num(r["s"], 19, 3) + " " * 15 + num(r["zm"], 12, 3) + num(r["rm"], 12, 3)
    else:
        out += " " * 30 + num(r["s"], 13, 3) + " " * 13 + num(r["zm"], 11, 3) + num(r["rm"], 11, 3)
    w = 14 if level == 3 else 15
    return out + num(r["area"], w, 2) + num(r["surf"], w, 2) + num(r["vol"], w, 2) + NL


def totals(title, mode_lines, area, surf, cut, fill, k=None):
    out = NL + T[10540] + title + NL + NL + T[10541] + NL + NL
    if k is not None:
        out += T[10557] + NL + T[10558] + num(k, 0, 3) + NL + NL
    out += mode_lines
    out += NL + NL + T[10565] + num(area, 18, 2) + NL + NL + T[10566] + num(surf, 18, 2) + NL + NL
    out += T[10567] + num(cut, 18, 2)
    kk = 1.0 if k is None else k
    if k is not None and k != 1:
        out += "   *    " + num(k, 0, 3) + "   =    " + num(cut * k, 0, 2)
    out += NL + NL + NL + T[10568] + num(fill, 18, 2) + NL + NL
    if cut * kk - fill >= 0.005:
        out += T[10569] + num(cut * kk - fill, 18, 2) + NL
    else:
        out += T[10570] + num(fill - cut * kk, 18, 2) + NL
    return out


def run_plain(model, plane):
    """Totals of a model none of whose triangles crosses the plane."""
    rs = [piece(t, plane) for t in triangles(model)]
    cut = sum(r["vol"] for r in rs if r["vol"] > 0)
    fill = -sum(r["vol"] for r in rs if r["vol"] <= 0)
    return rs, sum(r["area"] for r in rs), sum(r["surf"] for r in rs), cut, fill


def cases():
    out = []
    h = 1.0
    rs, area, surf, cut, fill = run_plain(MODEL_A, (0, 0, h))
    mode_h = T[10543] + num(h, 8, 3) + NL
    for level in (1, 2, 3):
        body = headings(level)
        for i, (t, r) in enumerate(zip(triangles(MODEL_A), rs)):
            body += num(i + 1, 4, 0) + NL + piece_lines(level, t, r)
        body += totals("model_a.off", mode_h, area, surf, cut, fill)
        out.append((f"level{level}", "model_a.off", ["--plane", "1", "--detail", str(level)], body))
    out.append(("level0_horizontal", "model_a.off", ["--plane", "1"], totals("model_a.off", mode_h, area, surf, cut, fill)))
    # Three points: z = 0.1x + 0.05y.
    pts = [(0, 0, 0), (10, 0, 1), (0, 10, 0.5)]
    _, area, surf, cut, fill = run_plain(MODEL_A, (0.1, 0.05, 0))
    lines = T[10544] + T[10545] + NL + NL + rj(T[10549], 10) + rj(T[10550], 20) + T[10551] + T[10552] + T[10553] + NL
    for i, (x, y, z) in enumerate(pts):
        lines += num(i + 1, 10, 0) + rj(f"P{i + 1}", 20) + num(y, 15, 3) + num(x, 15, 3) + num(z, 15, 3) + NL
    piano = ",".join("%r" % float(c) for p in pts for c in p)
    out.append(("level0_three_points", "model_a.off", ["--plane", piano], totals("model_a.off", lines, area, surf, cut, fill)))
    # Gradient: base east 2, north 7, height 1, azimuth 50 gon, 2 % along it,
    # −1 % across; the base point is listed north, east, height as the
    # headings say.
    e0, n0, h0 = 2.0, 7.0, 1.0
    th = 50 * math.pi / 200
    a = (2 * math.sin(th) - 1 * math.cos(th)) / 100
    b = (2 * math.cos(th) + 1 * math.sin(th)) / 100
    _, area, surf, cut, fill = run_plain(MODEL_A, (a, b, h0 - e0 * a - n0 * b))
    lines = (T[10544] + T[10547] + NL + rj(T[10550], 20) + T[10551] + T[10552] + T[10553] + NL + rj("P0", 20) +
             num(n0, 15, 3) + num(e0, 15, 3) + num(h0, 15, 3) + NL + NL + NL + T[10548] + NL + T[10555] +
             num(2, 12, 3) + NL + T[10556] + num(-1, 12, 3) + NL + T[10554] + num(50, 12, 4) + NL)
    out.append(("level0_gradient", "model_a.off", ["--gradient", "%r,%r,%r,50,2,-1" % (e0, n0, h0)],
                totals("model_a.off", lines, area, surf, cut, fill)))
    # A given plane prints no plane block.
    _, area, surf, cut, fill = run_plain(MODEL_A, (0.01, 0.02, 0.5))
    out.append(("level0_given", "model_a.off", ["--plane", "0.01,0.02,0.5"], totals("model_a.off", "", area, surf, cut, fill)))
    # Balanced on z = x over [0, 10]²: fill = k·cut at h = 10√k/(1 + √k),
    # cut = 10(10 − h)²/2.
    for k, name in ((2.0, "level0_balanced_k2"), (1.0, "level0_balanced_k1")):
        h = 10 * math.sqrt(k) / (1 + math.sqrt(k))
        cut = 5 * (10 - h) ** 2
        surf = 100 * math.sqrt(2)
        out.append((name, "model_x.off", ["--balance", "%r" % k],
                    totals("model_x.off", T[10543] + num(h, 8, 3) + NL, 100, surf, cut, k * cut, k)))
    return out


def main():
    os.makedirs(GOLDEN, exist_ok=True)
    write_off(os.path.join(GOLDEN, "model_a.off"), MODEL_A)
    write_off(os.path.join(GOLDEN, "model_x.off"), MODEL_X)
    with open(os.path.join(GOLDEN, "cases.txt"), "w", newline="\n") as idx:
        for name, model, args, body in cases():
            with open(os.path.join(GOLDEN, name + ".txt"), "w", newline="") as f:
                f.write(body)
            idx.write("\t".join([name, model] + args) + "\n")


if __name__ == "__main__":
    main()
