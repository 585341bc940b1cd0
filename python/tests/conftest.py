"""Fixtures of the vardo package's tests: the example projects, the built
command line, and a Dask cluster of two workers shared by the study tests."""

import os
import pathlib
import shutil
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("VARDO_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
BIN = pathlib.Path(os.environ.get("VARDO_BIN_DIR", SOURCE / "build" / "bin"))
EXAMPLES = sorted(p.name for p in (SOURCE / "examples").glob("*.vrd"))


@pytest.fixture
def example(tmp_path):
    """Returns a function that copies an example project into the test's folder."""
    def copy(name):
        target = tmp_path / name
        shutil.copy(SOURCE / "examples" / name, target)
        return target
    return copy


def vardo_run_json(project):
    """Runs `vardo run --json` on a project file and returns the JSON text it wrote beside it."""
    subprocess.run([str(BIN / "vardo"), "run", "--json", "--quiet", str(project)], check=False,
                   capture_output=True, env={**os.environ, "VARDO_QUIET": "1"})
    return project.with_suffix(".json").read_text(encoding="utf-8")


@pytest.fixture(scope="session")
def cluster():
    """A LocalCluster of two single-threaded worker processes, and its client."""
    distributed = pytest.importorskip("distributed")
    # The workers are new processes: they find the package where this one did.
    import vardo
    package_root = str(pathlib.Path(vardo.__file__).resolve().parents[1])
    os.environ["PYTHONPATH"] = os.pathsep.join(filter(None, [package_root, os.environ.get("PYTHONPATH")]))
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None,
                                  silence_logs=40) as c, distributed.Client(c) as client:
        yield client
