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
import select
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


def wait_for(probe, what, seconds=120.0, fail=True):
    """Waits on the bus's events until `probe` finds something: it is tried again after each
    event, and at least each half second, lest an event that changes it go unsent."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() >= deadline:
            break
        context.iteration(True)
    if fail:
        raise SystemExit(f"FAIL  timed out waiting for {what}")
    return None


def until(act, probe, what):
    """Acts, and again while nothing comes of it: input sent before a busy program's window
    took the focus goes nowhere."""
    for _ in range(5):
        act()
        found = wait_for(probe, what, seconds=30.0, fail=False)
        if found:
            return found
    raise SystemExit(f"FAIL  timed out waiting for {what}")


class Heard:
    """The bus's events, heard as a screen reader hears them: the focus moves and the names
    that change. Every event also wakes wait_for."""

    def __init__(self):
        self.focused = []
        self.renamed = []
        self.listener = Atspi.EventListener.new(self.hear)
        for kind in ("object:state-changed", "object:property-change", "object:text-changed",
                     "object:children-changed", "object:active-descendant-changed", "window"):
            self.listener.register(kind)
        # Wakes wait_for now and then, also when no event comes.
        GLib.timeout_add(500, lambda: True)

    def hear(self, event):
        if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
            self.focused.append((event.source.get_role(), event.source.get_name()))
        elif event.type.startswith("object:property-change:accessible-name"):
            self.renamed.append(event.source.get_name())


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
    """An X server on a display it picks itself, free at that moment, and writes once it
    listens."""
    reader, writer = os.pipe()
    # No key repeat: a busy machine may hold a key down long enough to repeat it.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                             "-ardelay", "60000"], pass_fds=(writer,), stderr=subprocess.DEVNULL)
    os.close(writer)
    with os.fdopen(reader) as numbers:
        ready, _, _ = select.select([numbers], [], [], 120)
        number = numbers.readline().strip() if ready else ""
    if not number:
        xvfb.kill()
        xvfb.wait()
        raise SystemExit("FAIL  Xvfb did not start")
    return xvfb, f":{number}"


def click(display, node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    keys(display, "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")


def keys(display, *args):
    subprocess.run(["xdotool", *args], check=True, env=dict(os.environ, DISPLAY=display))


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
        heard = Heard()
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

        window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Wertal$"], check=True,
                                capture_output=True, text=True).stdout.split()[0]
        classed = subprocess.run(["xdotool", "search", "--class", "^plinor$"], capture_output=True,
                                 text=True).stdout.split()
        check(window in classed, "the window's class is plinor, as its menu entry's StartupWMClass says")
        until(lambda: keys(display, "windowfocus", "--sync", window),
              lambda: edit.get_state_set().contains(Atspi.StateType.FOCUSED), "the search box's focus")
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

        # Into the grid (Tab order: box, button, the selected option, grid), then down past the
        # last row.
        heard.focused.clear()
        for step in range(3):
            keys(display, "key", "Tab")
            wait_for(lambda: len(heard.focused) > step, "Tab to move the focus")
        print("Tab moved the focus to:", [name for _, name in heard.focused])
        check([name for _, name in heard.focused[:2]] == ["Szukaj", "podane wyrazy"],
              "Tab goes from the search box to the button and the selected option")
        wait_for(lambda: table.get_state_set().contains(Atspi.StateType.FOCUSED), "Tab to reach the grid")
        shown = len(rows)
        heard.focused.clear()
        for _ in range(shown):
            heard_before = len(heard.focused)
            keys(display, "key", "Down")
            # A reader reads the cell when it hears of it; later the rows may have scrolled.
            wait_for(lambda: len(heard.focused) > heard_before, "a focus change")
        focused = heard.focused
        cells = [name for role, name in focused if role == Atspi.Role.TABLE_CELL]
        print("focus moved to cells:", cells)
        expected = [ENTRIES[1 + n][0] for n in range(1, shown + 1)]
        check(cells[-shown:] == expected, "each move announces the new current cell, also when the rows scroll")
        print("  labels:", labels_below(frame, table))
        check(labels_below(frame, table) == list(ENTRIES[1 + shown]), "the labels follow the current entry")

        until(lambda: keys(display, "key", "alt+u"), lambda: edit.get_state_set().contains(Atspi.StateType.FOCUSED),
              "Alt+U to focus the search box")
        until(lambda: keys(display, "key", "ctrl+a", "type", "--delay", "30", "pies"),
              lambda: Atspi.Text.get_text(edit, 0, -1) == "pies", "the typed text")
        keys(display, "key", "Return")
        wait_for(lambda: Atspi.Table.get_n_rows(table) == 0, "an empty grid")
        print("after searching for 'pies': rows", Atspi.Table.get_n_rows(table), "labels",
              labels_below(frame, table))
        check(labels_below(frame, table) == ["", ""], "no match leaves both labels empty")

        phrase = find(frame, Atspi.Role.RADIO_BUTTON, "określoną frazę")
        Atspi.Action.do_action(phrase, 0)
        wait_for(lambda: "Szukana fraza" in heard.renamed, "the search box's new name")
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

        options = find(frame, Atspi.Role.MENU, "Opcje") or find(frame, Atspi.Role.MENU_ITEM, "Opcje")
        check(options is not None, 'a menu "Opcje"')
        items = [node for node in descendants(options)
                 if node.get_role() in (Atspi.Role.MENU_ITEM, Atspi.Role.CHECK_MENU_ITEM)]
        names = [node.get_name() for node in items]
        print("menu Opcje reads:", names)
        check(names == ["Wszystkie formy wyrazów", "Bez polskich znaków", "Szukaj także w znaczeniach"],
              "the options read out by their names")
        checked = lambda node: node.get_state_set().contains(Atspi.StateType.CHECKED)
        check(not any(checked(node) for node in items), "the options read out as not checked at first")
        Atspi.Action.do_action(items[2], 0)
        wait_for(lambda: checked(items[2]), "the option read out as checked once chosen")
        check(checked(items[2]), '"Szukaj także w znaczeniach" reads out as checked once chosen')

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
