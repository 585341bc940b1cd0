"""A drilled-shaft project: read from a .vrd file, built in code, changed, written.

A Project holds the values of one project file: the title, the unit system, the
design control (a proposed shaft length or a design load), the design method
(ASD with factors of safety, or LRFD), the loading (compression or uplift), the
shaft (stem diameters, bell, zones without side resistance, concrete modulus),
the water table and the soil layers. Values are in the project's units
("English": ft, tons, lb/ft^2, lb/ft^3, lb/in^2; "SI": m, kN, kN/m^2, kN/m^3),
as the project file holds them.

Every change is checked by the program's own project reader: the changed
project is written to its file text and read back, so that a value the reader
would refuse in a file is refused here, with the reader's words, and raises
ValueError ("pier.vrd: Error on Line 7 Item 3: "95" is not allowed as the
friction angle at the top of layer 1; allowed: ...").
"""

import copy as _copy
import math

import pandas as pd

from . import _vardo

# The properties of each soil type, in the order of its soil table (the
# layer's top and bottom rows), by soil code 1..9.
SOIL_PROPERTIES = {
    1: ("gamma", "phi", "N", "K", "beta"),
    2: ("gamma", "su", "N", "alpha", "Nc"),
    3: ("gamma", "su", "N", "alpha", "Nc"),
    4: ("qu", "fc", "spacing", "thickness", "socket", "E", "RQD"),
    5: ("gamma", "N", "nu", "E", "socket"),
    6: ("qu", "interface", "slump", "phi_interface", "socket", "E", "RQD"),
    7: ("qu", "fc", "spacing", "thickness", "socket", "E", "RQD"),
    8: ("gamma", "N", "beta"),
    9: ("gamma", "N", "beta"),
}

SOIL_NAMES = {
    1: "sand", 2: "clay", 3: "clay shale", 4: "strong rock", 5: "decomposed rock or gravel",
    6: "weak rock", 7: "strong rock (side and base)", 8: "gravelly sand", 9: "gravel",
}

# Properties held as whole numbers (blow counts, the weak-rock interface
# condition): a scaled or sampled value is rounded to the nearest one.
INTEGER_PROPERTIES = frozenset({"N", "interface"})

# The columns of Project.layers: name -> meaning and units (English / SI).
# A property column appears twice, as NAME_top and NAME_bottom (the values
# at the top and at the bottom of the layer, linear in between).
LAYER_COLUMNS = {
    "code": "soil type code 1..9 (1 sand, 2 clay, 3 clay shale, 4 strong rock, 5 decomposed rock or "
            "gravel, 6 weak rock, 7 strong rock with side and base, 8 gravelly sand, 9 gravel)",
    "bottom": "depth of the bottom of the layer, ft / m",
    "gamma": "total unit weight, lb/ft^3 / kN/m^3",
    "phi": "friction angle, degrees",
    "N": "SPT blow count, blows per foot (0: not given)",
    "K": "earth pressure coefficient K of sand (0: beta is used)",
    "beta": "side resistance coefficient beta (0: derived)",
    "su": "undrained shear strength (cohesion), lb/ft^2 / kN/m^2",
    "alpha": "side resistance coefficient alpha (0: derived)",
    "Nc": "bearing capacity factor Nc (0: derived)",
    "qu": "uniaxial compressive strength of the rock, lb/ft^2 / kN/m^2",
    "fc": "compressive strength of the concrete, lb/ft^2 / kN/m^2",
    "spacing": "spacing of the discontinuities, ft / m",
    "thickness": "thickness of the discontinuities, ft / m",
    "socket": "socket diameter, ft / m",
    "E": "elastic modulus of the rock or geomaterial, lb/in^2 / kN/m^2",
    "RQD": "rock quality designation, %",
    "nu": "Poisson's ratio",
    "interface": "weak rock interface condition 1..4 (rough closed, smooth closed, rough open, smooth open joints)",
    "slump": "concrete slump, in / m",
    "phi_interface": "weak rock interface friction angle, degrees",
    "max_side": "largest unit side resistance, lb/ft^2 / kN/m^2 (0: no limit)",
    "max_end": "largest unit end bearing, lb/ft^2 / kN/m^2 (0: no limit)",
    "lrfd_side": "LRFD resistance factor of side resistance",
    "lrfd_end": "LRFD resistance factor of end bearing",
}

_LAYER_VALUES = ("max_side", "max_end", "lrfd_side", "lrfd_end")
_ALL_PROPERTIES = [p for p in LAYER_COLUMNS if p not in ("code", "bottom") + _LAYER_VALUES]

_UNITS = {"English": 1, "SI": 2}
_CONTROLS = {"length": 2, "design load": 1}
_METHODS = {"ASD": 2, "LRFD": 1}
_LOADINGS = {"compression": 1, "uplift": 2}
_SHAFT = ("min_diameter", "max_diameter", "bell_ratio", "bell_angle", "top_zone", "bottom_zone", "modulus")


def _name_of(table, code):
    for name, value in table.items():
        if value == code:
            return name
    return code


def _code_of(table, name, what):
    if name not in table:
        raise ValueError(f"{name!r} is not allowed as {what}; allowed: {', '.join(map(repr, table))}")
    return table[name]


def _number(value, what):
    try:
        v = float(value)
    except (TypeError, ValueError):
        raise ValueError(f"{value!r} is not a number ({what})") from None
    return v


class Project:
    """One drilled-shaft project.

    ``Project()`` is a new project as the program makes it (English units, one
    default sand layer); ``Project(title=..., units="SI")`` sets those first.
    ``vardo.read_project(path)`` reads one from a file.

    Scalar values (properties): ``title``, ``units`` ("English" or "SI";
    setting it converts every value), ``control`` ("length": the walk ends at
    the proposed ``length``; "design load": it ends where the capacity reaches
    ``design_load``; setting either value > 0 chooses its control), ``method``
    ("ASD" or "LRFD"), ``loading`` ("compression" or "uplift"),
    ``uplift_factor``, ``output_increment``, ``sand_end_bearing_reduced``,
    ``fs_side`` and ``fs_base`` (factors of safety), ``water_table`` (depth),
    and the shaft: ``min_diameter`` and ``max_diameter`` (the stem diameters
    run in 0.5 ft steps between them; ``diameter`` sets both), ``bell_ratio``,
    ``bell_angle``, ``top_zone``, ``bottom_zone``, ``modulus``.

    ``layers`` is a DataFrame, one row per layer (see LAYER_COLUMNS); assign a
    DataFrame of that form to replace the layers.
    """

    def __init__(self, title=None, units="English", path="NewShaft.vrd"):
        self._values = _vardo.new_project()
        self.path = str(path)
        if units != "English":
            self.units = units
        if title is not None:
            self.title = title

    # -- reading, writing, copying -------------------------------------------------

    @classmethod
    def _from_values(cls, values, path):
        p = cls.__new__(cls)
        p._values = values
        p.path = str(path)
        return p

    def copy(self):
        """Returns an independent copy of the project."""
        return Project._from_values(_copy.deepcopy(self._values), self.path)

    def text(self):
        """Returns the project file's text (bytes, CR LF line ends) as the program writes it."""
        return _vardo.format_project(self._values)

    def write(self, path=None):
        """Writes the project file to path (default: the project's own path), whole or not at all."""
        path = self.path if path is None else str(path)
        _vardo.write_project(path, self.text())
        self.path = path

    def __eq__(self, other):
        return isinstance(other, Project) and self.text() == other.text()

    def __repr__(self):
        return f"<vardo.Project {self.title!r}, {self.units}, {len(self._values['layers'])} layers>"

    def __getstate__(self):
        return {"values": self._values, "path": self.path}

    def __setstate__(self, state):
        self._values = state["values"]
        self.path = state["path"]

    # -- the one way a value changes ----------------------------------------------

    def _change(self, values):
        """Adopts values after the project reader has read them back from their file text."""
        self._values = _vardo.read_project_text(_vardo.format_project(values), self.path)

    def _set(self, **changes):
        values = dict(self._values)
        values.update(changes)
        self._change(values)

    def set(self, **changes):
        """Sets several values at once (names as the properties), checked together."""
        values = _copy.deepcopy(self._values)
        for name, value in changes.items():
            if name == "layers":
                values["layers"] = _layers_from_frame(value, values["units"] == 2)
            elif name in _SETTERS:
                _SETTERS[name](values, value)
            else:
                raise AttributeError(f"a project has no value {name!r}")
        self._change(values)
        return self

    # -- scalar values ------------------------------------------------------------

    @property
    def title(self):
        return self._values["title"]

    @title.setter
    def title(self, value):
        self._set(title=str(value))

    @property
    def units(self):
        return _name_of(_UNITS, self._values["units"])

    @units.setter
    def units(self, value):
        code = _code_of(_UNITS, value, "the unit system")
        if code != self._values["units"]:
            self._change(_vardo.convert_units(self._values, code))

    @property
    def control(self):
        return _name_of(_CONTROLS, 2 if self._values["length"] > 0 else 1)

    @property
    def method(self):
        return _name_of(_METHODS, self._values["design_method"])

    @property
    def loading(self):
        return _name_of(_LOADINGS, self._values["loading"])

    @property
    def sand_end_bearing_reduced(self):
        """True: the end bearing in sand grows from 0 at the ground to its full value at 10 diameters."""
        return self._values["sand_end_bearing"] == 1

    @property
    def diameter(self):
        """The smallest stem diameter; setting it makes the one stem diameter of the run."""
        return self._values["shaft"][0]

    def __setattr__(self, name, value):
        if name in _SETTERS:
            self.set(**{name: value})
        else:
            object.__setattr__(self, name, value)

    # -- layers -------------------------------------------------------------------

    @property
    def layers(self):
        """The soil layers, one row per layer: ``code``, ``bottom``, per property the columns
        NAME_top and NAME_bottom (NaN where the layer's soil type reads no such property), and
        ``max_side``, ``max_end``, ``lrfd_side``, ``lrfd_end``. LAYER_COLUMNS gives the meaning and
        units of each name. The index is the layer number, from 1."""
        rows = []
        used = []
        for layer in self._values["layers"]:
            names = SOIL_PROPERTIES.get(layer["code"], ())
            for n in names:
                if n not in used:
                    used.append(n)
        order = [p for p in _ALL_PROPERTIES if p in used]
        columns = ["code", "bottom"] + [f"{p}_{end}" for p in order for end in ("top", "bottom")] + list(_LAYER_VALUES)
        for layer in self._values["layers"]:
            row = {"code": layer["code"], "bottom": layer["bottom"]}
            names = SOIL_PROPERTIES.get(layer["code"], ())
            for p in order:
                for r, end in enumerate(("top", "bottom")):
                    row[f"{p}_{end}"] = layer["soil"][r][names.index(p)] if p in names else math.nan
            for v in _LAYER_VALUES:
                row[v] = layer[v]
            rows.append(row)
        frame = pd.DataFrame(rows, columns=columns, index=pd.RangeIndex(1, len(rows) + 1, name="layer"))
        return frame

    @layers.setter
    def layers(self, frame):
        self.set(layers=frame)

    def layer_value(self, layer, prop):
        """Returns (top, bottom) of property prop of layer number layer (from 1)."""
        entry = self._layer(layer)
        names = SOIL_PROPERTIES[entry["code"]]
        if prop not in names:
            raise ValueError(f"layer {layer}, {SOIL_NAMES[entry['code']]}, has no property {prop!r}; "
                             f"it has {', '.join(names)}")
        i = names.index(prop)
        return entry["soil"][0][i], entry["soil"][1][i]

    def _layer(self, layer):
        if not 1 <= layer <= len(self._values["layers"]):
            raise ValueError(f"the project has no layer {layer}; it has {len(self._values['layers'])}")
        return self._values["layers"][layer - 1]

    def properties(self):
        """Returns the layer properties the project's layers read, e.g. ['gamma', 'su', 'N', ...]."""
        out = []
        for layer in self._values["layers"]:
            for p in SOIL_PROPERTIES.get(layer["code"], ()):
                if p not in out:
                    out.append(p)
        return out

    # -- changes used by the studies ----------------------------------------------

    def varied(self, changes):
        """Returns a copy with changes applied, checked by the reader. changes maps a name to a value:
        a scalar value name (``diameter``, ``length``, ``water_table``, ``design_load`` ...),
        ``"scale:PROP"`` (multiplies PROP at the top and the bottom of every layer that has it),
        ``(layer, "PROP")`` (sets PROP at both ends of that layer; "PROP_top" or "PROP_bottom" one
        end), or ``(layer, "max_side")`` and the other layer values."""
        values = copy_values(self._values)
        apply_changes(values, changes)
        p = Project._from_values(values, self.path)
        p._change(values)
        return p


def _set_shaft(index):
    def setter(values, v):
        values["shaft"] = list(values["shaft"])
        values["shaft"][index] = _number(v, _SHAFT[index])
    return setter


def _set_diameter(values, v):
    d = _number(v, "the stem diameter")
    values["shaft"] = list(values["shaft"])
    values["shaft"][0] = d
    values["shaft"][1] = d


def _set_control_value(key, other, control, what):
    """Returns the setter of the proposed length or the design load: a value above 0 chooses its
    control and clears the other value, as the program does."""
    def setter(values, v):
        v = _number(v, what)
        values[key] = v
        if v > 0:
            values["design_control"] = control
            values[other] = 0.0
    return setter


_set_length = _set_control_value("length", "design_load", 2, "the proposed length")
_set_design_load = _set_control_value("design_load", "length", 1, "the design load")


def _set_plain(key, what, convert=None):
    def setter(values, v):
        values[key] = convert(v) if convert else _number(v, what)
    return setter


_SETTERS = {
    "title": _set_plain("title", "the title", str),
    "method": _set_plain("design_method", "the design method",
                         lambda v: _code_of(_METHODS, v, "the design method")),
    "loading": _set_plain("loading", "the loading", lambda v: _code_of(_LOADINGS, v, "the loading")),
    "sand_end_bearing_reduced": _set_plain("sand_end_bearing", "", lambda v: 1 if v else 0),
    "uplift_factor": _set_plain("uplift_factor", "the uplift reduction factor"),
    "output_increment": _set_plain("output_increment", "the output increment"),
    "water_table": _set_plain("water_table", "the water table depth"),
    "fs_side": _set_plain("fs_side", "the factor of safety on side resistance"),
    "fs_base": _set_plain("fs_base", "the factor of safety on base resistance"),
    "length": _set_length,
    "design_load": _set_design_load,
    "diameter": _set_diameter,
}
_SETTERS.update({name: _set_shaft(i) for i, name in enumerate(_SHAFT)})
for _name in _SETTERS:
    if _name not in ("title", "diameter") and not hasattr(Project, _name):
        def _getter(self, _key=_name):
            if _key in _SHAFT:
                return self._values["shaft"][_SHAFT.index(_key)]
            return self._values[_key]
        setattr(Project, _name, property(_getter))


def _layers_from_frame(frame, si):
    """Returns the layer values of a DataFrame of Project.layers' form."""
    frame = pd.DataFrame(frame)
    layers = []
    for number, (_, row) in enumerate(frame.iterrows(), start=1):
        code = row.get("code")
        if code is None or pd.isna(code) or int(code) != code or int(code) not in SOIL_PROPERTIES:
            raise ValueError(f"{code!r} is not a soil type 1 to 9 (layer {number})")
        code = int(code)
        names = SOIL_PROPERTIES[code]
        soil = [[0.0] * len(names), [0.0] * len(names)]
        for i, p in enumerate(names):
            for r, end in enumerate(("top", "bottom")):
                v = row.get(f"{p}_{end}", 0.0)
                v = 0.0 if v is None or pd.isna(v) else _number(v, f"{p}_{end} of layer {number}")
                soil[r][i] = float(round(v)) if p in INTEGER_PROPERTIES else v
        defaults = {"max_side": 0.0, "max_end": 0.0, "lrfd_side": 1.0, "lrfd_end": 1.0}
        layer = {"code": code, "bottom": _number(row.get("bottom", 0.0), f"the bottom depth of layer {number}"),
                 "soil": soil}
        for v, default in defaults.items():
            x = row.get(v, default)
            layer[v] = default if x is None or pd.isna(x) else _number(x, f"{v} of layer {number}")
        layers.append(layer)
    return layers


def copy_values(values):
    """Returns a copy of project values that apply_changes can change without touching values."""
    v = dict(values)
    v["shaft"] = list(v["shaft"])
    v["layers"] = [dict(layer, soil=[list(row) for row in layer["soil"]]) for layer in v["layers"]]
    return v


def apply_changes(values, changes):
    """Applies study changes (see Project.varied) to project values in place."""
    for key, value in changes.items():
        if isinstance(key, tuple):
            layer, prop = key
            _set_layer_value(values, int(layer), str(prop), value)
        elif isinstance(key, str) and key.startswith("scale:"):
            _scale(values, key[len("scale:"):], _number(value, key))
        elif key in _SETTERS:
            _SETTERS[key](values, value)
        else:
            raise ValueError(f"{key!r} is no value a study can change: give a project value "
                             f"({', '.join(sorted(_SETTERS))}), 'scale:PROPERTY' or (layer, 'PROPERTY')")


def _scale(values, prop, factor):
    found = False
    for layer in values["layers"]:
        names = SOIL_PROPERTIES.get(layer["code"], ())
        if prop in names:
            found = True
            i = names.index(prop)
            for r in range(2):
                v = layer["soil"][r][i] * factor
                layer["soil"][r][i] = float(round(v)) if prop in INTEGER_PROPERTIES else v
        elif prop in _LAYER_VALUES:
            found = True
            layer[prop] *= factor
    if not found:
        raise ValueError(f"no layer of the project has the property {prop!r} (scale:{prop})")


def _set_layer_value(values, layer, prop, value):
    if not 1 <= layer <= len(values["layers"]):
        raise ValueError(f"the project has no layer {layer}; it has {len(values['layers'])}")
    entry = values["layers"][layer - 1]
    if prop in _LAYER_VALUES:
        entry[prop] = _number(value, f"{prop} of layer {layer}")
        return
    if prop == "bottom":
        entry["bottom"] = _number(value, f"the bottom depth of layer {layer}")
        return
    ends = (0, 1)
    name = prop
    if prop.endswith("_top"):
        name, ends = prop[:-4], (0,)
    elif prop.endswith("_bottom"):
        name, ends = prop[:-7], (1,)
    names = SOIL_PROPERTIES.get(entry["code"], ())
    if name not in names:
        raise ValueError(f"layer {layer}, {SOIL_NAMES.get(entry['code'], 'of no soil type')}, has no property "
                         f"{name!r}; it has {', '.join(names)}")
    v = _number(value, f"{prop} of layer {layer}")
    i = names.index(name)
    for r in ends:
        entry["soil"][r][i] = float(round(v)) if name in INTEGER_PROPERTIES else v


def read_project(path):
    """Reads a project file (.vrd). Raises ValueError with the reader's message (file, line, value)."""
    return Project._from_values(_vardo.read_project_file(str(path)), str(path))
