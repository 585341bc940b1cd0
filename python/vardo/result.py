"""The results of one run of the engine, as pandas tables.

Values are in the project's output units as the engine hands them over
(English: ft, tons, yd3, in; SI: m, kN, m3, m), at full precision: the same
numbers that ``vardo run --json`` writes.
"""

import pandas as pd

from . import _vardo

# The capacity columns, named as in ``vardo run --json``.
CAPACITY_COLUMNS = ["diameter", "length", "volume", "QS", "QB", "QU", "QBD", "QDN", "QUperVolume",
                    "lrfdQS", "lrfdQB", "lrfdQU"]
SETTLEMENT_COLUMNS = ["diameter", "curve", "load", "settlement"]

# The result code of a project the engine's reader refused.
BAD_INPUT = 12


class Result:
    """The outcome of ``vardo.run(project)``.

    ``capacity``: one row per diameter and tabulated length with the columns
    CAPACITY_COLUMNS (``diameter`` the stem diameter, ``length`` the shaft
    length, ``volume``, ``QS`` ultimate side and ``QB`` ultimate base resistance
    (the shaft weight in uplift), ``QU`` = QS + QB, ``QBD`` = QS + QB/FSB, ``QDN``
    = QS/FST + QB/FSB, ``QUperVolume``, and the factored ``lrfdQS``, ``lrfdQB``,
    ``lrfdQU``). ``settlement``: ``diameter``, ``curve`` ("trend", "upper",
    "lower"), ``load`` (top load) and ``settlement`` (top movement).
    ``notes``: the lines of the run notes; ``result_code`` and ``result_message``;
    ``units``; ``report``, ``plot_data``, ``run_notes``: the texts of the files a
    run with files writes (None when run with texts=False).
    """

    def __init__(self, run):
        self._run = run
        self._capacity = None
        self._settlement = None

    @property
    def capacity(self):
        if self._capacity is None:
            self._capacity = pd.DataFrame(self._run.capacity_rows(False), columns=CAPACITY_COLUMNS)
        return self._capacity

    @property
    def final(self):
        """The last capacity row of each diameter (the proposed length, or where the design load is reached)."""
        return pd.DataFrame(self._run.capacity_rows(True), columns=CAPACITY_COLUMNS)

    @property
    def settlement(self):
        if self._settlement is None:
            self._settlement = pd.DataFrame(self._run.settlement_rows(), columns=SETTLEMENT_COLUMNS)
        return self._settlement

    notes = property(lambda self: self._run.messages)
    result_code = property(lambda self: self._run.result_code)
    result_message = property(lambda self: self._run.result_message)
    title = property(lambda self: self._run.title)
    units = property(lambda self: self._run.units)
    report = property(lambda self: self._run.report)
    plot_data = property(lambda self: self._run.plot_data)
    run_notes = property(lambda self: self._run.run_notes)

    def to_json(self):
        """Returns the results as ``vardo run --json`` writes them for the same project file."""
        return self._run.to_json()

    def __repr__(self):
        return f"<vardo.Result code {self.result_code} ({self.result_message}), {len(self.capacity)} capacity rows>"


def refusal_of(run):
    """Returns the engine reader's refusal of a run (file, line, value), or None when it read the project."""
    if run.result_code != BAD_INPUT:
        return None
    lines = [m for m in run.messages if not m.startswith("****") and m != "THE ANALYSIS IS STOPPED."]
    return " ".join(lines) if lines else run.result_message


def run(project, texts=True):
    """Runs the engine on a project in memory (no file is read or written) and returns its Result.

    The interpreter lock is released while the engine works. A project the
    engine's reader refuses (a zero stem diameter, a missing value) raises
    ValueError with the reader's message naming the file, line and value; any
    other failure is in ``result.result_code`` and ``result.notes``.
    """
    r = _vardo.run_text(project.text(), project.path, texts)
    refusal = refusal_of(r)
    if refusal is not None:
        raise ValueError(refusal)
    return Result(r)
