"""The Project model: read from a file, built in code, changed and written,
every change checked by the project reader with its words."""

import math

import pandas as pd
import pytest

import vardo


def build_clay_sand():
    """examples/clay_sand.vrd built value by value in code."""
    p = vardo.Project(title="Pier 12, Bayou Road overpass - stiff clay over medium dense sand")
    p.set(min_diameter=3, max_diameter=5, bell_ratio=0, bell_angle=0, top_zone=5, bottom_zone=0,
          modulus=3600000, water_table=12, length=60, fs_side=2.5, fs_base=3)
    p.layers = pd.DataFrame([
        {"code": 2, "bottom": 10, "gamma_top": 115, "gamma_bottom": 118, "su_top": 1200, "su_bottom": 1500},
        {"code": 1, "bottom": 30, "gamma_top": 120, "gamma_bottom": 122, "N_top": 12, "N_bottom": 22},
        {"code": 2, "bottom": 45, "gamma_top": 122, "gamma_bottom": 124, "su_top": 2500, "su_bottom": 3000},
        {"code": 1, "bottom": 80, "gamma_top": 125, "gamma_bottom": 128, "N_top": 30, "N_bottom": 40},
    ])
    return p


def test_a_project_built_in_code_equals_the_same_project_read_from_its_file(example):
    path = example("clay_sand.vrd")
    read = vardo.read_project(path)
    built = build_clay_sand()
    assert built.text() == read.text()
    assert built.text() == path.read_bytes()  # the example is in the writer's own form
    pd.testing.assert_frame_equal(built.layers, read.layers)
    pd.testing.assert_frame_equal(vardo.run(built).capacity, vardo.run(read).capacity)


def test_write_and_read_give_the_same_project(tmp_path):
    p = build_clay_sand()
    p.write(tmp_path / "pier.vrd")
    again = vardo.read_project(tmp_path / "pier.vrd")
    assert again == p
    assert again.path == str(tmp_path / "pier.vrd")


def test_layers_written_back_from_their_frame_leave_the_project_as_it_was(example):
    for name in ("weak_rock.vrd", "rock_socket.vrd", "decomposed_rock.vrd", "sand_gravel.vrd", "shale_belled.vrd"):
        p = vardo.read_project(example(name))
        before = p.text()
        frame = p.layers
        p.layers = frame
        assert p.text() == before, name


def test_a_changed_layer_value_reaches_the_file_and_the_copy_keeps_its_own():
    p = build_clay_sand()
    q = p.copy()
    frame = q.layers
    frame.loc[1, "su_top"] = 1000
    q.layers = frame
    assert p.layer_value(1, "su") == (1200, 1500)
    assert q.layer_value(1, "su") == (1000, 1500)
    assert b"115 0.0 1000 0" in q.text()  # the top data line of layer 1: Nc, gamma, 0.0, su, N ...


def test_switching_units_converts_every_value():
    p = build_clay_sand()
    p.units = "SI"
    assert p.units == "SI"
    assert p.length == pytest.approx(60 / 3.2808, rel=1e-4)
    assert p.layers.loc[1, "su_top"] == pytest.approx(1200 / 20.885, rel=1e-3)


def test_the_design_control_follows_the_value_given():
    p = build_clay_sand()
    p.design_load = 300
    assert (p.control, p.length, p.design_load) == ("design load", 0, 300)
    p.length = 50
    assert (p.control, p.length, p.design_load) == ("length", 50, 0)


# A bad value and the words of the reader's refusal: the line, the item, the
# value as given and what it is.
BAD_VALUES = [
    ({"min_diameter": -3}, 'Line 4 Item 1: "-3" is not allowed as the smallest stem diameter DSTART'),
    ({"modulus": -1}, 'Line 4 Item 7: "-1" is not allowed as the shaft modulus Ec'),
    ({"fs_side": 0.5}, 'Line 5 Item 4: "0.5" is not allowed as the factor of safety on side resistance FST'),
    ({"uplift_factor": 2}, 'Line 3 Item 3: "2" is not allowed as the uplift reduction factor'),
    ({"water_table": 1e30}, 'Line 5 Item 2: "1E30" is beyond 1e20 in magnitude (the water table depth WTD)'),
]


@pytest.mark.parametrize("change, words", BAD_VALUES)
def test_a_bad_value_raises_value_error_naming_file_line_and_value(change, words):
    p = build_clay_sand()
    before = p.text()
    with pytest.raises(ValueError) as refused:
        p.set(**change)
    assert str(refused.value).startswith("NewShaft.vrd: Error on " + words), str(refused.value)
    assert p.text() == before  # the refused change left the project as it was


def test_a_bad_layer_value_is_refused_with_the_layer_and_end_named():
    p = build_clay_sand()
    frame = p.layers
    frame.loc[2, "gamma_bottom"] = -5
    with pytest.raises(ValueError, match=r'Line 12 Item 2: "-5" is not allowed as the unit weight at the bottom '
                                         r'of layer 2'):
        p.layers = frame


def test_reading_a_bad_file_names_the_file_and_line(tmp_path, example):
    path = tmp_path / "bad.vrd"
    text = example("clay_sand.vrd").read_bytes().replace(b"\r\n2 1 1 1 1 2", b"\r\n2 1 1 1 1 7", 1)
    path.write_bytes(text)
    with pytest.raises(ValueError, match=rf'^{path}: Error on Line 3 Item 6: "7" is not allowed as the design method'):
        vardo.read_project(path)


def test_a_project_the_engine_refuses_raises_value_error_with_the_engines_words():
    # A stem diameter of 0 is a value not yet entered for the program; the engine refuses it.
    p = build_clay_sand()
    p.set(min_diameter=0, max_diameter=0)
    with pytest.raises(ValueError, match="NewShaft.vrd"):
        vardo.run(p)


def test_a_study_change_of_a_property_no_layer_has_is_refused():
    with pytest.raises(ValueError, match="no layer of the project has the property 'qu'"):
        build_clay_sand().varied({"scale:qu": 2})
    assert math.isnan(build_clay_sand().layers.loc[1, "phi_top"])
