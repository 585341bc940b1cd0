"""VARDO in Python: axial capacity and load-settlement of drilled shafts.

    import vardo
    project = vardo.read_project("examples/clay_sand.vrd")
    result = vardo.run(project)
    result.capacity            # pandas DataFrame, the capacity-versus-length table
    vardo.study.sweep(project, {"diameter": [3, 4, 5], "scale:su": [0.8, 1.0, 1.2]})
    mc = vardo.study.monte_carlo(project, {"scale:su": scipy.stats.lognorm(0.2)}, n=1000, seed=1)
    mc.reliability(load_mean=300, load_cov=0.15)

Runs happen in memory, in this process (on every core) or on a Dask cluster.
"""

from . import _vardo
from .project import LAYER_COLUMNS, SOIL_NAMES, SOIL_PROPERTIES, Project, read_project
from .result import CAPACITY_COLUMNS, SETTLEMENT_COLUMNS, Result, run
from . import study

__version__ = _vardo.version

__all__ = ["Project", "read_project", "run", "Result", "study", "LAYER_COLUMNS", "SOIL_NAMES",
           "SOIL_PROPERTIES", "CAPACITY_COLUMNS", "SETTLEMENT_COLUMNS"]
