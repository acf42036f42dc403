#!/usr/bin/python3
"""Reads the window as a screen reader does: over the accessibility bus (AT-SPI).

accessibility_tree.py PROGRAM WORKDIR

Run inside an X server and a D-Bus session of its own (see accessibility.sh).
Exit status 77 when the accessibility bus cannot start, 1 on a failed check.
"""
import os
import subprocess
import sys
import time

SKIP = 77
program, work = sys.argv[1], sys.argv[2]


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIP)


# The session bus starts the accessibility bus on demand; where that cannot
# happen there is nothing a screen reader could read.
try:
    address = subprocess.run(
        ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
        capture_output=True, text=True, timeout=30)
except (OSError, subprocess.TimeoutExpired) as error:
    skip("the accessibility bus cannot start: %s" % error)
if address.returncode != 0 or not address.stdout.strip():
    skip("the accessibility bus cannot start: " + address.stderr.strip())

import pyatspi  # noqa: E402  (only once the bus is known to work)

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


folder = os.path.join(work, "Projects", "2024", "Client-Archive-Northwind",
                      "Scanned-Contracts-Final-Version", "Signed-Originals-From-The-Head-Office")
os.makedirs(folder, exist_ok=True)
entries = [os.path.join(folder, "contract-alpha.pdf"), os.path.join(folder, "contract-beta.pdf")]
env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
           HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
           XDG_CACHE_HOME=os.path.join(work, "cache"))
os.makedirs(os.path.join(work, "Desktop"), exist_ok=True)
window = subprocess.Popen([program] + entries, env=env)


# A loaded machine may take long to start the program and fill in its tree,
# and nodes may vanish while they are read: every wait polls the bus until
# what it waits for is there, up to a generous limit, and ends as soon as it is.
LIMIT = 120


def wait_until(ready, limit=LIMIT, step=0.2):
    deadline = time.monotonic() + limit
    while True:
        try:
            value = ready()
        except Exception:  # a node gone or a bus call timed out: ask again
            value = None
        # A program that has ended shows nothing more.
        if value or time.monotonic() >= deadline or window.poll() is not None:
            return value
        time.sleep(step)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Tarnwell":
            return app
    return None


def walk(node, depth=0, seen=None):
    seen = [] if seen is None else seen
    seen.append((depth, node))
    for child in node:
        if child is not None:
            walk(child, depth + 1, seen)
    return seen


def show(nodes):
    for depth, node in nodes:
        line = "  " * depth + "%s %r" % (node.getRoleName(), node.name)
        if node.description:
            line += " (%s)" % node.description
        print(line)


def node_names(nodes, *roles):
    return [node.name for _, node in nodes if node.getRoleName() in roles]


def settled_tree():
    """The program's tree once it is complete: every button there and both
    entries listed, as the window shows them after its start."""
    app = application()
    if app is None:
        return None
    nodes = walk(app)
    buttons = node_names(nodes, "push button")
    cells = node_names(nodes, "table cell", "tree item")
    if "Start Removing" in buttons and all(entry in cells for entry in entries):
        return app, nodes
    return None


try:
    settled = wait_until(settled_tree)
    app = settled[0] if settled else wait_until(application, limit=1)
    check(app is not None, "the program shows up on the accessibility bus")
    if window.poll() is not None:
        check(False, "the program runs (it ended with status %d)" % window.returncode)
    if app is None:
        sys.exit(1)
    # Read as it stands, complete or not: the checks below say what is missing.
    nodes = settled[1] if settled else wait_until(lambda: walk(app), limit=10) or []
    show(nodes)
    by_role = {}
    for _, node in nodes:
        by_role.setdefault(node.getRoleName(), []).append(node)

    controls = ("push button", "radio button", "text", "progress bar", "tree", "panel")
    for role in controls:
        for node in by_role.get(role, []):
            check(node.name.strip() != "", "a %s has a name" % role)

    names = lambda role: [node.name for node in by_role.get(role, [])]
    for name in ("Add PDF File(s)", "Add All PDF File(s) In Folder", "Clear List",
                 "Load Sample/Example Files", "Start Removing", "Choose output folder"):
        check(name in names("push button"), "button %r" % name)
    check("..." not in names("push button"), "no button is called \"...\"")
    for name in ("Save results to this folder:", "Save results in folder of original file"):
        check(name in names("radio button"), "option %r" % name)
    check({"Save Option", "Output folder"} <= set(names("panel")),
          "frames 'Save Option' and 'Output folder'")

    folder_box = [n for n in by_role.get("text", []) if n.name == "Output folder path"]
    check(len(folder_box) == 1 and folder_box[0].description != "",
          "folder box 'Output folder path' with a description")
    if folder_box:
        text = folder_box[0].queryText()
        check(text.getText(0, -1) == os.path.join(work, "Desktop") + "/",
              "the folder box reads the output folder")

    bars = by_role.get("progress bar", [])
    check(len(bars) == 1 and bars[0].name == "Progress", "progress bar 'Progress'")
    if bars:
        check(bars[0].description == "Progress Bar", "the bar's text is read with it")
        # Read-only: nothing a reader could offer to raise or lower.
        try:
            bars[0].queryValue()
            adjustable = True
        except NotImplementedError:
            adjustable = False
        try:
            actions = bars[0].queryAction()
            names = [actions.getName(i) for i in range(actions.nActions)]
        except NotImplementedError:
            names = []
        check(not adjustable and not any("crease" in n for n in names),
              "the bar is read-only (no value to set, no Increase/Decrease)")

    # The main window reads as a frame.
    check(any(node.getRoleName() == "frame" and node.name == "Tarnwell" for _, node in nodes)
          or app.getChildAtIndex(0).getRoleName() == "frame", "the main window is a frame")

    lists = by_role.get("tree", [])
    check(len(lists) == 1 and lists[0].name == "PDF File(s)" and lists[0].description != "",
          "list 'PDF File(s)' with a description")
    cells = [n.name for n in by_role.get("table cell", [])] + \
            [n.name for n in by_role.get("tree item", [])]
    # Shortened on screen only: the reader gets every whole path.
    check(all(entry in cells for entry in entries), "the list reads each entry's whole path")

    # A screen reader user presses "Clear List" through the bus.
    clear = [n for n in by_role.get("push button", []) if n.name == "Clear List"]
    if clear:
        action = clear[0].queryAction()
        check(action.nActions > 0 and action.doAction(0), "'Clear List' pressed over the bus")
        emptied = bool(lists) and wait_until(lambda: lists[0].queryTable().nRows == 0)
        check(emptied, "the list is empty afterwards")
finally:
    window.terminate()
    try:
        window.wait(timeout=10)
    except subprocess.TimeoutExpired:
        window.kill()

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("all checks passed")
