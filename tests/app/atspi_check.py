#!/usr/bin/python3
"""Reads the real program's window through the desktop accessibility bus (AT-SPI), as a
screen reader would, while the keyboard drives it.

    atspi_check.py --plinor PATH --mktable PATH

It runs itself again inside a session bus of its own, with a runtime folder of its own, so
that runs side by side never share an accessibility bus.

It starts Xvfb, builds a small dictionary, starts the program on it, searches, moves in
the grid and prints what the bus reports: the grid's rows, the labels' texts and the focus
changes. Exits 1 when any of them is not what the window shows.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's skip code, when the machine lacks the bus or its tools
PRIVATE_SESSION = "WERTAL_ATSPI_PRIVATE_SESSION"

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError):
    print("SKIP  no AT-SPI client library (python3-pyatspi)")
    sys.exit(SKIP)

ENTRIES = [("Kupować kota w worku", "Kupować coś bez sprawdzenia")] + [
    (f"Kot numer {n}", f"Znaczenie {n}") for n in range(1, 31)
] + [("Ani be, ani me", "Nic nie powiedzieć")]

failures = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures.append(what)


def wait_for(probe, what, seconds=30.0, fail=True):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    if fail:
        raise SystemExit(f"FAIL  timed out waiting for {what}")
    return None


def until(act, probe, what):
    """Acts, and again while nothing comes of it: input sent before a busy program's window
    took the focus goes nowhere."""
    for _ in range(5):
        act()
        found = wait_for(probe, what, seconds=8.0, fail=False)
        if found:
            return found
    raise SystemExit(f"FAIL  timed out waiting for {what}")


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name=None):
    for node in descendants(root):
        if node.get_role() == role and (name is None or node.get_name() == name):
            return node
    return None


def table_rows(table):
    rows = []
    for r in range(Atspi.Table.get_n_rows(table)):
        rows.append([Atspi.Table.get_accessible_at(table, r, c).get_name()
                     for c in range(Atspi.Table.get_n_columns(table))])
    return rows


def labels_below(frame, table):
    """The labels under the grid, top first: the current entry's idiom and meaning."""
    grid = table.get_extents(Atspi.CoordType.SCREEN)
    found = []
    for node in descendants(frame):
        if node.get_role() == Atspi.Role.LABEL:
            box = node.get_extents(Atspi.CoordType.SCREEN)
            if box.y >= grid.y + grid.height:
                found.append((box.y, node.get_name()))
    return [name for _, name in sorted(found)]


def start_xvfb():
    """An X server on the first free display from :90 on."""
    for number in range(90, 190):
        lock = f"/tmp/.X{number}-lock"
        if os.path.exists(lock):
            continue
        # No key repeat: a busy machine may hold a key down long enough to repeat it.
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                                 "-ardelay", "60000"], stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while xvfb.poll() is None and time.monotonic() < deadline:
            # The display is ours once its lock names our server: a run beside us may have
            # taken the same number a moment earlier.
            if os.path.exists(f"/tmp/.X11-unix/X{number}") and read_pid(lock) == xvfb.pid:
                return xvfb, f":{number}"
            time.sleep(0.05)
        xvfb.kill()
        xvfb.wait()
    raise SystemExit("FAIL  no free X display")


def read_pid(lock):
    try:
        with open(lock) as f:
            return int(f.read().strip() or 0)
    except (OSError, ValueError):
        return 0


def click(display, node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    keys(display, "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")


def keys(display, *args):
    subprocess.run(["xdotool", *args], check=True, env=dict(os.environ, DISPLAY=display))


def pump(seconds):
    """Lets events from the bus arrive."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plinor", required=True)
    parser.add_argument("--mktable", required=True)
    args = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xdotool", "dbus-run-session") if shutil.which(tool) is None]
    if missing:
        print("SKIP  needs", " ".join(missing))
        return SKIP
    if os.environ.get(PRIVATE_SESSION) != "1":
        with tempfile.TemporaryDirectory(prefix="wertal-runtime-") as runtime:
            env = dict(os.environ, XDG_RUNTIME_DIR=runtime, **{PRIVATE_SESSION: "1"})
            return subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=env).returncode

    work = tempfile.mkdtemp(prefix="wertal-atspi-")
    processes = []
    try:
        password = os.path.join(work, "password")
        with open(password, "w") as f:
            f.write("atspi-check")
        with open(os.path.join(work, "idioms.csv"), "w", encoding="utf-8") as f:
            f.write("Idiom,Znaczenie\n")
            for idiom, meaning in ENTRIES:
                f.write(f'"{idiom}","{meaning}"\n')
        subprocess.run([args.mktable, "--password-file", password, os.path.join(work, "idioms.csv"),
                        os.path.join(work, "Plinor.db")], check=True)
        os.makedirs(os.path.join(work, "config", "Wertal"))
        with open(os.path.join(work, "config", "Wertal", "Wertal.ini"), "w") as f:
            f.write("[General]\nTablePassword=atspi-check\n")

        xvfb, display = start_xvfb()
        processes.append(xvfb)
        os.environ["DISPLAY"] = display

        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_CONFIG_HOME=os.path.join(work, "config"))
        # The bus and its registry first, so that the program finds them when it starts.
        Atspi.init()
        desktop = Atspi.get_desktop(0)
        desktop.get_child_count()
        processes.append(subprocess.Popen([args.plinor], cwd=work, env=env))

        def app():
            for i in range(desktop.get_child_count()):
                child = desktop.get_child_at_index(i)
                if child is not None and child.get_name() == "plinor":
                    return child
            return None

        frame = wait_for(lambda: find(app() or desktop, Atspi.Role.FRAME, "Wertal"), "the main window")
        edit = wait_for(lambda: find(frame, Atspi.Role.TEXT, "Szukane wyrazy"), "the search box")
        table = find(frame, Atspi.Role.TABLE)
        check(table is not None, "the grid is a table")
        check(find(frame, Atspi.Role.PUSH_BUTTON, "Wyczyść") is not None, 'a push button "Wyczyść"')
        check(find(frame, Atspi.Role.PUSH_BUTTON, "Szukaj") is not None, 'a push button "Szukaj"')
        for option in ("określoną frazę", "podane wyrazy"):
            check(find(frame, Atspi.Role.RADIO_BUTTON, option) is not None, f'an option "{option}"')
        columns = [Atspi.Table.get_column_description(table, c) for c in range(Atspi.Table.get_n_columns(table))]
        print("grid columns:", columns)
        check(columns == ["Idiom", "Znaczenie"], "the grid's columns are Idiom and Znaczenie")

        focused = []

        def on_focus(event):
            if event.detail1 == 1:
                focused.append((event.source.get_role(), event.source.get_name()))

        listener = Atspi.EventListener.new(on_focus)
        listener.register("object:state-changed:focused")

        window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Wertal$"], check=True,
                                capture_output=True, text=True).stdout.split()[0]
        keys(display, "windowfocus", "--sync", window)
        wait_for(lambda: edit.get_state_set().contains(Atspi.StateType.FOCUSED), "the search box's focus")
        until(lambda: keys(display, "key", "ctrl+a", "type", "--delay", "30", "kot"),
              lambda: Atspi.Text.get_text(edit, 0, -1) == "kot", "the typed text")
        keys(display, "key", "Return")
        wait_for(lambda: Atspi.Table.get_n_rows(table) > 0, "results in the grid")
        rows = table_rows(table)
        print("after searching for 'kot':")
        for row in rows:
            print("  row:", " | ".join(row))
        print("  labels:", labels_below(frame, table))
        check(rows[0] == list(ENTRIES[1]), "the first row is the first match, in table order")
        check([r[0] for r in rows] == [e[0] for e in ENTRIES[1:1 + len(rows)]], "rows follow the table's order")
        check(list(Atspi.Table.get_selected_rows(table)) == [0], "the current row is selected")
        check(labels_below(frame, table) == list(ENTRIES[1]), "the labels read the current entry")

        # Into the grid (Tab order: box, button, options, grid), then down past the last row.
        for _ in range(3):
            keys(display, "key", "Tab")
        wait_for(lambda: table.get_state_set().contains(Atspi.StateType.FOCUSED), "Tab to reach the grid")
        shown = len(rows)
        focused.clear()
        for _ in range(shown):
            heard = len(focused)
            keys(display, "key", "Down")
            # A reader reads the cell when it hears of it; later the rows may have scrolled.
            wait_for(lambda: pump(0.05) or len(focused) > heard, "a focus change")
        cells = [name for role, name in focused if role == Atspi.Role.TABLE_CELL]
        print("focus moved to cells:", cells)
        expected = [ENTRIES[1 + n][0] for n in range(1, shown + 1)]
        check(cells[-shown:] == expected, "each move announces the new current cell, also when the rows scroll")
        print("  labels:", labels_below(frame, table))
        check(labels_below(frame, table) == list(ENTRIES[1 + shown]), "the labels follow the current entry")

        keys(display, "key", "alt+u")
        wait_for(lambda: edit.get_state_set().contains(Atspi.StateType.FOCUSED), "Alt+U to focus the search box")
        until(lambda: keys(display, "key", "ctrl+a", "type", "--delay", "30", "pies"),
              lambda: Atspi.Text.get_text(edit, 0, -1) == "pies", "the typed text")
        keys(display, "key", "Return")
        wait_for(lambda: Atspi.Table.get_n_rows(table) == 0, "an empty grid")
        print("after searching for 'pies': rows", Atspi.Table.get_n_rows(table), "labels",
              labels_below(frame, table))
        check(labels_below(frame, table) == ["", ""], "no match leaves both labels empty")

        renamed = []
        names = Atspi.EventListener.new(lambda event: renamed.append(event.source.get_name()))
        names.register("object:property-change:accessible-name")
        phrase = find(frame, Atspi.Role.RADIO_BUTTON, "określoną frazę")
        Atspi.Action.do_action(phrase, 0)
        wait_for(lambda: pump(0.05) or "Szukana fraza" in renamed, "the search box's new name")
        check(edit.get_name() == "Szukana fraza", "the search box is named by the phrase mode's label")

        keys(display, "key", "ctrl+a", "BackSpace")
        wait_for(lambda: Atspi.Text.get_text(edit, 0, -1) == "", "the emptied search box")
        keys(display, "key", "Return")
        warning = wait_for(lambda: find(app(), Atspi.Role.ALERT, "Uwaga") or find(app(), Atspi.Role.DIALOG, "Uwaga"),
                           "the warning box")
        texts = [node.get_name() for node in descendants(warning) if node.get_role() == Atspi.Role.LABEL]
        print("warning box reads:", texts)
        check("Nie podano danych dla wyszukiwania." in texts, "the warning's text can be read")
        keys(display, "key", "Return")
        wait_for(lambda: find(app(), Atspi.Role.ALERT, "Uwaga") is None and find(app(), Atspi.Role.DIALOG, "Uwaga")
                 is None, "the warning box to close")

        about = find(frame, Atspi.Role.MENU_ITEM, "O programie")
        check(about is not None, 'a menu item "O programie"')
        # A click, not the item's action: the box is modal, and the action's reply would wait for it.
        box = until(lambda: click(display, about), lambda: find(app(), Atspi.Role.DIALOG, "O programie..."),
                    "the About box")
        texts = [node.get_name() for node in descendants(box) if node.get_role() == Atspi.Role.LABEL]
        print("About box reads:", texts)
        check(any(text.startswith("Wertal") for text in texts), "the About box's texts can be read")
        keys(display, "key", "Return")
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(work, ignore_errors=True)

    print("PASS" if not failures else f"{len(failures)} check(s) failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
