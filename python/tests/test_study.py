"""Studies: full-factorial sweeps and Monte Carlo reliability, here and on a
Dask cluster of two workers, with the same results either way."""

import math

import numpy as np
import pandas as pd
import pytest
from scipy import stats

import vardo
from vardo import study


@pytest.fixture
def clay_sand(example):
    return vardo.read_project(example("clay_sand.vrd"))


AXES = {"diameter": [3, 4], "length": [40, 55], "water_table": [5, 20], "scale:su": [0.8, 1.25]}


def test_a_sweep_row_is_the_final_row_of_the_same_variant_run_alone(clay_sand):
    table = study.sweep(clay_sand, AXES)
    assert len(table) == 16  # 2 x 2 x 2 x 2 runs, one stem diameter each
    assert list(table.columns[:5]) == ["diameter", "length", "water_table", "scale:su", "result_code"]
    for i in (0, 7, 15):
        row = table.iloc[i]
        variant = clay_sand.copy()
        variant.set(diameter=row["diameter"], length=row["length"], water_table=row["water_table"])
        frame = variant.layers
        for end in ("top", "bottom"):
            frame[f"su_{end}"] *= row["scale:su"]
        variant.layers = frame
        final = vardo.run(variant).capacity.iloc[-1]
        for c in ("length", "QS", "QB", "QU", "QDN", "lrfdQU"):
            assert row[c] == final[c], (i, c)


def test_a_sweep_over_a_design_load_keeps_every_diameter_of_the_run(clay_sand):
    table = study.sweep(clay_sand, {"design_load": [200, 400]})
    assert sorted(set(table["diameter"])) == [3.0, 3.5, 4.0, 4.5, 5.0]
    # Each shaft ends where its allowable capacity QDN first reaches the load.
    assert (table["QDN"] >= table["design_load"]).all()
    assert table.groupby("design_load")["length"].sum().is_monotonic_increasing


def test_a_sweep_on_two_dask_workers_equals_the_sweep_in_this_process(clay_sand, cluster):
    here = study.sweep(clay_sand, AXES)
    there = study.sweep(clay_sand, AXES, client=cluster, batch_size=3)
    pd.testing.assert_frame_equal(here, there)


def test_a_bad_sweep_value_raises_value_error_naming_it(clay_sand):
    with pytest.raises(ValueError, match=r'"-2" is not allowed as the smallest stem diameter DSTART'):
        study.sweep(clay_sand, {"diameter": [3, -2]})


def test_monte_carlo_without_spread_equals_the_deterministic_run(clay_sand):
    mc = study.monte_carlo(clay_sand, {"scale:su": stats.norm(1.0, 0.0), (2, "N"): stats.uniform(17, 0)},
                           n=5, seed=3)
    # Layer 2's blow count sampled as 17 at both ends: the project with that value.
    fixed = clay_sand.varied({(2, "N"): 17})
    deterministic = vardo.run(fixed).capacity
    for s in range(5):
        table = mc.capacity[mc.capacity["sample"] == s].drop(columns="sample").reset_index(drop=True)
        pd.testing.assert_frame_equal(table, deterministic)
    # With a single resistance the probability of failure is that of the load alone.
    rel = mc.reliability(load_mean=250, load_cov=0.2)
    qu = deterministic.set_index(["diameter", "length"])["QU"]
    zeta = math.sqrt(math.log(1 + 0.2 ** 2))
    lam = math.log(250) - zeta ** 2 / 2
    for row in rel.sample(10, random_state=1).itertuples():
        expected = stats.lognorm(zeta, scale=math.exp(lam)).sf(qu[(row.diameter, row.length)])
        assert row.pf == pytest.approx(expected, rel=1e-12)
        assert row.beta == pytest.approx(-stats.norm.ppf(expected), rel=1e-9)


def test_a_seeded_study_gives_the_same_beta_on_one_and_on_two_workers(clay_sand, cluster):
    variables = {"scale:su": stats.lognorm(0.25, scale=1.0), "scale:N": stats.lognorm(0.3, scale=1.0)}
    here = study.monte_carlo(clay_sand, variables, n=40, seed=11, batch_size=40)  # one task
    there = study.monte_carlo(clay_sand, variables, n=40, seed=11, client=cluster, batch_size=7)
    pd.testing.assert_frame_equal(here.samples, there.samples)
    a = here.reliability(load_mean=300, load_cov=0.15)
    b = there.reliability(load_mean=300, load_cov=0.15)
    pd.testing.assert_frame_equal(a, b)
    # The scatter is real: strengths vary, so the resistance does too.
    assert (a["cov"] > 0.05).all()
    other = study.monte_carlo(clay_sand, variables, n=40, seed=12)
    assert not other.samples.equals(here.samples)


def test_longer_shafts_are_more_reliable(clay_sand):
    mc = study.monte_carlo(clay_sand, {"scale:su": stats.lognorm(0.3)}, n=60, seed=5)
    rel = mc.reliability(load_mean=250, load_cov=0.15)
    three = rel[rel["diameter"] == 3.0].sort_values("length")
    assert three["beta"].iloc[-1] > three["beta"].iloc[len(three) // 2] > three["beta"].iloc[0]


def test_the_resistance_factor_reaches_the_target_beta(clay_sand):
    mc = study.monte_carlo(clay_sand, {"scale:su": stats.lognorm(0.25), "scale:N": stats.lognorm(0.3)},
                           n=80, seed=2)
    factors = mc.resistance_factor(3.0)
    row = factors[(factors["diameter"] == 4.0) & (factors["length"] == 60.0)].iloc[0]
    assert 0.1 < row.phi < 1.5
    # The shaft designed with phi: phi R_n = 1.25 QD + 1.75 QL with QD = 2 QL. Its loads' mean and
    # COV (dead 1.05, 10 %; live 1.15, 20 %) give back beta = 3 in reliability().
    rn = mc.nominal.capacity.set_index(["diameter", "length"]).loc[(4.0, 60.0), "QU"]
    ql = row.phi * rn / (1.25 * 2 + 1.75)
    qd = 2 * ql
    mean = 1.05 * qd + 1.15 * ql
    cov = math.hypot(0.10 * 1.05 * qd, 0.20 * 1.15 * ql) / mean
    rel = mc.reliability(mean, cov).set_index(["diameter", "length"]).loc[(4.0, 60.0)]
    assert rel["beta"] == pytest.approx(3.0, abs=1e-6)
    # A larger target needs a smaller factor.
    assert mc.resistance_factor(3.5).set_index(["diameter", "length"]).loc[(4.0, 60.0), "phi"] < row.phi


def test_monte_carlo_needs_a_proposed_length(clay_sand):
    clay_sand.design_load = 300
    with pytest.raises(ValueError, match="proposed length"):
        study.monte_carlo(clay_sand, {"scale:su": stats.lognorm(0.2)}, n=3, seed=1)


def test_a_sampled_value_the_engine_refuses_raises_value_error_naming_file_line_and_value(clay_sand):
    # Layer 1's unit weight drawn between -20 and -15: the engine's reader refuses the first sample.
    first = stats.uniform(-20, 5).rvs(size=1, random_state=np.random.default_rng(1))[0]
    with pytest.raises(ValueError) as refused:
        study.monte_carlo(clay_sand, {(1, "gamma"): stats.uniform(-20, 5)}, n=3, seed=1, batch_size=1)
    assert str(refused.value).startswith(f'{clay_sand.path}, line 7: "{first:.8g}" is not allowed as the unit '
                                         'weight at the top of layer 1')
