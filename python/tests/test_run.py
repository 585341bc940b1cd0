"""Runs: the capacity and load-settlement tables and the JSON results are
those of `vardo run --json` on the same project file."""

import json

import pytest

import vardo
from conftest import EXAMPLES, vardo_run_json


@pytest.mark.parametrize("name", EXAMPLES)
def test_capacity_and_json_equal_vardo_run_json(example, name):
    path = example(name)
    result = vardo.run(vardo.read_project(path))
    written = vardo_run_json(path)
    assert result.to_json() == written
    doc = json.loads(written)
    assert result.result_code == doc["resultCode"]
    assert result.notes == doc["messages"]
    expected = [(d["stemDiameter"], row[c]) for d in doc["diameters"] for row in d["capacity"]
                for c in vardo.CAPACITY_COLUMNS[1:]]
    capacity = result.capacity
    got = [(row.diameter, getattr(row, c)) for row in capacity.itertuples() for c in vardo.CAPACITY_COLUMNS[1:]]
    assert got == expected
    assert len(capacity) == sum(len(d["capacity"]) for d in doc["diameters"])
    points = [(d["stemDiameter"], c["curve"].split()[0], p["topLoad"], p["topMovement"])
              for d in doc["diameters"] for c in d["loadSettlement"] for p in c["points"]]
    assert list(result.settlement.itertuples(index=False, name=None)) == points


def test_the_texts_are_those_a_run_with_files_writes(example):
    path = example("sand_gravel.vrd")
    result = vardo.run(vardo.read_project(path))
    vardo_run_json(path)
    assert result.plot_data == path.with_suffix(".vrp").read_text(encoding="latin-1")
    assert result.run_notes == path.with_suffix(".vrr").read_text(encoding="latin-1")
    assert "DRILLED SHAFT" in result.report


def test_a_run_writes_no_file(tmp_path, example):
    path = example("clay_sand.vrd")
    vardo.run(vardo.read_project(path))
    assert sorted(p.name for p in tmp_path.iterdir()) == ["clay_sand.vrd"]
