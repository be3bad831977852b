#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""`rilievo volume` against independent computations.

- Reports: the golden files of volume/make_golden.py (standard library).
- Boundaries: every triangle clipped by the polygon with shapely, the part on
  each side of the plane found by shapely too, volumes as area times the
  height difference at the part's centroid (exact for a linear difference).
- The best-fit plane at national offsets: numpy's lstsq on centred coordinates.
- Found planes: scipy.optimize minimising an independent prism computation of
  the same objectives on the same triangles; ours must reach its minimum
  within 1e-5 of the objective.
- Between two models: shapely's overlay of the two triangulations.
Exit 77 (skipped) when numpy, scipy or shapely is missing."""
import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RILIEVO = sys.argv[1]
OUT = sys.argv[2]
os.makedirs(OUT, exist_ok=True)
ENV = dict(os.environ, RILIEVO_HOME=os.path.dirname(os.path.dirname(HERE)))
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def run(args, status=0):
    r = subprocess.run([RILIEVO, "volume"] + args, capture_output=True, env=ENV)
    if r.returncode != status:
        failures.append(f"exit {r.returncode} != {status} for {args}: {r.stderr.decode()}")
        print("FAIL:", failures[-1])
    return r


def near(a, b, rel, what, absolute=1e-9):
    check(abs(a - b) <= rel * max(abs(a), abs(b)) + absolute, f"{what}: {a!r} vs {b!r}")


# --- golden reports ----------------------------------------------------------
golden = os.path.join(HERE, "volume", "golden")
with open(os.path.join(golden, "cases.txt")) as idx:
    for line in idx:
        name, model, *args = line.rstrip("\n").split("\t")
        rep = os.path.join(OUT, name + ".txt")
        run([os.path.join(golden, model), "--report", rep] + args)
        with open(rep, "rb") as f:
            got = f.read()
        with open(os.path.join(golden, name + ".txt"), "rb") as f:
            want = f.read()
        check(got == want, f"report {name} differs from the golden file")

try:
    import numpy as np
    from scipy import optimize
    from shapely.geometry import Polygon, box
except ImportError as e:
    print("skipped the numeric oracles:", e)
    # CI installs the oracles: there a missing module is a failure, not a skip.
    sys.exit(1 if failures or os.environ.get("CI") == "true" else 77)


def write_off(path, vertices, faces):
    with open(path, "w") as f:
        f.write(f"OFF\n{len(vertices)} {len(faces)} 0\n")
        for v in vertices:
            f.write("%r %r %r\n" % tuple(float(c) for c in v))
        for t in faces:
            f.write("3 %d %d %d\n" % tuple(t))


def grid_model(x0, y0, h, n, zf, rng, jitter=0.0):
    v, f = [], []
    for j in range(n + 1):
        for i in range(n + 1):
            x = x0 + i * h + (rng.uniform(-jitter, jitter) if 0 < i < n else 0)
            y = y0 + j * h + (rng.uniform(-jitter, jitter) if 0 < j < n else 0)
            v.append((x, y, zf(x, y)))
    for j in range(n):
        for i in range(n):
            a, b, c, d = j * (n + 1) + i, j * (n + 1) + i + 1, (j + 1) * (n + 1) + i + 1, (j + 1) * (n + 1) + i
            if rng.uniform() < 0.5:
                f += [(a, c, b), (a, d, c)]
            else:
                f += [(a, d, b), (b, d, c)]
    return v, f


def plane_of(t):
    (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = t
    m = np.array([[x1 - x0, y1 - y0], [x2 - x0, y2 - y0]])
    a, b = np.linalg.solve(m, [z1 - z0, z2 - z0])
    return a, b, z0 - a * x0 - b * y0


def clip_volumes(model, plane, region=None):
    """Cut, fill and plan area of the ground against the plane within region."""
    v, f = model
    pa, pb, pc = plane
    cut = fill = area = 0.0
    for t in f:
        tri = [v[i] for i in t]
        poly = Polygon([(p[0], p[1]) for p in tri])
        if region is not None:
            poly = poly.intersection(region)
        if poly.is_empty or poly.area == 0:
            continue
        ga, gb, gc = plane_of(tri)
        da, db, dc = ga - pa, gb - pb, gc - pc   # ground − plane, linear
        area += poly.area
        xs = [p[0] for p in tri]
        ys = [p[1] for p in tri]
        big = box(min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1)
        # The half of the box where the difference is positive, as a polygon.
        half = halfplane(da, db, dc, big)
        for part, sign in ((poly.intersection(half), 1), (poly.difference(half), -1)):
            if part.is_empty or part.area == 0:
                continue
            cx, cy = part.centroid.x, part.centroid.y
            vol = part.area * (da * cx + db * cy + dc)
            if sign > 0:
                cut += max(vol, 0)
                fill += max(-vol, 0)
            else:
                fill += max(-vol, 0)
                cut += max(vol, 0)
    return cut, fill, area


def halfplane(a, b, c, bx):
    """{a·x + b·y + c ≥ 0} ∩ bx, by clipping the box's ring."""
    ring = list(bx.exterior.coords)[:-1]
    out = []
    for i in range(len(ring)):
        p, q = ring[i], ring[(i + 1) % len(ring)]
        fp, fq = a * p[0] + b * p[1] + c, a * q[0] + b * q[1] + c
        if fp >= 0:
            out.append(p)
        if (fp >= 0) != (fq >= 0):
            s = fp / (fp - fq)
            out.append((p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1])))
    return Polygon(out) if len(out) >= 3 else Polygon()


rng = np.random.default_rng(19)

# --- boundaries against shapely ---------------------------------------------
ox, oy = 1512000.0, 4987000.0
zf = lambda x, y: 100 + 3 * math.sin((x - ox) / 9) + 2 * math.cos((y - oy) / 7) + 0.05 * (x - ox)
model = grid_model(ox, oy, 5, 12, zf, rng, jitter=1.2)
off = os.path.join(OUT, "terrain.off")
write_off(off, *model)
boundaries = {
    # concave, vertices inside triangles
    "concave": [(3.3, 2.1), (55.7, 4.4), (57.2, 31.9), (31.4, 29.3), (29.8, 57.5), (4.1, 55.2)],
    # a comb whose teeth cut many triangles
    "comb": [(1, 1), (59, 1), (59, 59), (45, 59), (45, 20), (35, 20), (35, 59), (20, 59), (20, 20), (12, 20), (12, 59), (1, 59)],
    # along the model's outer edges and its grid lines (first and last rows
    # and columns are not moved)
    "edges": [(0, 0), (60, 0), (60, 60), (0, 60)],
}
for name, pts in boundaries.items():
    pts = [(ox + x, oy + y) for x, y in pts]
    bfile = os.path.join(OUT, f"boundary_{name}.txt")
    with open(bfile, "w") as f:
        f.write("".join("%r %r\n" % p for p in pts))
    region = Polygon(pts)
    for h in (100.0, 102.5):
        r = run([off, "--plane", repr(h), "--boundary", bfile, "--json"])
        got = json.loads(r.stdout)
        cut, fill, area = clip_volumes(model, (0, 0, h), region)
        near(got["plan_area"], area, 1e-9, f"{name} h={h} plan area")
        near(got["cut"], cut, 1e-8, f"{name} h={h} cut")
        near(got["fill"], fill, 1e-8, f"{name} h={h} fill")
# a boundary around the whole model equals none
far = os.path.join(OUT, "boundary_far.txt")
with open(far, "w") as f:
    f.write("%r %r\n%r %r\n%r %r\n%r %r\n" % (ox - 9, oy - 9, ox + 70, oy - 9, ox + 70, oy + 70, ox - 9, oy + 70))
a = json.loads(run([off, "--plane", "101", "--json"]).stdout)
b = json.loads(run([off, "--plane", "101", "--boundary", far, "--json"]).stdout)
for key in ("plan_area", "surface_area", "cut", "fill"):
    near(a[key], b[key], 1e-12, f"whole-model boundary {key}")

# --- best-fit plane and found planes ----------------------------------------
small = grid_model(ox, oy, 10, 5, zf, rng, jitter=2.5)
soff = os.path.join(OUT, "small.off")
write_off(soff, *small)
V = np.array(small[0])
F = np.array(small[1])
# every vertex of every triangle
P = V[F.reshape(-1)]
cx, cy = P[:, 0].mean(), P[:, 1].mean()
A = np.c_[P[:, 0] - cx, P[:, 1] - cy, np.ones(len(P))]
sol = np.linalg.lstsq(A, P[:, 2], rcond=None)[0]
lsq = (sol[0], sol[1], sol[2] - sol[0] * cx - sol[1] * cy)

T = V[F]          # triangles × 3 × 3
AREA = 0.5 * np.abs((T[:, 1, 0] - T[:, 0, 0]) * (T[:, 2, 1] - T[:, 0, 1]) - (T[:, 2, 0] - T[:, 0, 0]) * (T[:, 1, 1] - T[:, 0, 1]))


def prisms(a, b, c):
    """Cut and fill by the exact integral of the positive and negative parts
    of a linear difference over each triangle."""
    d = T[:, :, 2] - (a * T[:, :, 0] + b * T[:, :, 1] + c)
    cut = fill = 0.0
    for ar, dd in zip(AREA, d):
        pos = [x for x in dd if x > 0]
        neg = [x for x in dd if x <= 0]
        if not pos:
            fill -= ar * dd.mean()
        elif not neg:
            cut += ar * dd.mean()
        elif len(pos) == 1:
            p = pos[0]
            part = ar * p ** 3 / (3 * (p - neg[0]) * (p - neg[1]))
            cut += part
            fill += part - ar * dd.mean()
        else:
            n = neg[0]
            part = ar * (-n) ** 3 / (3 * (pos[0] - n) * (pos[1] - n))
            fill += part
            cut += part + ar * dd.mean()
    return cut, fill


def balanced_c(a, b, k):
    h = T[:, :, 2] - a * T[:, :, 0] - b * T[:, :, 1]
    f = lambda c: prisms(a, b, c)[1] - k * prisms(a, b, c)[0]
    return optimize.brentq(f, h.min(), h.max(), xtol=1e-12)


def maxcut(a, b, c):
    return (T[:, :, 2] - a * T[:, :, 0] - b * T[:, :, 1] - c).max() / math.sqrt(a * a + b * b + 1)


for kind, k in (("movement", 1.0), ("movement", 2.5), ("balanced-movement", 1.0), ("balanced-movement", 2.0),
                ("balanced-maxcut", 1.0)):
    got = json.loads(run([soff, "--find", kind, "--ratio", repr(k), "--json"]).stdout)
    if kind == "movement" and k == 1.0:
        for i in range(2):
            near(got["best_fit"][i], lsq[i], 1e-9, f"best-fit slope {i}")
        near(got["best_fit"][2] + got["best_fit"][0] * cx + got["best_fit"][1] * cy, lsq[2] + lsq[0] * cx + lsq[1] * cy,
             1e-9, "best-fit height at the centre")
    a, b, c = got["plane"]
    if kind == "movement":
        obj = lambda p: (lambda cf: k * cf[0] + cf[1])(prisms(p[0], p[1], p[2] - p[0] * cx - p[1] * cy))
        ours = obj((a, b, c + a * cx + b * cy))
        start = (lsq[0], lsq[1], lsq[2] + lsq[0] * cx + lsq[1] * cy)
    elif kind == "balanced-movement":
        obj = lambda p: (lambda cf: k * cf[0] + cf[1])(prisms(p[0], p[1], balanced_c(p[0], p[1], k)))
        ours = obj((a, b))
        start = lsq[:2]
        near(got["fill"], k * got["cut"], 1e-7, f"{kind} k={k} balanced")
    else:
        obj = lambda p: maxcut(p[0], p[1], balanced_c(p[0], p[1], k))
        ours = obj((a, b))
        start = lsq[:2]
    best = optimize.minimize(obj, start, method="Nelder-Mead",
                             options={"xatol": 1e-10, "fatol": 1e-12, "maxfev": 20000, "maxiter": 20000})
    print(f"{kind} k={k}: ours {ours!r}, scipy {best.fun!r}")
    check(ours <= best.fun + 1e-5 * abs(best.fun), f"{kind} k={k}: {ours} above scipy's minimum {best.fun}")

# --- two models against shapely's overlay ------------------------------------
m1 = grid_model(ox, oy, 6, 9, zf, rng, jitter=1.5)
m2 = grid_model(ox + 3, oy - 2, 8, 6, lambda x, y: 99 + 0.03 * (y - oy) + math.sin((x - ox) / 11), rng, jitter=2)
f1, f2 = os.path.join(OUT, "m1.off"), os.path.join(OUT, "m2.off")
write_off(f1, *m1)
write_off(f2, *m2)
got = json.loads(run(["--between", f1, f2, "--json"]).stdout)
cut = fill = area = 0.0
for t in m2[1]:
    tri = [m2[0][i] for i in t]
    c_, f_, a_ = clip_volumes(m1, plane_of(tri), Polygon([(p[0], p[1]) for p in tri]))
    cut, fill, area = cut + c_, fill + f_, area + a_
near(got["plan_area"], area, 1e-9, "between: plan area")
near(got["cut"], cut, 1e-8, "between: cut")
near(got["fill"], fill, 1e-8, "between: fill")
same = json.loads(run(["--between", f1, f1, "--json"]).stdout)
check(abs(same["cut"]) < 1e-6 and abs(same["fill"]) < 1e-6, "identical models move no earth")

# --- exit statuses -------------------------------------------------------------
run([off, "--plane", "0,0,0,1,1,1,2,2,2"], 1)          # collinear points
run([off], 2)
run([off, "--plane", "1", "--find", "movement"], 2)
run(["--between", f1, f2, "--height", "100"], 2)
run([off, "--balance", "-1"], 1)
run([os.path.join(OUT, "missing.off"), "--plane", "1"], 1)
r = subprocess.run([RILIEVO, "volume", off, "--plane", "1", "--report", os.path.join(OUT, "x.txt")],
                   capture_output=True, env=dict(ENV, RILIEVO_HOME=OUT))
check(r.returncode == 1 and b"resoconto non scritto" in r.stderr, "a missing template is reported (exit 1)")

print("failures:", len(failures))
sys.exit(1 if failures else 0)
