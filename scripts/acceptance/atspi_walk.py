#!/usr/bin/python3
"""Reads the running client the way a screen reader does (AT-SPI) and drives it the way a keyboard user does
(Tab through the X server), page by page: the privacy agreement of a first start, the home window, each login
page, a second factor and the main panel once signed in.

For every page it prints the shown controls (role, name, focusable, Tab position) and checks that every control
has a name, that no name is a translation key, that roles say what controls do, that Tab reaches every control
in the order they stand on screen, and that no two controls read the same. Exit status 1 on any fault.

It also writes, beside the table, where a pointer can grab the home window's title bar: atspi-title-bar-point
(on the screen) and atspi-title-bar-offset (from the window's top left).

Usage: atspi_walk.py APP_NAME TABLE_FILE CLIENT_PID [--report-only]
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

APP_NAME = sys.argv[1]
TABLE_FILE = sys.argv[2]
CLIENT_PID = sys.argv[3]
REPORT_ONLY = "--report-only" in sys.argv

INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_LINK, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_MENU_ITEM,
}
# Window buttons are left to the window manager's keys (and Escape in dialogs); they stay out of the Tab chain.
WINDOW_BUTTONS = {"Minimize", "Maximize", "Restore", "Close"}
KEY_PATTERN = re.compile(r"^[a-z_]+\.[A-Za-z]")
BUTTONS = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
           pyatspi.ROLE_PAGE_TAB}
# Controls whose role says what they do: the sign-in way's switch is a pair of tabs, a list's arrow opens it.
EXPECTED_ROLES = {"Password": pyatspi.ROLE_PAGE_TAB, "SMS code": pyatspi.ROLE_PAGE_TAB,
                  "Show the list": pyatspi.ROLE_PUSH_BUTTON}

faults = []
table_lines = []


def fault(page, text):
    faults.append(f"{page}: {text}")


def states(acc):
    try:
        acc.clear_cache()
    except Exception:
        pass
    return acc.getState()


def role_of(acc):
    """The object's role; None once it is gone (a page that changed while it was read)."""
    try:
        return acc.getRole()
    except Exception:
        return None


def find_app(timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APP_NAME:
                return app
        time.sleep(0.3)
    raise SystemExit(f"atspi_walk: no application {APP_NAME} on the accessibility bus")


def walk(acc, out, depth=0):
    """Shown objects under acc, in tree order."""
    if acc is None or depth > 60:
        return
    try:
        st = states(acc)
    except Exception:
        return
    if depth > 0 and not st.contains(pyatspi.STATE_SHOWING):
        return
    out.append(acc)
    for i in range(acc.childCount):
        try:
            walk(acc.getChildAtIndex(i), out, depth + 1)
        except Exception:
            continue


def extents(acc):
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)
    except Exception:
        return (0, 0, 0, 0)


def main_frame(app):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and states(child).contains(pyatspi.STATE_SHOWING) and child.getRole() == pyatspi.ROLE_FRAME:
            return child
    return None


def controls(root):
    """The shown controls under root."""
    shown = []
    walk(root, shown)
    return [acc for acc in shown if role_of(acc) in INTERACTIVE]


def focused(candidates):
    """The deepest focused object: a box that hands its focus to an inner edit reads as focused as well."""
    hit = None
    for acc in candidates:
        try:
            st = states(acc)
            # A scroll area's viewport reads as focused with its area; it takes no focus of its own.
            if st.contains(pyatspi.STATE_FOCUSED) and (hit is None or st.contains(pyatspi.STATE_FOCUSABLE)):
                hit = acc
        except Exception:
            continue
    return hit


def key(name, window_id):
    # Through XTEST, as a keyboard types (an event sent to the window would be marked synthetic).
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=False)
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def tab_chain(window_id, shown):
    """Objects Tab visits, from the one focused after the first Tab until it comes back, in order."""
    key("Tab", window_id)
    time.sleep(0.2)
    chain = []
    stayed = 0
    for _ in range(len(shown) + 20):
        now = focused(shown)
        if now is None:
            break
        if chain and now == chain[-1]:
            # Tab moving inside one control (the links of a text): it counts once.
            stayed += 1
            if stayed > 10:
                break
        elif now in chain:
            break
        else:
            stayed = 0
            chain.append(now)
        key("Tab", window_id)
        time.sleep(0.15)
    return chain


def same_row(a, b):
    top = max(a[1], b[1])
    bottom = min(a[1] + a[3], b[1] + b[3])
    return bottom - top >= min(a[3], b[3]) / 2


def check_page(page, root, window_id):
    shown = []
    walk(root, shown)
    chain = tab_chain(window_id, shown)
    # Controls, and whatever else Tab stops at.
    items = [a for a in shown if role_of(a) in INTERACTIVE or a in chain]
    order = {acc: i + 1 for i, acc in enumerate(chain)}
    table_lines.append(f"## {page}")
    table_lines.append("| # | role | name | focusable |")
    table_lines.append("|---|---|---|---|")
    for acc in sorted(items, key=lambda a: order.get(a, 1000)):
        st = states(acc)
        table_lines.append(f"| {order.get(acc, '-')} | {acc.getRoleName()} | {acc.name!r} | "
                           f"{'yes' if st.contains(pyatspi.STATE_FOCUSABLE) else 'no'} |")
    table_lines.append("")

    names = {}
    items = [a for a in items if role_of(a) is not None]
    tabs = [a for a in items if role_of(a) == pyatspi.ROLE_PAGE_TAB]
    if tabs and sum(states(a).contains(pyatspi.STATE_SELECTED) for a in tabs) != 1:
        fault(page, f"{len(tabs)} tabs, but not exactly one of them reads as selected")
    for acc in items:
        role = role_of(acc)
        if role is None:
            continue
        name = acc.name or ""
        where = f"{acc.getRoleName()} at {extents(acc)[:2]}"
        if name in EXPECTED_ROLES and role in BUTTONS and role != EXPECTED_ROLES[name]:
            fault(page, f"{where} {name!r} should read as {EXPECTED_ROLES[name]}")
        # A list's arrow has no Tab stop of its own: the Down key opens the list from its edit.
        opens_list = role == pyatspi.ROLE_PUSH_BUTTON and states(acc).contains(pyatspi.STATE_EXPANDABLE)
        if not name.strip():
            fault(page, f"{where} has no name")
        if name != name.strip():
            fault(page, f"{where} name {name!r} is padded")
        for text in (name, acc.description or ""):
            if KEY_PATTERN.match(text):
                fault(page, f"{where} reads a translation key: {text!r}")
        if role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LINK, pyatspi.ROLE_PAGE_TAB) and name.strip() \
                and not opens_list:
            names.setdefault(name, []).append(where)
        focusable = states(acc).contains(pyatspi.STATE_FOCUSABLE)
        # Menus are the menu bar's, reached with F10 or Alt.
        if opens_list or role == pyatspi.ROLE_MENU_ITEM:
            pass
        elif not focusable and name not in WINDOW_BUTTONS:
            fault(page, f"{where} {name!r} cannot take the keyboard focus")
        elif focusable and acc not in order and name not in WINDOW_BUTTONS \
                and states(acc).contains(pyatspi.STATE_ENABLED):
            fault(page, f"Tab never reaches {where} {name!r}")
    for name, places in names.items():
        if len(places) > 1:
            fault(page, f"{len(places)} controls read the same name {name!r}: {', '.join(places)}")
    # From the stop that stands first on screen, each stop lies below the one before or right of it on the same
    # row; one step back up is the next column (the login area beside the window's left panel).
    if chain:
        first = min(range(len(chain)), key=lambda i: (extents(chain[i])[1], extents(chain[i])[0]))
        walked = chain[first:] + chain[:first]
        backs = 0
        for before, after in zip(walked, walked[1:]):
            a, b = extents(before), extents(after)
            forward = b[0] >= a[0] if same_row(a, b) else b[1] + b[3] / 2 > a[1] + a[3] / 2
            if not forward:
                backs += 1
                if backs > 1 or b[0] < a[0] + a[2]:
                    fault(page, f"Tab goes back from {before.name!r} to {after.name!r}")
    return items


def press(frame, name, role=None):
    for acc in controls(frame):
        if acc.name == name and (role is None or role_of(acc) == role):
            action = acc.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            if not names:
                return False
            # What a screen reader's "activate" does: the press action, else the first one offered.
            action.doAction(names.index("Press") if "Press" in names else 0)
            time.sleep(0.8)
            return True
    return False


def wait_for(frame, name, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        if any(a.name == name for a in controls(frame)):
            time.sleep(0.3)
            return True
        time.sleep(0.2)
    return False


def wait_gone(frame, name, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        if not any(a.name == name for a in controls(frame)):
            time.sleep(0.3)
            return True
        time.sleep(0.2)
    return False


def set_text(frame, name, text):
    for acc in controls(frame):
        if acc.name == name and role_of(acc) in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT):
            acc.queryEditableText().setTextContents(text)
            time.sleep(0.3)
            return True
    return False


def pop_of(control, frame):
    """The largest object around `control` that is smaller than the window: the pop it sits in."""
    fw, fh = extents(frame)[2:]
    best = control
    node = control.parent
    while node is not None and node != frame:
        w, h = extents(node)[2:]
        if w < fw and h < fh:
            best = node
        node = node.parent
    return best


def write_title_bar_point(frame):
    """A point in the empty part of the home window's title bar: left of its more button, at its height."""
    fx, fy, _, _ = extents(frame)
    more = [a for a in controls(frame) if a.name == "More"]
    if not more:
        fault("window", "no more button in the title bar")
        # The title bar's leftmost button then.
        more = sorted((a for a in controls(frame) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                       and extents(a)[1] - fy < 70), key=lambda a: extents(a)[0])[:1]
        if not more:
            return
    x, y, w, h = extents(more[0])
    point = (x - 150, y + h // 2)
    folder = os.path.dirname(os.path.abspath(TABLE_FILE))
    with open(os.path.join(folder, "atspi-title-bar-point"), "w") as out:
        out.write(f"{point[0]} {point[1]}\n")
    with open(os.path.join(folder, "atspi-title-bar-offset"), "w") as out:
        out.write(f"{point[0] - fx} {point[1] - fy}\n")


def main():
    app = find_app()
    frame = None
    for _ in range(100):
        frame = main_frame(app)
        if frame is not None and any(a.name == "Sign in" for a in controls(frame)):
            break
        time.sleep(0.2)
    if frame is None:
        raise SystemExit("atspi_walk: the client shows no window")
    window_id = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", CLIENT_PID],
                               capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=False)
    if frame.name.strip() == "" or frame.getRole() != pyatspi.ROLE_FRAME:
        fault("window", f"the window reads as {frame.getRoleName()} {frame.name!r}")

    write_title_bar_point(frame)
    # A first start asks for the privacy agreement in a pop over the window; agreeing lets the pages work.
    agree = []
    for _ in range(50):
        agree = [a for a in controls(frame) if a.name == "Agree"]
        if agree:
            break
        time.sleep(0.2)
    if agree:
        check_page("privacy policy agreement", pop_of(agree[0], frame), window_id)
        press(frame, "Agree")
    else:
        fault("privacy policy agreement", "a first start shows no agreement")
    steps = [
        ("home, mobile number and password",
         lambda: set_text(frame, "Mobile number", "13800000000") and set_text(frame, "Password", "x")),
        # With a number typed, so that the code button and Sign In are offered.
        ("mobile number and SMS code",
         lambda: press(frame, "SMS code", pyatspi.ROLE_PAGE_TAB) and set_text(frame, "Mobile number", "13800000000")),
        ("e-mail", lambda: press(frame, "Email")),
        ("enterprise domain", lambda: press(frame, "Enterprise account")),
        ("scan QR code", lambda: press(frame, "Scan QR code")),
        ("enterprise account",
         lambda: press(frame, "Enterprise account") and set_text(frame, "Enterprise domain", "acme")
         and press(frame, "Next") and wait_for(frame, "Back")),
        # A demo account with a second password (the service's demo data), then signed in with it.
        ("second factor, second password",
         lambda: press(frame, "Back") and press(frame, "Email") and set_text(frame, "Email", "pavel@corvane.local")
         and set_text(frame, "Password", "Quartz-6402") and press(frame, "Sign in")
         and wait_gone(frame, "Forgot password?")),
        ("main panel, signed in",
         lambda: set_text(frame, "Password", "Ember-7730") and press(frame, "Sign in") and wait_for(frame, "Sign out")),
    ]
    for page, go in steps:
        if go is not None and not go():
            fault(page, "the way to the page was not found")
            continue
        check_page(page, frame, window_id)
    # Signed out again, the home window back for the drag that follows; on the way, the second factor that
    # sends a code to the mobile number.
    if not (press(frame, "Sign out") and wait_for(frame, "More")):
        fault("main panel, signed in", "Sign Out does not bring the home window back")
    else:
        if wait_for(frame, "Mobile", 3):  # the home window comes back on the last way used
            press(frame, "Mobile")
        if press(frame, "Password", pyatspi.ROLE_PAGE_TAB) and set_text(frame, "Mobile number", "13500000000") \
                and set_text(frame, "Password", "Beacon-3184") and press(frame, "Sign in") \
                and wait_for(frame, "Get SMS code"):
            check_page("second factor, code to the mobile number", frame, window_id)
            press(frame, "Back")
        else:
            fault("second factor, code to the mobile number", "the way to the page was not found")

    with open(TABLE_FILE, "w", encoding="utf-8") as out:
        out.write("\n".join(table_lines) + "\n")
    print("\n".join(table_lines))
    if faults:
        print("atspi_walk: faults:\n  " + "\n  ".join(faults))
        return 0 if REPORT_ONLY else 1
    print("atspi_walk: every page reads and walks well")
    return 0


if __name__ == "__main__":
    sys.exit(main())
