"""Engineering studies: full-factorial parametric sweeps and Monte Carlo reliability.

Both run many variants of one project through the engine, in memory. With
``client=None`` they run in this process on every core (threads: the engine
releases the interpreter lock); with a ``dask.distributed.Client`` they run on
that cluster (a LocalCluster, or a cluster of many machines through
dask-jobqueue or Kubernetes). Runs are batched into tasks of at most
``batch_size`` (default 200) runs, so that the scheduler's cost per task stays
small against the engine's work. Every variant, and every Monte Carlo sample,
is fixed before any task starts, so the results are the same for a given seed
whatever the number of workers or threads.

Every value of a sweep's axes is checked by the project reader, as a change of
a Project is; every variant is read by the engine's reader, whose limits are
the same. A refused value raises ValueError with the reader's words (file,
line, value).

Reliability (MonteCarlo.reliability, MonteCarlo.resistance_factor)
------------------------------------------------------------------
The resistance R of a shaft length is the capacity column chosen (``QU`` by
default: QS + QB) in each Monte Carlo sample; its scatter is the scatter of
the soil and rock properties sampled. The uncertainty of the design method
itself (measured over predicted capacity in load tests) is not in those
samples; it enters as an independent lognormal model factor M of mean
``model_bias`` and coefficient of variation ``model_cov`` (default 1 and 0:
none), by which every sample is multiplied.

The probability of failure is pf = P(M R < Q) for a lognormal load Q. It is
computed per sample exactly (ln Q - ln M is normal) and averaged over the
samples: pf = mean_i Phi((lambda_Q - lambda_M - ln R_i) / sqrt(zeta_Q^2 +
zeta_M^2)), with zeta^2 = ln(1 + COV^2) and lambda = ln(mean) - zeta^2 / 2.
The reliability index is beta = -Phi^-1(pf).

The resistance factor phi that reaches a target beta is calibrated by Monte
Carlo as described by Allen, Nowak and Bathurst (2005), "Calibration to
Determine Load and Resistance Factors for Geotechnical and Structural Design",
TRB Transportation Research Circular E-C079, and as used for drilled shafts by
Paikowsky et al. (2004), NCHRP Report 507. Load model: AASHTO LRFD Strength I,
phi R_n = gamma_D Q_D + gamma_L Q_L with gamma_D = 1.25 and gamma_L = 1.75,
the dead-to-live load ratio Q_D / Q_L = 2.0, and the load statistics of Nowak
(1999), NCHRP Report 368: dead load bias 1.05 with COV 0.10, live load bias
1.15 with COV 0.20, both lognormal; their sum is taken as lognormal of the same
mean and variance (Fenton-Wilkinson). R_n is the nominal resistance: the
capacity of the project as given (the deterministic run). For a trial phi the
nominal loads are those the design equation allows, the mean and COV of the
total load follow, beta follows as above, and phi is solved for beta(phi) =
target_beta. Every parameter of the load model can be changed in the call.
"""

import itertools
import math
import os
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pandas as pd
from scipy import optimize, stats

from . import _vardo
from .project import apply_changes, copy_values
from .result import CAPACITY_COLUMNS, refusal_of, run as _run_one

BATCH_SIZE = 200  # runs per task at most


def _run_batch(values, path, variants, final_only):
    """Runs the variants of one project (a task). Returns per variant its result code and capacity rows.

    The engine reads each variant with its own reader, whose limits are the project reader's
    (common/project_rules.h): a value it refuses raises ValueError with its words (file, line,
    value)."""
    out = []
    for changes in variants:
        v = copy_values(values)
        apply_changes(v, changes)
        text = _vardo.format_project(v)
        r = _vardo.run_text(text, path, False)
        refusal = refusal_of(r)
        if refusal is not None:
            raise ValueError(refusal)
        out.append((r.result_code, r.capacity_rows(final_only)))
    return out


def _workers(client):
    if client is None:
        return os.cpu_count() or 1
    return max(1, len(client.scheduler_info().get("workers", {})))


def _execute(project, variants, final_only, client, batch_size):
    """Runs every variant in batches, here or on the cluster; returns the outcomes in variant order."""
    if not variants:
        return []
    workers = _workers(client)
    if batch_size is None:
        # Several tasks per worker, so that a slow batch does not leave the others idle.
        batch_size = min(BATCH_SIZE, max(1, math.ceil(len(variants) / (4 * workers))))
    batches = [variants[i:i + batch_size] for i in range(0, len(variants), batch_size)]
    values = project._values
    path = project.path
    if client is None:
        if workers == 1 or len(batches) == 1:
            results = [_run_batch(values, path, b, final_only) for b in batches]
        else:
            with ThreadPoolExecutor(max_workers=workers) as pool:
                results = list(pool.map(lambda b: _run_batch(values, path, b, final_only), batches))
    else:
        [values_on_cluster] = client.scatter([values], broadcast=True)
        futures = client.map(_run_batch, [values_on_cluster] * len(batches), [path] * len(batches), batches,
                             [final_only] * len(batches), pure=False)
        results = client.gather(futures)
    return [outcome for batch in results for outcome in batch]


def _column_name(key):
    if isinstance(key, tuple):
        return f"layer {key[0]} {key[1]}"
    return str(key)


def sweep(project, axes, client=None, batch_size=None):
    """Runs a full-factorial parametric study and returns one row per run and stem diameter.

    axes maps an axis name to its values; every combination is run. Axis names:
    ``diameter`` (the one stem diameter of the run), ``length`` (proposed length),
    ``water_table``, ``design_load``, any other project value (``fs_side``,
    ``bell_ratio`` ...), ``"scale:PROP"`` (multiplies the property PROP, e.g.
    ``scale:su``, at the top and the bottom of every layer that has it; blow
    counts are rounded to whole blows) and ``(layer, "PROP")`` (sets PROP of one
    layer). The DataFrame has a column per axis, named as the axis, then
    ``result_code`` and the capacity columns (``diameter``, ``length``, ``volume``,
    ``QS``, ``QB``, ``QU``, ``QBD``, ``QDN``, ``QUperVolume``, ``lrfdQS``, ``lrfdQB``,
    ``lrfdQU``) of the last row of the diameter's capacity table, in the
    project's units.
    """
    names = list(axes)
    grids = [list(axes[n]) for n in names]
    # Each value of an axis is checked once, on the project, by the project reader: a refused
    # value raises ValueError with its words before any run.
    for name, grid in zip(names, grids):
        for value in grid:
            project.varied({name: value})
    variants = [dict(zip(names, combination)) for combination in itertools.product(*grids)]
    outcomes = _execute(project, variants, True, client, batch_size)
    axis_columns = [_column_name(n) for n in names]
    rows = []
    for changes, (code, finals) in zip(variants, outcomes):
        axis_values = [changes[n] for n in names]
        for final in finals:
            row = dict(zip(axis_columns, axis_values))
            row["result_code"] = code
            row.update(zip(CAPACITY_COLUMNS, final))
            rows.append(row)
    columns = axis_columns + ["result_code"] + [c for c in CAPACITY_COLUMNS if c not in axis_columns]
    return pd.DataFrame(rows, columns=columns)


def _lognormal(mean, cov):
    """Returns (lambda, zeta) of a lognormal variable of the given mean and coefficient of variation."""
    zeta2 = math.log1p(cov * cov)
    return math.log(mean) - zeta2 / 2.0, math.sqrt(zeta2)


def _pf(resistance, load_lambda, load_zeta, model_bias, model_cov):
    """Returns P(M R < Q), averaged over the samples of R, for a lognormal load and model factor."""
    model_lambda, model_zeta = _lognormal(model_bias, model_cov)
    spread = math.hypot(load_zeta, model_zeta)
    r = np.asarray(resistance, dtype=float)
    with np.errstate(divide="ignore"):
        ln_r = np.where(r > 0, np.log(np.where(r > 0, r, 1.0)), -np.inf)
    margin = load_lambda - model_lambda - ln_r
    if spread == 0:
        return float(np.mean(margin > 0))
    return float(np.mean(stats.norm.cdf(margin / spread)))


def _beta(pf):
    return float(-stats.norm.ppf(pf))


class MonteCarlo:
    """The outcome of monte_carlo: the samples and their capacity tables.

    ``samples``: one row per sample (index ``sample``), one column per variable.
    ``capacity``: the capacity table of every sample (column ``sample`` then
    the capacity columns). ``result_codes``: the engine's result code per
    sample. ``nominal``: the Result of the project as given (the nominal
    resistance of resistance_factor).
    """

    def __init__(self, samples, capacity, result_codes, nominal):
        self.samples = samples
        self.capacity = capacity
        self.result_codes = result_codes
        self.nominal = nominal

    def _groups(self, resistance):
        if resistance not in CAPACITY_COLUMNS[2:]:
            raise ValueError(f"{resistance!r} is not a capacity column; choose one of {CAPACITY_COLUMNS[2:]}")
        return self.capacity.groupby(["diameter", "length"], sort=True)[resistance]

    def reliability(self, load_mean, load_cov, resistance="QU", model_bias=1.0, model_cov=0.0):
        """Returns per stem diameter and shaft length the probability pf that the resistance is below a
        lognormal load of mean load_mean (the project's force unit) and coefficient of variation
        load_cov, and the reliability index beta = -Phi^-1(pf). Columns: ``diameter``, ``length``,
        ``pf``, ``beta``, ``n`` (samples), ``mean`` and ``cov`` of the resistance. See the module's
        documentation for the method."""
        if not load_mean > 0 or not load_cov >= 0:
            raise ValueError(f"the load needs a mean above 0 and a COV of 0 or more (mean {load_mean}, "
                             f"COV {load_cov})")
        load_lambda, load_zeta = _lognormal(load_mean, load_cov)
        rows = []
        for (diameter, length), r in self._groups(resistance):
            pf = _pf(r.to_numpy(), load_lambda, load_zeta, model_bias, model_cov)
            mean = float(r.mean())
            rows.append({"diameter": diameter, "length": length, "pf": pf, "beta": _beta(pf), "n": len(r),
                         "mean": mean, "cov": float(r.std(ddof=1) / mean) if len(r) > 1 and mean else 0.0})
        return pd.DataFrame(rows, columns=["diameter", "length", "pf", "beta", "n", "mean", "cov"])

    def resistance_factor(self, target_beta, resistance="QU", dead_to_live=2.0, gamma_dead=1.25,
                          gamma_live=1.75, bias_dead=1.05, cov_dead=0.10, bias_live=1.15, cov_live=0.20,
                          model_bias=1.0, model_cov=0.0):
        """Returns per stem diameter and shaft length the resistance factor phi for which the shaft
        designed by phi R_n = gamma_dead Q_D + gamma_live Q_L reaches the reliability index
        target_beta (Monte Carlo calibration after Allen, Nowak and Bathurst 2005 and Paikowsky et al.
        2004, NCHRP Report 507; load statistics of Nowak 1999, NCHRP Report 368: see the module's
        documentation). Columns: ``diameter``, ``length``, ``phi``, ``bias`` (mean of R / R_n), ``cov``
        of R, ``n``. phi is NaN where no factor between 0.001 and 10 reaches the target."""
        nominal = self.nominal.capacity.set_index(["diameter", "length"])[resistance]
        # Per unit of phi R_n: the nominal live and dead loads, and the mean and COV of their sum.
        live = 1.0 / (gamma_dead * dead_to_live + gamma_live)
        dead = dead_to_live * live
        mean_per_phi = bias_dead * dead + bias_live * live
        sd = math.hypot(cov_dead * bias_dead * dead, cov_live * bias_live * live)
        load_cov = sd / mean_per_phi
        rows = []
        for (diameter, length), r in self._groups(resistance):
            rn = nominal.get((diameter, length), math.nan)
            samples = r.to_numpy()
            phi = math.nan
            if rn > 0:
                def excess(log_phi):
                    lam, zeta = _lognormal(math.exp(log_phi) * rn * mean_per_phi, load_cov)
                    return _beta(_pf(samples, lam, zeta, model_bias, model_cov)) - target_beta
                lo, hi = math.log(1e-3), math.log(10.0)
                if excess(lo) >= 0 >= excess(hi):
                    phi = math.exp(optimize.brentq(excess, lo, hi, xtol=1e-10))
            mean = float(samples.mean())
            rows.append({"diameter": diameter, "length": length, "phi": phi,
                         "bias": mean / rn if rn > 0 else math.nan,
                         "cov": float(samples.std(ddof=1) / mean) if len(samples) > 1 and mean else 0.0,
                         "n": len(samples)})
        return pd.DataFrame(rows, columns=["diameter", "length", "phi", "bias", "cov", "n"])

    def __repr__(self):
        return f"<vardo.study.MonteCarlo {len(self.samples)} samples, {len(self.capacity)} capacity rows>"


def monte_carlo(project, variables, n, seed, client=None, batch_size=None):
    """Runs n Monte Carlo samples of a project and returns a MonteCarlo.

    variables maps ``"scale:PROP"`` (a multiplier of the property PROP in every
    layer that has it) or ``(layer_number, "PROP")`` (the value of PROP in that
    layer, at its top and bottom; ``"PROP_top"`` or ``"PROP_bottom"`` for one
    end), or a project value such as ``"water_table"``, to a frozen
    ``scipy.stats`` distribution. The samples are drawn in the order of
    variables from ``numpy.random.default_rng(seed)``, before any run, so the
    study is the same for a seed whatever runs it. The project must give a
    proposed length (control "length"), so that every sample tabulates the same
    lengths.
    """
    if project.control != "length":
        raise ValueError("a Monte Carlo study tabulates the capacity down to the proposed length: give the "
                         "project a proposed length (project.length)")
    n = int(n)
    if n < 1:
        raise ValueError(f"{n} samples: a Monte Carlo study needs at least one")
    rng = np.random.default_rng(seed)
    names = list(variables)
    draws = {}
    for key in names:
        dist = variables[key]
        if not hasattr(dist, "rvs"):
            raise ValueError(f"the variable {key!r} needs a frozen scipy.stats distribution, not {dist!r}")
        draws[_column_name(key)] = np.asarray(dist.rvs(size=n, random_state=rng), dtype=float)
    columns = [_column_name(k) for k in names]
    samples = pd.DataFrame(draws, columns=columns, index=pd.RangeIndex(n, name="sample"))
    variants = [{key: float(draws[_column_name(key)][i]) for key in names} for i in range(n)]
    outcomes = _execute(project, variants, False, client, batch_size)
    rows = []
    codes = []
    for i, (code, table) in enumerate(outcomes):
        codes.append(code)
        rows.extend((i,) + tuple(row) for row in table)
    capacity = pd.DataFrame(rows, columns=["sample"] + CAPACITY_COLUMNS)
    nominal = _run_one(project, texts=False)
    return MonteCarlo(samples, capacity, pd.Series(codes, index=samples.index, name="result_code"), nominal)
