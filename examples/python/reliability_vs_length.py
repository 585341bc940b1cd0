#!/usr/bin/python3
"""Reliability index versus shaft length for examples/clay_sand.vrd.

Pier 12 stands on stiff clay over medium dense sand. The undrained strength of
the clays and the blow counts of the sands scatter about the values of the
project (lognormal, coefficients of variation 25 % and 30 %); the pier carries
a lognormal load of mean 250 tons with a coefficient of variation of 15 %.
For each stem diameter the script draws beta against the shaft length into
reliability_vs_length.png and prints the lengths that reach beta = 3 and the
LRFD resistance factor calibrated for beta = 3 at the proposed length.

    PYTHONPATH=build/python /usr/bin/python3 examples/python/reliability_vs_length.py [OUTPUT.png]

Give a Dask client to monte_carlo (client=Client("tcp://scheduler:8786")) to
run the samples on a cluster instead of on this machine's cores.
"""

import pathlib
import sys

import matplotlib

matplotlib.use("Agg")  # draws into a file, no display needed
import matplotlib.pyplot as plt
from scipy import stats

import vardo
from vardo import study

HERE = pathlib.Path(__file__).resolve().parent
project = vardo.read_project(HERE.parent / "clay_sand.vrd")
project.max_diameter = 4.0  # stem diameters 3, 3.5 and 4 ft

mc = study.monte_carlo(project, {"scale:su": stats.lognorm(0.25), "scale:N": stats.lognorm(0.30)}, n=500, seed=2012)
reliability = mc.reliability(load_mean=250.0, load_cov=0.15)

figure, axes = plt.subplots(figsize=(7, 5))
for diameter, curve in reliability.groupby("diameter"):
    axes.plot(curve["length"], curve["beta"], label=f"stem diameter {diameter:g} ft")
    reached = curve[curve["beta"] >= 3.0]
    first = f"{reached['length'].iloc[0]:g} ft" if len(reached) else "not within the proposed length"
    print(f"stem diameter {diameter:g} ft: beta = 3 from a length of {first}")
axes.axhline(3.0, color="grey", linestyle="--", linewidth=1, label="target beta = 3")
axes.set_xlabel("shaft length, ft")
axes.set_ylabel("reliability index beta")
axes.set_title(f"{project.title}\nload 250 tons, COV 15 %; {len(mc.samples)} Monte Carlo samples")
axes.grid(True, linewidth=0.3)
axes.legend()
output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE / "reliability_vs_length.png"
figure.savefig(output, dpi=100, bbox_inches="tight")
print(f"drawn into {output}")

factors = mc.resistance_factor(3.0)
print(factors[factors["length"] == project.length].to_string(index=False))
