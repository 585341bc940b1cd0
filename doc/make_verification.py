#!/usr/bin/python3
"""Writes VARDO's verification manual from fresh runs.

Runs `vardo run --json` on every project of examples/verification/ (copied into
a temporary folder), and writes one HTML page: per case its source (textbook
example with edition and page, hand calculation or closed-form check), its
inputs (the project file as run), the published or hand-computed numbers,
VARDO's numbers from the run, the difference and its explanation.

The hand-computed numbers are worked out here, independently of the engine,
from the rule each case checks (written beside the number); the published
numbers are those of the book cited. Nothing in the page is typed from a run:
the test Docs.VerificationManual regenerates the page and fails when it differs
from the committed one.

Usage: make_verification.py VARDO OUTPUT.html   (standard library only)
"""

import html
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROJECTS = os.path.join(SOURCE, "examples", "verification")
CHARTS = os.path.join(SOURCE, "engine", "settlement.cpp")
WEAK_ROCK_CHARTS = os.path.join(SOURCE, "engine", "weak_rock.cpp")

DAS7 = "B. M. Das, Principles of Foundation Engineering, 7th ed. (2011), chapter 12"
DAS8 = "B. M. Das, Principles of Foundation Engineering, 8th ed. (2016), chapter 10"


# --- reading a run -------------------------------------------------------------

def at_length(diameter, length, column):
    """The column of the capacity rows at a length, linear between rows."""
    rows = diameter["capacity"]
    for a, b in zip(rows, rows[1:]):
        if b["length"] >= length:
            return a[column] + (b[column] - a[column]) * (length - a["length"]) / (b["length"] - a["length"])
    return rows[-1][column]


def curve(diameter, name):
    for c in diameter["loadSettlement"]:
        if c["curve"] == name:
            return c["points"]
    raise KeyError(name)


def at_head_movement(diameter, w, side):
    """Side load (top less tip) or tip load of the trend curve at head movement w."""
    pts = curve(diameter, "trend")

    def value(p):
        return p["topLoad"] - p["tipLoad"] if side else p["tipLoad"]
    for a, b in zip(pts, pts[1:]):
        if b["topMovement"] >= w:
            f = (w - a["topMovement"]) / (b["topMovement"] - a["topMovement"])
            return value(a) + (value(b) - value(a)) * f
    return value(pts[-1])


def movement_at_ultimate(diameter):
    return curve(diameter, "trend")[-1]["topMovement"]


# --- the normalized load-transfer charts, read from the engine's tables ---------

def chart(name):
    """A constexpr table of engine/settlement.cpp: a list, or a list of three lists."""
    text = open(CHARTS, encoding="utf-8").read()
    m = re.search(r"\b%s = \{+(.*?)\}+;" % name, text, re.S)
    rows = re.findall(r"\{([^{}]*)\}", "{" + m.group(1) + "}")
    values = [[float(x) for x in r.split(",") if x.strip()] for r in rows]
    return values[0] if len(values) == 1 else values


def igm_chart(name):
    """A std::array table of engine/weak_rock.cpp (the digitized charts of the
    cohesive-geomaterial method), as a list."""
    text = open(WEAK_ROCK_CHARTS, encoding="utf-8").read()
    m = re.search(r"\b%s\s*\{(.*?)\};" % name, text, re.S)
    body = re.sub(r"//[^\n]*", "", m.group(1))
    return [float(x) for x in body.split(",") if x.strip()]


def read_table(xs, ys, x):
    """Linear between the points, the end values held beyond them."""
    if x <= xs[0]:
        return ys[0]
    if x >= xs[-1]:
        return ys[-1]
    for i in range(1, len(xs)):
        if x <= xs[i]:
            return ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1])
    return ys[-1]


def read_curves(params, xs, values, p, x):
    """A chart of curves, one per parameter: each curve read at x, then linear in p."""
    m = len(xs)
    curves = [values[j * m:(j + 1) * m] for j in range(len(params))]
    return read_table(params, [read_table(xs, c, x) for c in curves], p)


def read_chart(moves, ratios, x):
    """Linear between the chart's points, the last ratio held beyond it."""
    if x >= moves[-1]:
        return ratios[-1]
    for i in range(1, len(moves)):
        if x <= moves[i]:
            return ratios[i - 1] + (ratios[i] - ratios[i - 1]) * (x - moves[i - 1]) / (moves[i] - moves[i - 1])
    return ratios[-1]


# --- hand calculations (English units: ft, pcf, psf, tons of 2000 lb) ------------

D = 3.0              # stem and base diameter, ft
L = 20.0             # shaft length, ft
PERIM = math.pi * D  # ft
AREA = math.pi * D * D / 4.0  # ft2
PA = 2116.8          # atmospheric pressure, psf
PI_NOTE = "VARDO's capacity rules take π as 3.142: +0.013 %"


def clay_side(cu, gamma_unused=None):
    x = cu / PA
    alpha = 0.55 if (x <= 1.5 or x >= 2.5) else 0.55 - 0.1 * (x - 1.5)
    return alpha, alpha * cu / 2000.0 * PERIM * L


def beta_sum(beta_at, gamma, cap):
    """Σ over the twenty 1-ft slices of min(β(z) γ z_mid, cap) · p · 1 ft, tons."""
    total = 0.0
    for m in range(1, int(L) + 1):
        f = beta_at(m) * gamma * (m - 0.5) / 2000.0
        if cap is not None:
            f = min(f, cap)
        total += f * PERIM
    return total


def gravelly_beta(z):
    return min(max(2.0 - 0.15 * (0.3048 * z) ** 0.75, 0.25), 1.8)


def gravel_beta(z):
    return min(max(3.4 * math.exp(-0.085 * 0.3048 * z), 0.25), 3.0)


def base_window(qb_at, tip, n):
    """Eq. 18: the base resistance of a tip at whole-foot depth `tip` as the
    weighted mean of the slices j = 0 ... n - 1 below it (slice j ends at
    tip + j + 1 ft)."""
    sum_w = sum_wq = 0.0
    for j in range(n):
        r = j / n
        w = 0.6 * r / 0.5 if r <= 0.5 else 0.6 * (2.0 - r) / 1.5
        sum_w += w
        sum_wq += w * qb_at(tip + j + 1)
    return sum_wq / sum_w


PA_TRUE = 2116.2     # one standard atmosphere, psf (101.325 kPa)
KPA_PER_PSF = 0.0478803
WINDOW = int(2 * D)  # slices of the base window of a 3-ft base


def weak_rock_hand():
    """Weak rock from the surface, rough socket, closed joints: Eqs. 22 to 29 and 18."""
    qu, slump, rqd, ds = 100000.0, 7.0, 85.0, 3.0
    ei = 100000.0 * 144.0          # intact modulus, psf
    ec = 3600000.0 * 144.0         # shaft modulus, psf
    zc = min(L - (L - 0.0) / 2.0, 40.0)                                   # Eq. 22
    m_factor = read_curves(igm_chart("kMDepth"), igm_chart("kMSlump"), igm_chart("kMValues"), zc, slump)
    sigma_n = 150.0 * m_factor * zc                                       # Eq. 23
    fb = 0.5 * qu                                                         # Eq. 24, rough
    em_ei = read_table(igm_chart("kRqd"), igm_chart("kEmEiClosed"), rqd)
    joint = read_table(igm_chart("kJointRatio"), igm_chart("kJointFactor"), em_ei)
    fa = joint * fb                                                       # Eq. 25
    em = em_ei * ei
    n = min(sigma_n / qu, 1.0)                                            # Eq. 26, rough
    w = 0.05 * ds

    def socket(z):
        ls = max(z - 0.0, ds)   # the socket from its top to the row, at least one socket diameter
        lam = ls / ds
        rl = math.sqrt(lam)
        log_r = math.log10(ec / em)
        g1 = 1.14 * rl - 0.05 * (rl - 1.0) * log_r - 0.44                # Eq. 27
        g2 = 0.37 * rl - 0.15 * (rl - 1.0) * log_r + 0.13
        return ls, lam, g1, g2

    def side(z):
        ls, lam, g1, g2 = socket(z)
        omega = em * g1 * w / (math.pi * ls * g2 * fa)                    # Eq. 28
        kf = omega if omega <= n else n + (omega - n) * (1.0 - n) / (omega - 2.0 * n + 1.0)
        return kf * fa

    def qb(z):
        ls, lam, g1, g2 = socket(z)
        ls_mm = ls * 304.8
        em_kpa = em * KPA_PER_PSF
        c = 0.0134 * em_kpa * (lam / (1.0 + lam)) * ((math.sqrt(lam) - g1) * 200.0 * (1.0 + lam) /
                                                       (math.pi * ls_mm * g2)) ** 0.67   # Eq. 29
        q = c * (w * 304.8) ** 0.67 / KPA_PER_PSF
        return min(q, 2.5 * qu) * math.pi * ds * ds / 4.0 / 2000.0

    qs = sum(side(z) / 2000.0 * math.pi * ds for z in range(1, int(L) + 1))
    qb20 = base_window(qb, int(L), WINDOW)
    ls20, lam20, g1_20, g2_20 = socket(L)
    return dict(
        project="hand_weak_rock.vrd", source="Hand calculation",
        rule="Weak rock (intermediate geomaterial, rough socket): side and base at w = 0.05 Ds (Eqs. 22 to 29)",
        inputs="Weak rock (type 6) from 0 to 40 ft, qu = 100,000 psf, rough interface with closed joints "
               "(condition 1), slump 7 in, interface friction 30°, socket diameter 3 ft, intact modulus "
               "100,000 lb/in², RQD 85 %; straight shaft D = 3 ft, L = 20 ft, Ec = 3,600,000 lb/in²; "
               "ASD, FS 2 and 3. The chart values are read from the engine's digitized charts "
               "(linear between their points). Sources: O'Neill, Townsend & Vipulanandan (1996), "
               "FHWA-RD-95-172, as adopted by O'Neill & Reese (1999): equations and figure numbers "
               "not confirmed.",
        checks=[
            ("QS at 20 ft, tons", qs,
             "zc = min(L − L/2, 40 ft) = %.1f ft (Eq. 22); M(zc, 7 in) = %.4f, σn = 150·M·zc = %.1f psf "
             "(Eq. 23); fb = 0.5·qu (Eq. 24); Em/Ei(RQD 85, closed) = %.3f, Φ = %.3f, fa = Φ·fb = %.0f psf "
             "(Eq. 25); n = σn/qu = %.5f (Eq. 26); per 1-ft slice z = 1 ... 20 the socket to the slice "
             "Ls = max(z, Ds), λ = Ls/Ds, Γ1 and Γ2 (Eq. 27; at 20 ft Γ1 = %.4f, Γ2 = %.4f), Kf at "
             "w = 0.15 ft (Eq. 28); QS = Σ Kf·fa·πDs·1 ft"
             % (zc, m_factor, sigma_n, em_ei, joint, fa, n, g1_20, g2_20),
             lambda d: at_length(d, 20, "QS"), 0.001,
             "VARDO takes π as 3.142 on the perimeter (%+.3f %%) and 3.1416 in Ω"
             % (100.0 * (3.142 / math.pi - 1.0))),
            ("QB at 20 ft, tons", qb20,
             "per slice below the tip (21 ... 26 ft) qb = C·w^0.67 ≤ 2.5 qu with w = 45.72 mm and C of "
             "Eq. 29 (Em in kPa, Ls in mm), QB = qb·πDs²/4; the six slices weighted by Eq. 18",
             lambda d: at_length(d, 20, "QB"), 0.001,
             "VARDO turns qb from kPa into psf with 20.88 psf per kPa (true %.4f): %+.3f %%"
             % (1.0 / KPA_PER_PSF, 100.0 * (20.88 * KPA_PER_PSF - 1.0))),
        ])


def decomposed_rock_hand():
    """Decomposed rock from the surface: Eqs. 30 to 32 and 18."""
    gamma, n60, b = 125.0, 50.0, 3.0

    def stress(z):
        # the stress of the walk down to two socket diameters below the tip,
        # the stress at the middle of the 40-ft layer from there on
        return gamma * z if z < L + 2.0 * b else gamma * 40.0 / 2.0

    def terms(z, pa=PA_TRUE):
        sv = stress(z)
        ocr = 0.2 * n60 * pa / sv                                         # Eq. 30
        phi = math.atan((n60 / (12.2 + 20.3 * sv / pa)) ** 0.34)
        k0 = (1.0 - math.sin(phi)) * ocr ** math.sin(phi)                 # Eq. 31
        fmax = k0 * sv * math.tan(0.75 * phi)
        qb = 0.59 * (n60 * pa / sv) ** 0.8 * sv                       # Eq. 32, published form
        return sv, ocr, phi, k0, fmax, qb

    qs = sum(terms(z)[4] / 2000.0 * math.pi * D for z in range(1, int(L) + 1))
    # the side sum with VARDO's atmospheric pressure, to show its share of the difference
    pa_effect_side = 100.0 * (sum(terms(z, 2115.7)[4] for z in range(1, int(L) + 1)) /
                              sum(terms(z)[4] for z in range(1, int(L) + 1)) - 1.0)
    qb20 = base_window(lambda z: terms(z)[5] * math.pi * b * b / 4.0 / 2000.0, int(L), WINDOW)
    sv, ocr, phi, k0, fmax, qb = terms(L)
    return dict(
        project="hand_decomposed_rock.vrd", source="Hand calculation",
        rule="Decomposed rock (cohesionless intermediate geomaterial): side from K0 and φ′, base from OCR (Eqs. 30 to 32)",
        inputs="Decomposed rock (type 5) from 0 to 40 ft, γ = 125 pcf, N60 = 50, no modulus, socket "
               "diameter 3 ft; straight shaft D = 3 ft, L = 20 ft, water table below the profile; ASD, "
               "FS 2 and 3; pa = 2116.2 psf (101.325 kPa). Sources: Mayne & Harris (1993) and Kulhawy & "
               "Mayne (1990) through O'Neill & Reese (1999): equations not confirmed.",
        checks=[
            ("QS at 20 ft, tons", qs,
             "per 1-ft slice z = 1 ... 20: σ′v = γ·z at the slice bottom; σ′p = 0.2·N60·pa, OCR = σ′p/σ′v, "
             "φ′ = atan[(N60/(12.2 + 20.3 σ′v/pa))^0.34] (Eq. 30); K0 = (1 − sin φ′)·OCR^sin φ′, "
             "f = K0·σ′v·tan(0.75 φ′) (Eq. 31); at 20 ft σ′v = %.0f psf, OCR = %.3f, φ′ = %.2f°, "
             "K0 = %.4f, f = %.1f psf; QS = Σ f·πD·1 ft" % (sv, ocr, math.degrees(phi), k0, fmax),
             lambda d: at_length(d, 20, "QS"), 0.001,
             "VARDO takes pa as 2115.7 psf and π as 3.142 (%+.3f %% on the perimeter) on its side: "
             "the two together %+.3f %%" % (100.0 * (3.142 / math.pi - 1.0), pa_effect_side + 100.0 * (3.142 / math.pi - 1.0))),
            ("QB at 20 ft, tons", qb20,
             "per slice below the tip (21 ... 26 ft) qb = 0.59·(N60·pa/σ′v)^0.8·σ′v (Eq. 32), with σ′v = γ·z "
             "down to 25 ft and the layer's mid-depth stress %.0f psf at 26 ft, two socket diameters "
             "below the tip; QB = qb·πB²/4, the six slices weighted by Eq. 18" % stress(26),
             lambda d: at_length(d, 20, "QB"), 0.005,
             "VARDO writes Eq. 32 as 2.1459·σ′v·OCR^0.8, which is %.4f·(N60·pa/σ′v)^0.8·σ′v (%+.3f %%), with "
             "pa = 2115.7 psf (%+.3f %%)" % (2.1459 * 0.2 ** 0.8, 100.0 * (2.1459 * 0.2 ** 0.8 / 0.59 - 1.0),
                                            100.0 * ((2115.7 / PA_TRUE) ** 0.8 - 1.0))),
        ])


def hand_cases():
    cases = []

    alpha, qs = clay_side(1000.0)
    cases.append(dict(
        project="hand_clay.vrd", source="Hand calculation",
        rule="Clay: α method on the side, Nc·cu at the base (Nc given)",
        inputs="Clay from 0 to 40 ft, cu = 1000 psf, γ = 120 pcf, Nc = 9 given, α derived; "
               "straight shaft D = 3 ft, L = 20 ft, no ignored portions, water table below the profile; "
               "ASD, FS 2 on the side and 3 on the base.",
        checks=[
            ("QS at 20 ft, tons", qs,
             "cu/pa = 1000/2116.8 = 0.47 ≤ 1.5, so α = 0.55; QS = α·cu·πD·L = 0.55 × 0.5 tsf × π·3 ft × 20 ft",
             lambda d: at_length(d, 20, "QS"), 0.001, PI_NOTE),
            ("QB at 20 ft, tons", 9 * 0.5 * AREA,
             "QB = Nc·cu·πD²/4 = 9 × 0.5 tsf × 7.0686 ft² (uniform clay: the weighted base window "
             "gives the value at the tip)",
             lambda d: at_length(d, 20, "QB"), 0.001, PI_NOTE),
            ("QDN at 20 ft, tons", qs / 2 + 9 * 0.5 * AREA / 3,
             "QDN = QS/FS_side + QB/FS_base = QS/2 + QB/3",
             lambda d: at_length(d, 20, "QDN"), 0.001, PI_NOTE),
        ]))

    x = 4000.0 / PA
    alpha_s, qs_s = clay_side(4000.0)
    cases.append(dict(
        project="hand_clay_shale.vrd", source="Hand calculation",
        rule="Clay shale: α reduced between su/pa = 1.5 and 2.5; Nc·cu base without the 40 tsf cap",
        inputs="Clay shale from 0 to 40 ft, cu = 4000 psf, γ = 125 pcf, Nc = 7 given, α derived; "
               "straight shaft D = 3 ft, L = 20 ft; ASD, FS 2 and 3.",
        checks=[
            ("QS at 20 ft, tons", qs_s,
             "cu/pa = 4000/2116.8 = %.4f, so α = 0.55 − 0.1 (cu/pa − 1.5) = %.4f; QS = α·cu·πD·L"
             % (x, alpha_s),
             lambda d: at_length(d, 20, "QS"), 0.001, PI_NOTE),
            ("QB at 20 ft, tons", 7 * 2.0 * AREA,
             "QB = Nc·cu·πD²/4 = 7 × 2 tsf × 7.0686 ft²",
             lambda d: at_length(d, 20, "QB"), 0.001, PI_NOTE),
        ]))

    qs_b = beta_sum(lambda z: 0.5, 120.0, 2.1)
    cases.append(dict(
        project="hand_sand_beta.vrd", source="Hand calculation",
        rule="Sand: β method on the effective stress at mid-slice; base 0.6 N tsf",
        inputs="Sand from 0 to 40 ft, γ = 120 pcf, N = 20, no friction angle, β = 0.5 given; "
               "straight shaft D = 3 ft, L = 20 ft, water table below the profile, no end-bearing "
               "reduction; ASD, FS 2 and 3.",
        checks=[
            ("QS at 20 ft, tons", qs_b,
             "f = β·γ·z at the middle of each 1-ft slice; QS = β·γ·πD·Σ(m − 0.5) = 0.5 × 120 × π·3 × 200 / 2000 "
             "(f at most 0.6 tsf, far below the 2.1 tsf cap)",
             lambda d: at_length(d, 20, "QS"), 0.001, PI_NOTE),
            ("QB at 20 ft, tons", 0.6 * 20 * AREA,
             "qb = 0.6·N = 12 tsf (at most 45 tsf); QB = 12 × 7.0686 ft²",
             lambda d: at_length(d, 20, "QB"), 0.001, PI_NOTE),
        ]))

    tan34 = math.tan(math.radians(34.0))
    qs_k = 1.0 * tan34 * 120.0 * sum(range(1, 21)) / 2000.0 * PERIM
    cases.append(dict(
        project="hand_sand_k.vrd", source="Hand calculation",
        rule="Sand: K method on the effective stress at the slice bottom; base from the friction angle",
        inputs="Sand from 0 to 40 ft, γ = 120 pcf, φ = 34°, no blow count, K = 1 given; "
               "straight shaft D = 3 ft, L = 20 ft; ASD, FS 2 and 3.",
        checks=[
            ("QS at 20 ft, tons", qs_k,
             "f = K·σ′v·tan φ at the bottom of each 1-ft slice; QS = K·tan 34°·γ·πD·Σm "
             "= 1 × %.5f × 120 × π·3 × 210 / 2000" % tan34,
             lambda d: at_length(d, 20, "QS"), 0.002,
             "π = 3.142, and VARDO converts degrees with 57.29 degrees per radian (tan 34° reads "
             "0.67428 instead of 0.67451): −0.02 % together"),
            ("QB at 20 ft, tons", 16.0 / 6.0 * 4.0 * AREA,
             "qb rises linearly from 0 at φ = 30° to 16 tsf at 36°: qb = (16/6)(34 − 30) = 10.667 tsf; "
             "QB = qb × 7.0686 ft²",
             lambda d: at_length(d, 20, "QB"), 0.001,
             "VARDO's slope is 2.667 tsf per degree: +0.013 %, with π = 3.142 +0.026 %"),
        ]))

    qs_g = beta_sum(gravelly_beta, 120.0, 2.1)
    cases.append(dict(
        project="hand_gravelly_sand.vrd", source="Hand calculation",
        rule="Gravelly sand: β = 2.0 − 0.15 z^0.75 (z in m), bounded 0.25 to 1.8; f at most 2.1 tsf",
        inputs="Gravelly sand from 0 to 40 ft, γ = 120 pcf, N = 30, β derived; straight shaft "
               "D = 3 ft, L = 20 ft; ASD, FS 2 and 3.",
        checks=[
            ("QS at 20 ft, tons", qs_g,
             "per 1-ft slice m = 1 ... 20: β at the slice bottom z = m ft (0.3048 m per ft), f = β·γ·(m − 0.5); "
             "β falls from 1.8 (bounded) to %.4f at 20 ft" % gravelly_beta(20),
             lambda d: at_length(d, 20, "QS"), 0.001, PI_NOTE),
            ("QB at 20 ft, tons", 0.6 * 30 * AREA,
             "qb = 0.6·N = 18 tsf; QB = 18 × 7.0686 ft²",
             lambda d: at_length(d, 20, "QB"), 0.001, PI_NOTE),
        ]))

    qs_gr = beta_sum(gravel_beta, 125.0, None)
    cases.append(dict(
        project="hand_gravel.vrd", source="Hand calculation",
        rule="Gravel: β = 3.4 e^(−0.085 z) (z in m), bounded 0.25 to 3.0; no cap on f",
        inputs="Gravel from 0 to 40 ft, γ = 125 pcf, N = 40, β derived; straight shaft D = 3 ft, "
               "L = 20 ft; ASD, FS 2 and 3.",
        checks=[
            ("QS at 20 ft, tons", qs_gr,
             "per 1-ft slice m = 1 ... 20: β at the slice bottom z = m ft, f = β·γ·(m − 0.5); "
             "β falls from 3.0 (bounded) to %.4f at 20 ft" % gravel_beta(20),
             lambda d: at_length(d, 20, "QS"), 0.001, PI_NOTE),
            ("QB at 20 ft, tons", 0.6 * 40 * AREA,
             "qb = 0.6·N = 24 tsf; QB = 24 × 7.0686 ft²",
             lambda d: at_length(d, 20, "QB"), 0.001, PI_NOTE),
        ]))

    qu_psi = 500.0
    f_rock = 2.5 * math.sqrt(qu_psi) * 144.0 / 2000.0
    ksp = (3.0 + 3.0 / 3.0) / (10.0 * math.sqrt(1.0 + 300.0 * 0.01 / 3.0))
    cases.append(dict(
        project="hand_strong_rock.vrd", source="Hand calculation",
        rule="Strong rock: f = 2.5√qu (lb/in²) above 280 psi; base 3·Ksp·qu",
        inputs="Strong rock (type 7) from 0 to 40 ft, qu = 72,000 psf (500 psi), concrete 576,000 psf, "
               "discontinuity spacing 3 ft, thickness 0.01 ft, socket diameter 3 ft; straight shaft "
               "D = 3 ft, L = 20 ft; ASD, FS 2 and 3.",
        checks=[
            ("QS at 20 ft, tons", f_rock * PERIM * L,
             "qu = min(500, 4000) psi > 280 psi: f = 2.5 √500 = 55.90 psi = %.4f tsf; QS = f·πBs·L" % f_rock,
             lambda d: at_length(d, 20, "QS"), 0.001, PI_NOTE),
            ("QB at 20 ft, tons", 3.0 * ksp * 36.0 * AREA,
             "Ksp = (3 + s/Bs)/(10 √(1 + 300 δ/s)) = 4/(10 √2) = %.5f; QB = 3·Ksp·qu·πBs²/4 "
             "with qu = 36 tsf" % ksp,
             lambda d: at_length(d, 20, "QB"), 0.001,
             "VARDO takes πBs²/4 as 0.7854·Bs² in this rule: +0.0003 %"),
        ]))
    cases.append(weak_rock_hand())
    cases.append(decomposed_rock_hand())
    return cases


def rigid_case(project, soil, side_moves, side_ratios, tip_ratios, family):
    """A shaft too stiff to shorten: at every tip movement w the top moves w, the
    side carries the side curve's ratio at w/D times QS, the base the tip
    curve's ratio at w/D times QB."""
    tip_moves = chart("kTipMove")
    names = ["trend", "upper bound", "lower bound"]
    checks = []
    for i, name in enumerate(names):
        def hand_side(d, i=i, name=name):
            p = curve(d, name)[-1]
            return read_chart(side_moves, side_ratios[i], p["tipMovement"] / 36.0) * at_length(d, 20, "QS")

        def hand_tip(d, i=i, name=name):
            p = curve(d, name)[-1]
            return read_chart(tip_moves, tip_ratios[i], p["tipMovement"] / 36.0) * at_length(d, 20, "QB")
        checks.append(("%s: side load at the largest movement, tons" % name, hand_side,
                       "the %s side curve's ratio at w/D, times QS of the capacity table" % family,
                       lambda d, name=name: (lambda p: p["topLoad"] - p["tipLoad"])(curve(d, name)[-1]),
                       1e-6, "none: the curve is read as published"))
        checks.append(("%s: base load at the largest movement, tons" % name, hand_tip,
                       "the %s tip curve's ratio at w/B, times QB of the capacity table" % family,
                       lambda d, name=name: curve(d, name)[-1]["tipLoad"], 1e-6,
                       "none: the curve is read as published"))
    all_points = ("every point, every curve: top movement = tip movement; side and base loads "
                  "as the curves give them (largest relative difference)")
    return dict(
        project=project, source="Closed-form check",
        rule="Normalized load-transfer curves (%s side and base): a rigid shaft" % family,
        inputs="The %s project of the hand calculation above with the shaft modulus raised to "
               "10¹² lb/in², so that the shaft does not shorten: every segment moves with the tip, and "
               "at each tip movement w the side carries the side curve's ratio at w/D times QS, the base "
               "the tip curve's ratio at w/B times QB (B = D = 36 in)." % soil,
        checks=checks, rigid=(side_moves, side_ratios, tip_moves, tip_ratios), note=all_points)


def rigid_worst(d, rigid):
    """The largest relative difference over every point of the three curves."""
    side_moves, side_ratios, tip_moves, tip_ratios = rigid
    qs, qb = at_length(d, 20, "QS"), at_length(d, 20, "QB")
    worst = 0.0
    for i, name in enumerate(["trend", "upper bound", "lower bound"]):
        for p in curve(d, name):
            w = p["tipMovement"]
            side = read_chart(side_moves, side_ratios[i], w / 36.0) * qs
            tip = read_chart(tip_moves, tip_ratios[i], w / 36.0) * qb
            for hand, run in ((side, p["topLoad"] - p["tipLoad"]), (tip, p["tipLoad"])):
                if hand > 0:
                    worst = max(worst, abs(run - hand) / hand)
            worst = max(worst, abs(p["topMovement"] - w) / max(w, 1e-12))
    return worst


def textbook_cases():
    return [
        dict(project="das7_ex12_4.vrd", source=DAS7 + ", Example 12.4, p. 617",
             rule="Straight shaft in two clays (SI)",
             inputs="Clay cu = 50 kN/m² to 8 m, 105 kN/m² below, α = 0.4, Nc = 9, γ = 18 kN/m³; "
                    "D = 1.5 m, L = 11 m.",
             checks=[
                 ("base Qp = Ap·cu·Nc* at 11 m, kN", 1670.0, "published",
                  lambda d: at_length(d, 11.0, "QB"), 0.02, "π = 3.142 in the capacity rules"),
                 ("side Qs = α·p·Σcu·ΔL at 11 m, kN", 1347.7, "published",
                  lambda d: at_length(d, 11.0, "QS"), 0.02,
                  "the whole-foot walk puts the 8-m boundary (26.25 ft) at 26 ft: about +0.6 %"),
             ]),
        dict(project="das7_ex12_5.vrd", source=DAS7 + ", Example 12.5, p. 618",
             rule="Belled shaft in three clays; load-settlement from the normalized curves",
             inputs="Clays of cu = 800, 1200 and 3000 psf (bottoms 12, 20 and 40 ft), α = 0.55, Nc = 9; "
                    "stem 2.5 ft, bell ratio 1.6, base at 25 ft, top 5 ft and bottom 2.5 ft ignored. "
                    "Layer bottoms at 12 and 20 ft follow from the book's segment lengths; the bell "
                    "angle 8.9726° makes the bell 5.0 ft high so that the stem ends at 20 ft as in the book.",
             checks=[
                 ("base Qp at 25 ft, tons", 169.65, "published",
                  lambda d: at_length(d, 25.0, "QB"), 0.02, ""),
                 ("side Qs to 17 ft, tons", 25.05, "published",
                  lambda d: at_length(d, 25.0, "QS"), 0.02,
                  "BS 2.5 ft is rounded to 3 ft, so the side stops at 17 ft: the book's own sum to 17 ft"),
                 ("side load at 0.5 in (0.89 × 52.70 kip), tons", 23.45, "published",
                  lambda d: at_head_movement(d, 0.5, True), 0.10,
                  "the book reads the side curve at the head movement; the shaft shortens below the head"),
                 ("base load at 0.5 in (0.57 × 339.3 kip), tons", 96.7, "published",
                  lambda d: at_head_movement(d, 0.5, False), 0.05,
                  "elastic shortening: the tip moves a little less than the head"),
             ]),
        dict(project="das8_sand_bell.vrd", source=DAS8 + ", pp. 528–529",
             rule="Belled shaft in sand (SI), β = 2.0 − 0.15 z^0.75",
             inputs="Sand γ = 16 kN/m³, N60 = 30 from 0 to 20 m; stem 1 m, bell ratio 1.5, base at 6.6096 m. "
                    "Reconstructed from the book's 7th-edition twin (Example 12.3, p. 611) and confirmed by "
                    "the published arithmetic.",
             checks=[
                 ("side Qs, kN", 1449.4, "published",
                  lambda d: at_length(d, 6.6096, "QS"), 0.03,
                  "the book's two-segment sum is 1.3 % above the exact integral of the same β·γ·z"),
                 ("base 57.5·N60·Ap before the large-base factor, kN", 3048.0, "published",
                  lambda d: at_length(d, 6.6096, "QB"), 0.02, ""),
                 ("base as published, qpr·Ap, kN (VARDO's QB × 1.27/1.5)", 2582.0, "published",
                  lambda d: at_length(d, 6.6096, "QB") * 1.27 / 1.5, 0.02,
                  "the book applies the large-base factor 1.27/Db alone; VARDO's sands option applies it "
                  "only together with the shallow-depth factor z/(10 Db), and the project takes no reduction: "
                  "the difference is exactly the factor"),
             ]),
        dict(project="das7_ex12_8.vrd", source=DAS7 + ", Example 12.8, p. 634",
             rule="Socket of 15 ft in rock from the surface (English)",
             inputs="Rock qu = 432,000 psf, concrete 576,000 psf, EL = 360,000 lb/in², RQD 80 %; "
                    "socket 3 ft, 15 ft long; the maximum end bearing set just below zero so that the "
                    "base carries nothing, as in the book; FS 3.",
             checks=[
                 ("side Qu, tons", 1393.8, "published",
                  lambda d: at_length(d, 15.0, "QS"), 0.01, "π = 3.142"),
                 ("allowable Qu/3, tons", 464.6, "published",
                  lambda d: at_length(d, 15.0, "QDN"), 0.01, ""),
                 ("settlement at Qu, in", 0.325, "published (about)",
                  movement_at_ultimate, 0.03,
                  "the book reads If = 0.35 by eye; the chart interpolated gives 0.361"),
             ]),
        dict(project="das7_ex12_8_si.vrd", source=DAS7 + ", Example 12.8, p. 634, in SI",
             rule="The same socket in SI units",
             inputs="The English project converted to kN and m.",
             checks=[
                 ("side Qu, kN", 12400.0, "published",
                  lambda d: at_length(d, 4.572, "QS"), 0.01, "π = 3.142"),
                 ("allowable Qu/3, kN", 4133.0, "published",
                  lambda d: at_length(d, 4.572, "QDN"), 0.01, ""),
                 ("settlement at Qu, m", 0.00826, "published",
                  movement_at_ultimate, 0.03,
                  "the book reads If = 0.35 by eye; the chart interpolated gives 0.361"),
             ]),
    ]


# --- the run and the page ----------------------------------------------------------

def run_all(vardo, names):
    tmp = tempfile.mkdtemp(prefix="vardo-verification-")
    try:
        for n in names:
            shutil.copy(os.path.join(PROJECTS, n), tmp)
        paths = [os.path.join(tmp, n) for n in names]
        proc = subprocess.run([vardo, "run", "--quiet", "-j", "1", "--json"] + paths,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if proc.returncode != 0:
            sys.exit("make_verification: vardo run failed (%d): %s" % (proc.returncode, proc.stderr))
        results = {}
        for n, p in zip(names, paths):
            with open(os.path.splitext(p)[0] + ".json", encoding="utf-8") as f:
                results[n] = json.load(f)
        return results
    finally:
        shutil.rmtree(tmp)


def fmt(v):
    if v == 0:
        return "0"
    digits = max(0, 5 - int(math.floor(math.log10(abs(v)))))
    return "{:,.{}f}".format(v, min(digits, 8))


def esc(s):
    return html.escape(s, quote=False)


def page(vardo):
    cases = textbook_cases() + hand_cases() + [
        rigid_case("closed_rigid_clay.vrd", "clay", chart("kCohesiveSideMove"), chart("kCohesiveSideRatio"),
                   chart("kCohesiveTipRatio"), "cohesive"),
        rigid_case("closed_rigid_sand.vrd", "sand (β)", chart("kCohesionlessSideMove"),
                   chart("kCohesionlessSideRatio"), chart("kCohesionlessTipRatio"), "cohesionless"),
    ]
    results = run_all(vardo, [c["project"] for c in cases])
    version = next(iter(results.values()))["engineVersion"].strip()
    out = []
    w = out.append
    w("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>VARDO verification manual</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n")
    w("<p><a href=\"index.html\">VARDO manuals</a> › Verification manual</p>\n")
    w("<h1 id=\"top\">VARDO verification manual</h1>\n")
    w("<p>Each case below is a project of <code>examples/verification/</code> (installed under "
      "<code>share/vardo/examples/verification/</code>), run by VARDO %s. Per case: its source (a "
      "published worked example with edition and page, a hand calculation, or a closed-form check), "
      "its inputs, the published or hand-computed numbers, VARDO's numbers, the difference and its "
      "explanation. The page is written by <code>./dev docs</code> from a fresh run of every project; a "
      "test regenerates it and fails when it differs from this copy, so that it always describes the "
      "program it comes with.</p>\n" % esc(version))
    w("<p>Hand calculations use the true π and the true degree; VARDO's capacity rules take π as "
      "3.142 and convert degrees with 57.29 per radian, as the method it follows does, which "
      "accounts for differences of a few hundredths of a percent. VARDO's numbers are read from the "
      "capacity rows (linear between rows) and from the load-settlement tables of the run's JSON "
      "results. A difference is within tolerance when its magnitude is at most the tolerance "
      "shown.</p>\n")
    failures = 0
    w("<nav class=\"toc\">\n<ol>\n")
    for i, c in enumerate(cases, 1):
        w("  <li><a href=\"#case%d\">%s</a>: %s</li>\n" % (i, esc(c["project"]), esc(c["rule"])))
    w("</ol>\n</nav>\n")
    for i, c in enumerate(cases, 1):
        r = results[c["project"]]
        d = r["diameters"][0]
        w("\n<h2 id=\"case%d\">%d. %s</h2>\n" % (i, i, esc(c["rule"])))
        w("<p><strong>Source:</strong> %s. <strong>Project:</strong> <code>%s</code> (result code %d).</p>\n"
          % (esc(c["source"]), esc(c["project"]), r["resultCode"]))
        w("<p><strong>Inputs:</strong> %s</p>\n" % esc(c["inputs"]))
        w("<details><summary>The project file as run</summary>\n<pre>%s</pre>\n</details>\n"
          % esc(open(os.path.join(PROJECTS, c["project"]), encoding="utf-8").read()))
        w("<table>\n<tr><th>Quantity</th><th>%s</th><th>VARDO</th><th>Difference</th><th>Tolerance</th>"
          "<th>Explanation</th></tr>\n" % ("Published" if c["source"].startswith("B. M. Das") else "Hand"))
        for quantity, expected, how, vardo_value, tol, why in c["checks"]:
            ref = expected(d) if callable(expected) else expected
            got = vardo_value(d)
            rel = (got - ref) / ref
            ok = abs(rel) <= tol
            failures += 0 if ok else 1
            basis = "" if how in ("published", "published (about)") else "<br><small>%s</small>" % esc(how)
            w("<tr><td>%s%s</td><td>%s%s</td><td>%s</td><td>%+.3f %%</td><td>%s</td><td>%s</td></tr>\n"
              % (esc(quantity), basis, "about " if how == "published (about)" else "", fmt(ref), fmt(got),
                 100.0 * rel, "%g %%" % (100.0 * tol), esc(why) if why else "—"))
            if not ok:
                w("<tr><td colspan=\"6\"><strong>OUTSIDE THE TOLERANCE</strong></td></tr>\n")
        if "rigid" in c:
            worst = rigid_worst(d, c["rigid"])
            ok = worst <= 1e-6
            failures += 0 if ok else 1
            w("<tr><td>%s</td><td colspan=\"2\">45 points</td><td>%.1e</td><td>1e-06</td><td>%s</td></tr>\n"
              % (esc(c["note"]), worst, "within" if ok else "<strong>OUTSIDE THE TOLERANCE</strong>"))
        w("</table>\n")
    w("\n<h2 id=\"summary\">Summary</h2>\n<p>%d cases, %s.</p>\n"
      % (len(cases), "every number within its tolerance" if failures == 0
         else "%d numbers OUTSIDE their tolerance" % failures))
    w("<p><a href=\"#top\">Back to the top</a></p>\n</body>\n</html>\n")
    return "".join(out)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_verification.py VARDO OUTPUT.html")
    text = page(os.path.abspath(sys.argv[1]))
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
