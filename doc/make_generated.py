#!/usr/bin/python3
"""Writes the generated parts of the user's manual from the program itself.

Four parts of doc/users-manual.html are written here, each between the
comments <!-- generated: NAME --> and <!-- end generated: NAME -->:

  report-excerpt  an annotated excerpt of a real report: examples/clay_sand.vrd
                  run afresh by `vardo run`, its blocks cut from the report
                  and explained, column by column;
  units           the unit of every entry field of the data windows (from the
                  AddField calls of app/gui/dialogs/) and of every column of
                  the data tables with its limits (from the tool
                  vardo_unit_tables, which reads the table definitions and
                  the value rules), in English and SI;
  values          the project's single values (the shaft, the design
                  control, the factors, the water table, the output
                  increment) with their units and limits: the ranges from
                  `vardo_unit_tables --values`, which words the value rules'
                  own numbers, the largest value, hint and note of each entry
                  field from its AddField call, and the usual values from the
                  table USUAL below;
  codes           the result codes of a run, from the table kResultCodeTexts
                  of engine/result_codes.h and the numbers of engine/api.h.

Usage: make_generated.py VARDO VARDO_UNIT_TABLES [--check]
With --check nothing is written: the status is 1 when the manual differs
from what the program gives today (the test Docs.GeneratedPartsAreCurrent).
"""

import glob
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MANUAL = os.path.join(SOURCE, "doc", "users-manual.html")
EXAMPLE = os.path.join(SOURCE, "examples", "clay_sand.vrd")


def esc(s):
    return html.escape(s, quote=False)


# --- the annotated report excerpt -------------------------------------------

def run_example(vardo):
    tmp = tempfile.mkdtemp(prefix="vardo-manual-")
    try:
        project = os.path.join(tmp, "pier.vrd")
        shutil.copy(EXAMPLE, project)
        proc = subprocess.run([vardo, "run", "--quiet", "-j", "1", project],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if proc.returncode != 0:
            sys.exit("make_generated: vardo run failed (%d): %s" % (proc.returncode, proc.stderr))
        with open(os.path.join(tmp, "pier.vro"), encoding="utf-8") as f:
            report = f.read().splitlines()
        return [line.replace(tmp + "/", "projects/").replace(tmp, "projects") for line in report]
    finally:
        shutil.rmtree(tmp)


def find(lines, text, start=0):
    for i in range(start, len(lines)):
        if text in lines[i]:
            return i
    sys.exit("make_generated: the report has no line with %r after line %d" % (text, start))


def block(lines):
    """The lines as a <pre> block, without blank lines at either end."""
    while lines and not lines[0].strip():
        lines = lines[1:]
    while lines and not lines[-1].strip():
        lines = lines[:-1]
    return "<pre class=\"report\">%s</pre>\n" % esc("\n".join(l.rstrip() for l in lines))


def report_excerpt(vardo):
    r = run_example(vardo)
    # The date and time of the run are masked: they differ from run to run.
    r = [re.sub(r"Date:  .*?Time:  \S+", "Date:  (the date of the run)     Time:  (its time)", l) for l in r]
    out = []
    w = out.append
    w("<p>The excerpts below are cut from the report of the example <code>examples/clay_sand.vrd</code>, run "
      "as <code>pier.vrd</code> by the VARDO these pages come with (<code>./dev docs</code> runs it afresh and "
      "a test fails when the excerpts differ from a new run). Lines left out are marked "
      "<code>...</code>.</p>\n")

    w("<h3>The header</h3>\n")
    end = find(r, "Time:  ")
    w(block(r[:end + 1]))
    w("<p>The program's version, then the files of the run: the folder of the project and the names of the "
      "project (input data file), the report (output file), the plot data and the run notes (runtime "
      "file), and the date and time of the run.</p>\n")

    w("<h3>The echo of the input</h3>\n")
    first_layer = find(r, "LAYER NO 1")
    second_layer = find(r, "LAYER NO 2")
    w(block(r[end + 1:second_layer] + ["     ..."]))
    w("<ul>\n"
      "<li>The title, then the design control: <code>PROPOSED DEPTH</code> (the proposed length, under "
      "\"Specify the shaft length\") or the design load; the number of layers; the depth of the water "
      "table; under ASD the two factors of safety (under LRFD a line saying that the design load is "
      "compared with the factored resistance).</li>\n"
      "<li>Per layer (<code>LAYER NO 1----CLAY</code>), its values at the top and at the bottom in the "
      "project's units, with the coefficients the engine derived where the project left them at 0: here "
      "α and N<sub>c</sub> of the clay (for a sand β or K). <code>MAXIMUM LOAD TRANSFER FOR SOIL</code> "
      "is the maximum side friction, 0.100E+11 when the layer gives none; <code>DEPTH</code> is the depth "
      "of the top and of the bottom of the layer.</li>\n"
      "<li>A rock layer without a unit weight is echoed with the unit weight the engine assumes for "
      "it.</li>\n</ul>\n")

    w("<h3>The shaft of one stem diameter</h3>\n")
    shaft = find(r, "DRILLED SHAFT INFORMATION", second_layer)
    legend = find(r, "PREDICTED RESULTS", shaft)
    w(block(r[shaft:legend]))
    w("<p>One block per stem diameter of the series (from the smallest diameter in steps of 0.5 ft or "
      "0.15 m up to the largest): the stem and base diameter (equal for a straight shaft), the height "
      "from the end of the stem to the base (the bell), the bell's angle, the ignored top and bottom "
      "portions without side resistance, the area of one percent of steel in the stem (0.01 × πB²/4, in "
      "in² or m²), the shaft's modulus E<sub>c</sub> and the volume of the bell (underream).</p>\n")

    w("<h3>The capacity table</h3>\n")
    header = find(r, "LENGTH  VOLUME", legend)
    rows = r[header + 2:]
    last = next(i for i, l in enumerate(rows) if not l.strip())
    w(block(r[legend:header + 2] + rows[:3] + ["     ..."] + rows[last - 1:last]))
    w("<table>\n<tr><th>Column</th><th>Unit (English / SI)</th><th>Meaning</th></tr>\n"
      "<tr><td>LENGTH</td><td>ft / m</td><td>the shaft length of the row; the first row is the first "
      "foot below the ignored top portion (here 5 ft)</td></tr>\n"
      "<tr><td>VOLUME</td><td>yd³ / m³</td><td>the concrete of the shaft of that length, stem and "
      "bell</td></tr>\n"
      "<tr><td>QS</td><td>tons / kN</td><td>ultimate side resistance from the ignored top portion down "
      "to the ignored bottom portion</td></tr>\n"
      "<tr><td>QB (WT)</td><td>tons / kN</td><td>ultimate base resistance, the weighted mean over two "
      "base diameters below the base (technical manual, Eq. 18); under uplift WT, the shaft's weight "
      "less buoyancy</td></tr>\n"
      "<tr><td>QU</td><td>tons / kN</td><td>QS + QB</td></tr>\n"
      "<tr><td>QBD</td><td>tons / kN</td><td>QS + QB/FSB: the factor of safety on the base "
      "only</td></tr>\n"
      "<tr><td>QDN</td><td>tons / kN</td><td>QS/FST + QB/FSB: the allowable load; under "
      "\"Specify the design load\" the table ends at the first length whose QDN carries the "
      "load</td></tr>\n"
      "<tr><td>QU/VOLUME</td><td>tons/yd³ / kN/m³</td><td>the capacity per volume of concrete, the "
      "measure of the most efficient shaft</td></tr>\n"
      "</table>\n"
      "<p>Under LRFD the columns QBD and QDN give way to LRFD QS, LRFD QB and LRFD QU, the resistances "
      "times the layers' resistance factors.</p>\n")

    w("<h3>The load-settlement tables</h3>\n")
    trend = find(r, "RESULT FROM TREND", header)
    upper = find(r, "RESULT FROM UPPER", trend)
    w(block(r[trend:upper]))
    w("<p>Three tables per stem diameter with the tip in soil: the trend (averaged), upper-bound and "
      "lower-bound curves of the normalized load transfer (technical manual, chapter 5); a socket in "
      "rock gives one table. Each has 15 points at a fixed series of tip movements, the largest 5 % of "
      "the base diameter:</p>\n"
      "<table>\n<tr><th>Column</th><th>Unit (English / SI)</th><th>Meaning</th></tr>\n"
      "<tr><td>TOP LOAD</td><td>tons / kN</td><td>the load at the head of the shaft</td></tr>\n"
      "<tr><td>TOP MOVEMENT</td><td>in / m</td><td>the settlement of the head: the tip's movement plus "
      "the shortening of the shaft</td></tr>\n"
      "<tr><td>TIP LOAD</td><td>tons / kN</td><td>the load carried by the base</td></tr>\n"
      "<tr><td>TIP MOVEMENT</td><td>in / m</td><td>the settlement of the base</td></tr>\n"
      "</table>\n"
      "<p>Top load less tip load is the load the side carries.</p>\n")

    w("<h3>The most efficient shaft</h3>\n")
    best = find(r, "THE MOST EFFICIENT SHAFT")
    w(block(r[best:]))
    w("<p>At the end of the report: of the stem diameters analysed, the one whose last row (the "
      "proposed length, or the length that carries the design load) gives the greatest QU per volume "
      "of concrete, with that row's length, volume and capacity.</p>\n")
    return "".join(out)


# --- the units of the data windows and tables ---------------------------------

def dialog_fields():
    """(window title, caption, tag) of every AddField call of the data windows."""
    fields = []
    for path in sorted(glob.glob(os.path.join(SOURCE, "app", "gui", "dialogs", "*.cpp"))):
        text = open(path, encoding="utf-8").read()
        titles, count = [""], 0
        for m in re.finditer(r'setWindowTitle\(([^;]*)\);|AddField\(\s*\w+,\s*\d+,\s*"((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)"', text):
            if m.group(1) is not None:
                # A window with two titles (one per choice) has one field per title first.
                titles = re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(1))
                count = 0
                continue
            if len(titles) == 1:
                title = titles[0]
            else:
                title = titles[count] if count < len(titles) else " / ".join(titles)
            count += 1
            caption = re.sub(r"\s+", " ", m.group(2).replace("&", "")).strip().rstrip(",")
            tag = m.group(3).encode("latin-1", "backslashreplace").decode("unicode_escape").encode("latin-1").decode("utf-8")
            fields.append((title, caption, tag))
    return fields


def units(tool):
    fields = dialog_fields()
    tags = sorted({t for _, _, t in fields if t})
    proc = subprocess.run([tool, "--entry"] + tags, stdout=subprocess.PIPE, check=True, text=True)
    label = {}
    for line in proc.stdout.splitlines():
        tag, english, si = line.split("\t")
        label[tag] = (english, si)
    out = ["<table class=\"units\">\n<tr><th>Window</th><th>Field</th><th>English</th><th>SI</th></tr>\n"]
    for title, caption, tag in fields:
        english, si = label.get(tag, ("–", "–"))
        out.append("<tr><td>%s</td><td>%s</td><td class=\"u\">%s</td><td class=\"u\">%s</td></tr>\n"
                   % (esc(title), esc(caption), esc(english), esc(si)))
    out.append("</table>\n")
    tables = subprocess.run([tool], stdout=subprocess.PIPE, check=True, text=True).stdout
    return "".join(out) + "<p>The data tables (<em>Data ▸ Soil Layer Data</em> and the soil table each " \
        "layer's button opens), column by column:</p>\n" + tables


# --- the project's values -------------------------------------------------------

def c_string(body):
    """The value of a run of adjacent C++ string literals (UTF-8 escapes decoded)."""
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"', body)
    text = "".join(parts)
    return text.encode("latin-1", "backslashreplace").decode("unicode_escape").encode("latin-1").decode("utf-8")


def clean_caption(caption):
    return re.sub(r"\s+", " ", caption.replace("&", "")).strip().rstrip(",")


def entry_fields():
    """caption -> (tag, largest, hint, note) of every AddField call of the data windows."""
    literal = r'"((?:[^"\\]|\\.)*)"'
    pattern = re.compile(r"AddField\(\s*\w+,\s*\d+,\s*" + literal + r",\s*" + literal + r",\s*([\d.]+)"
                         r"(?:,\s*" + literal + r")?(?:,\s*" + literal + r")?\s*\)")
    fields = {}
    for path in sorted(glob.glob(os.path.join(SOURCE, "app", "gui", "dialogs", "*.cpp"))):
        for m in pattern.finditer(open(path, encoding="utf-8").read()):
            caption, tag, largest, hint, note = m.groups()
            fields[clean_caption(caption)] = (c_string('"%s"' % tag), float(largest), hint or "", note or "")
    return fields


# The values of chapter 4: the manual's name, the key of `vardo_unit_tables
# --values`, the caption of its entry field, and what the manual adds: the
# values commonly used, and what the limits do not say.
USUAL = [
    ("Minimum shaft diameter B (DSTART)", "DSTART", "Minimum Shaft Diameter, B, to be Considered", ""),
    ("Maximum shaft diameter (DIALIM)", "DIALIM", "Maximum Shaft Diameter, B, to be Considered",
     "the series steps by 6 in (0.15 m) from the minimum; at most 100 diameters are analysed"),
    ("Ratio of base to shaft diameter Bb/B (RATIO)", "RATIO", "Ratio of Base Diameter to Shaft Diameter, Bb/B", ""),
    ("Angle of bell to the vertical (BELANG)", "BELANG", "Angle of Bell with Respect to Vertical, Ang",
     "a belled shaft (RATIO above 1) needs an angle above 0 and below 90, else the run stops with result "
     "code 5"),
    ("Upper exclusion zone without skin friction Lue (TOPLEN)", "TOPLEN",
     "Length of Upper Exclusion Zone without Skin Friction, Lue", "commonly 5 ft (1.5 m) in clay"),
    ("Bottom portion without skin friction Lle (BS)", "BS",
     "Lenght of Bottom Portion of Shaft without Skin Friction, Lle", "commonly one diameter"),
    ("Modulus of elasticity of the shaft Ec", "Ec", "Modulus of Elasticity of Drilled Shaft",
     "concrete about 3 600 000 lb/in² (25 000 000 kN/m²)"),
    ("Proposed length (DGH)", "DGH", "Enter the proposed length", "when the shaft length is specified"),
    ("Design load P", "P", "Enter the design load", "when the design load is specified"),
    ("Reduction factor for uplift", "uplift", "Reduction factor for uplift loading",
     "the share of the side resistance that acts under uplift loading"),
    ("Factors of safety on side and base, under ASD", "FS-ASD", "The F.S. applied to the ultimate side friction",
     "commonly 2.5 and 3"),
    ("Factors of safety under LRFD", "FS-LRFD", "The F.S. applied to the ultimate base capacity",
     "not used: the resistance factors of the layers apply"),
    ("Depth of water table", "WTD", "Depth of water table", "a negative depth puts the water above the ground"),
    ("Output increment", "increment", "Output Increment",
     "the depth step of the report's table at output increments; 0 leaves that table out; a step giving "
     "more than 100000 rows over the profile is refused"),
]


def number(v):
    return ("%.15g" % v).replace("e+", "e")


def values(tool):
    ranges = {}
    for line in subprocess.run([tool, "--values"], stdout=subprocess.PIPE, check=True, text=True).stdout.splitlines():
        key, english, si = line.split("\t")
        ranges[key] = (english, si)
    fields = entry_fields()
    tags = sorted({fields[caption][0] for _, _, caption, _ in USUAL if caption in fields})
    proc = subprocess.run([tool, "--entry"] + tags, stdout=subprocess.PIPE, check=True, text=True)
    unit = {}
    for line in proc.stdout.splitlines():
        tag, english, si = line.split("\t")
        unit[tag] = (english or "–", si or "–")
    out = ["<table>\n<tr><th>Value</th><th>English</th><th>SI</th><th>Limits and usual values</th></tr>\n"]
    for name, key, caption, usual in USUAL:
        if key not in ranges:
            sys.exit("make_generated: vardo_unit_tables --values gives no %s" % key)
        if caption not in fields:
            sys.exit("make_generated: no entry field %r in app/gui/dialogs" % caption)
        tag, largest, hint, note = fields[caption]
        english, si = ranges[key]
        e, s = unit.get(tag, ("–", "–"))
        words = [english if english == si else "%s %s (SI: %s %s)" % (english, e, si, s)]
        if largest > 0:
            words.append("at most %s in the entry field" % number(largest))
        if note:
            words.append(note.strip("()").replace("Enter 0", "0"))
        if hint:
            words.append(hint[0].lower() + hint[1:])
        if usual:
            words.append(usual)
        out.append("<tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td></tr>\n"
                   % (esc(name), esc(e), esc(s), esc("; ".join(words))))
    out.append("</table>\n")
    return "".join(out)


# --- the result codes ------------------------------------------------------------

def codes():
    api = open(os.path.join(SOURCE, "engine", "api.h"), encoding="utf-8").read()
    numbers = {name: int(n) for name, n in re.findall(r"(kResult\w+)\s*=\s*(\d+)", api)}
    table = open(os.path.join(SOURCE, "engine", "result_codes.h"), encoding="utf-8").read()
    literal = r'((?:\s*"(?:[^"\\]|\\.)*")+)'
    rows = []
    for name, meaning, detail, todo in re.findall(
            r"\{(kResult\w+),\s*" + literal + r",\s*" + literal + r",\s*" + literal + r"\}", table):
        if name not in numbers:
            sys.exit("make_generated: engine/api.h has no %s" % name)
        text = (c_string(meaning), c_string(detail), c_string(todo))
        same = [r for r in rows if r[1] == text]
        if same:
            same[0][0].append(numbers[name])
        else:
            rows.append(([numbers[name]], text))
    if len(rows) < 10:
        sys.exit("make_generated: engine/result_codes.h: only %d result codes found" % len(rows))
    out = ["<table>\n<tr><th>Code</th><th>Meaning</th><th>What to do</th></tr>\n"]
    for numbers_of_row, (meaning, detail, todo) in rows:
        what = meaning + (" (%s)" % detail if detail else "")
        todo = esc(todo).replace("chapter 4", '<a href="#values">chapter 4</a>')
        out.append("<tr><td>%s</td><td>%s</td><td>%s</td></tr>\n"
                   % (", ".join(str(n) for n in numbers_of_row), esc(what), todo))
    out.append("</table>\n")
    return "".join(out)


# --- the manual ------------------------------------------------------------------

def splice(page, name, content):
    begin, end = "<!-- generated: %s -->\n" % name, "<!-- end generated: %s -->" % name
    a, b = page.find(begin), page.find(end)
    if a < 0 or b < a:
        sys.exit("make_generated: users-manual.html has no %s ... %s" % (begin.strip(), end))
    return page[:a + len(begin)] + content + page[b:]


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    if len(args) != 2:
        sys.exit("usage: make_generated.py VARDO VARDO_UNIT_TABLES [--check]")
    vardo, tool = (os.path.abspath(a) for a in args)
    old = open(MANUAL, encoding="utf-8").read()
    new = splice(old, "report-excerpt", report_excerpt(vardo))
    new = splice(new, "units", units(tool))
    new = splice(new, "values", values(tool))
    new = splice(new, "codes", codes())
    if "--check" in sys.argv:
        if new != old:
            print("doc/users-manual.html: a generated part is not what the program gives today: "
                  "run ./dev docs", file=sys.stderr)
            return 1
        return 0
    if new != old:
        with open(MANUAL, "w", encoding="utf-8") as f:
            f.write(new)
    return 0


if __name__ == "__main__":
    sys.exit(main())
