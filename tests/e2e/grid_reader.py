#!/usr/bin/python3
"""The preview grid as a screen reader reads it over AT-SPI: for each panel of a table of cases,
the real window is started with that panel remembered, and the table found by its role and name
must give its size, its column and row headers and its cells' texts; then the grid is clicked and
driven by keys, and the focus a reader hears of must follow the current cell.

  grid_reader.py TALLYMINT TALLYMINT_CLI WORK_FOLDER

Run on a private session bus and an X server of its own (grid_reader_e2e.sh sets them up)."""

import os
import shutil
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

program, cli, work = sys.argv[1:4]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


# Each case: the panel (tallymint-cli's options), then the table a reader must see: rows,
# columns, the column headers, the first row headers, and some cells by (row, column).
CASES = [
    ("first start", [], 10, 1, ["0"], ["0", "1", "2"], {(0, 0): "D0", (9, 0): "D9"}),
    ("number and sub-address in two cells", ["--count", "3", "--sub-addresses", "2", "--tab"],
     6, 2, ["0", "1"], ["0", "1"], {(0, 0): "D0", (0, 1): "0", (5, 0): "D2", (5, 1): "1"}),
    ("column blocks with empty cells", ["--count", "10", "--wrap", "4"],
     4, 3, ["0", "1", "2"], ["0", "1", "2", "3"], {(0, 2): "D8", (3, 2): "", (3, 1): "D7"}),
    ("Japanese prefix", ["--prefix", "番号", "--count", "2", "--padding", "zero"],
     2, 1, ["0"], ["0", "1"], {(1, 0): "番号001"}),
    ("hexadecimal at the top of 32 bits", ["--radix", "16", "--start", "FFFFFFFE", "--count", "2",
                                           "--no-prefix"],
     2, 1, ["0"], ["0", "1"], {(0, 0): "FFFFFFFE", (1, 0): "FFFFFFFF"}),
    # About 10^8 rows: every answer is worked out from the cell asked for, none is stored.
    ("the largest panel", ["--count", "99999", "--sub-addresses", "999", "--tab"],
     99899001, 2, ["0", "1"], ["0", "1"], {(0, 0): "D0", (998, 1): "998", (999, 0): "D1"}),
]


def find(node, role, name, depth=0):
    if node is None or depth > 16:
        return None
    if node.get_role() == role and node.get_name() == name:
        return node
    for index in range(node.get_child_count()):
        # The table's own cells are not walked: they are reached through the table.
        child = node.get_child_at_index(index)
        if child is not None and child.get_role() != Atspi.Role.TABLE_CELL:
            found = find(child, role, name, depth + 1)
            if found is not None:
                return found
    return None


def application(pid):
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            try:
                if app is not None and app.get_process_id() == pid:
                    grid = find(app, Atspi.Role.TABLE, "ﾌﾟﾚﾋﾞｭｰ")
                    if grid is not None:
                        return grid
            except GLib.Error:
                pass  # an application that has just gone
        time.sleep(0.2)
    return None


def position(grid, cell):
    index = cell.get_index_in_parent()
    return (Atspi.Table.get_row_at_index(grid, index), Atspi.Table.get_column_at_index(grid, index))


def states(cell):
    return {state.value_nick for state in cell.get_state_set().get_states()}


def read_table(name, grid, rows, cols, column_headers, row_headers, cells):
    check(f"{name}: rows", Atspi.Table.get_n_rows(grid), rows)
    check(f"{name}: columns", Atspi.Table.get_n_columns(grid), cols)
    for col, header in enumerate(column_headers):
        check(f"{name}: column {col} description", Atspi.Table.get_column_description(grid, col),
              header)
        cell = Atspi.Table.get_column_header(grid, col)
        check(f"{name}: column {col} header", cell and (cell.get_role(), cell.get_name()),
              (Atspi.Role.TABLE_COLUMN_HEADER, header))
    for row, header in enumerate(row_headers):
        cell = Atspi.Table.get_row_header(grid, row)
        check(f"{name}: row {row} header", cell and (cell.get_role(), cell.get_name()),
              (Atspi.Role.TABLE_ROW_HEADER, header))
    for (row, col), text in cells.items():
        cell = Atspi.Table.get_accessible_at(grid, row, col)
        check(f"{name}: cell {row},{col}", cell and (cell.get_role(), cell.get_name()),
              (Atspi.Role.TABLE_CELL, text))
        if cell is not None:
            check(f"{name}: cell {row},{col} place", position(grid, cell), (row, col))
            check(f"{name}: cell {row},{col} parent", cell.get_parent().get_name(), "ﾌﾟﾚﾋﾞｭｰ")
    # Outside the table there is no cell, and asking does not fail.
    check(f"{name}: cell past the end", Atspi.Table.get_accessible_at(grid, rows, 0), None)


def follow_focus(name, grid):
    """Clicks the first cell, then moves with the keys; each move must reach the reader as the
    focus of the new current cell, with its text and place, and as that cell now selected, a
    range with Shift too."""
    heard = []

    def on_event(event):
        source = event.source
        if event.detail1 == 1 and source.get_role() == Atspi.Role.TABLE_CELL:
            what = event.type.rsplit(":", 1)[-1]
            heard.append((what, source.get_name(), position(grid, source)))

    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:state-changed:focused", "object:state-changed:selected"):
        listener.register(kind)
    first = Atspi.Table.get_accessible_at(grid, 0, 0)
    extents = Atspi.Component.get_extents(first, Atspi.CoordType.SCREEN)
    # Each step, then what the reader hears of it, in order.
    steps = [
        (["mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2),
          "click", "1"], [("focused", "D0", (0, 0))]),
        (["key", "Down"], [("focused", "D0", (1, 0)), ("selected", "D0", (1, 0))]),
        (["key", "Right"], [("focused", "1", (1, 1)), ("selected", "1", (1, 1))]),
        (["key", "ctrl+End"], [("focused", "1", (5, 1)), ("selected", "1", (5, 1))]),
        (["key", "Home"], [("focused", "D2", (5, 0)), ("selected", "D2", (5, 0))]),
        (["key", "Up"], [("focused", "D2", (4, 0)), ("selected", "D2", (4, 0))]),
        (["key", "shift+Up"], [("focused", "D1", (3, 0)), ("selected", "D1", (3, 0))]),
    ]
    for command, want in steps:
        heard.clear()
        subprocess.run(["xdotool", *command], check=True)
        deadline = time.monotonic() + 30
        while len(heard) < len(want) and time.monotonic() < deadline:
            GLib.MainContext.default().iteration(False)
            time.sleep(0.02)
        # Late duplicates would show as more than was wanted.
        settle = time.monotonic() + 0.3
        while time.monotonic() < settle:
            GLib.MainContext.default().iteration(False)
            time.sleep(0.02)
        check(f"{name}: heard after {command[-1]}", heard, want)
        cell = Atspi.Table.get_accessible_at(grid, *want[0][2])
        check(f"{name}: states after {command[-1]}", {"focused", "selected"} <= states(cell), True)
    for kind in ("object:state-changed:focused", "object:state-changed:selected"):
        listener.deregister(kind)


for name, options, rows, cols, column_headers, row_headers, cells in CASES:
    folder = os.path.join(work, "case")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(program, os.path.join(folder, "tallymint"))
    subprocess.run([cli, *options, "--save-settings", os.path.join(folder, "setting.dat")],
                   check=True)
    app = subprocess.Popen(["./tallymint"], cwd=folder, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    try:
        grid = application(app.pid)
        if grid is None:
            failures.append(f"{name}: no table named ﾌﾟﾚﾋﾞｭｰ reached the reader")
            continue
        read_table(name, grid, rows, cols, column_headers, row_headers, cells)
        if cols == 2 and rows == 6:
            follow_focus(name, grid)
    finally:
        app.terminate()
        app.wait(timeout=60)

for failure in failures:
    print("FAILED:", failure, file=sys.stderr)
print(f"{len(CASES)} panels read: {'all as expected' if not failures else 'differences above'}")
sys.exit(1 if failures else 0)
