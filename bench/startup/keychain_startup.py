#!/usr/bin/env python3
"""First start of the client with a keychain that is slow to answer, against one without a session bus.

Each round runs, one after the other on fresh data folders:
  - "no bus": no session bus reachable (the keys stay in owner-only files);
  - "fresh keyring": a private session bus of its own, on which the keyring daemon is started for this round
    (D-Bus activation) with no keyring yet;
  - "slow keyring": the same, but the keyring daemon comes up three seconds after the first request (within the
    client's timeout of four seconds), as a keyring that is slow to answer.
Time is taken from the launch of the client to the "shown-at-ns" line of --exit-when-shown (CLOCK_MONOTONIC on
both sides). Prints each round and the medians. Needs a display (run under xvfb-run), dbus-daemon and
gnome-keyring-daemon.

Usage: keychain_startup.py CLIENT [--rounds N]
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def run_client(client, env, data_dir):
    """Milliseconds from the launch to the shown window; the client is ended once it has said so."""
    start = time.monotonic_ns()
    child = subprocess.Popen([client, "--data-dir", data_dir, "--exit-when-shown"], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    seen = []
    try:
        for raw in child.stdout:
            line = raw.decode(errors="replace")
            seen.append(line)
            if line.startswith("shown-at-ns "):
                return (int(line.split()[1]) - start) / 1e6
        raise RuntimeError("the client printed no shown-at-ns line:\n" + "".join(seen))
    finally:
        try:
            child.wait(timeout=30)
        except subprocess.TimeoutExpired:
            print("(the client did not end within 30 s of its window; stopped)", file=sys.stderr)
            child.kill()
            child.wait()


def no_bus_start(client, base_env):
    with tempfile.TemporaryDirectory() as home:
        env = dict(base_env)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env["XDG_RUNTIME_DIR"] = home
        env["HOME"] = home
        return run_client(client, env, os.path.join(home, "data"))


def kill(pid):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass


def fresh_keyring_start(client, base_env, home=None):
    with tempfile.TemporaryDirectory() as own:
        home = home or own
        env = dict(base_env)
        env.update(HOME=home, XDG_RUNTIME_DIR=home, XDG_DATA_HOME=os.path.join(home, ".local/share"))
        env.pop("CORVANE_KEYCHAIN", None)
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=env, stdout=subprocess.PIPE, check=True).stdout.decode().split()
        env["DBUS_SESSION_BUS_ADDRESS"] = bus[0]
        try:
            return run_client(client, env, os.path.join(home, "data"))
        finally:
            # The bus's children (the activated keyring daemon) go with it.
            subprocess.run(["pkill", "-P", bus[1]], check=False)
            kill(int(bus[1]))


def slow_keyring_start(client, base_env, delay_s=3):
    """The keyring daemon starts (D-Bus activation) only `delay_s` seconds after the first request, as a
    keyring that is slow to come up does; the request is answered then, within the client's timeout."""
    with tempfile.TemporaryDirectory() as home:
        services = os.path.join(home, ".local/share/dbus-1/services")
        os.makedirs(services)
        daemon = shutil.which("gnome-keyring-daemon")
        with open(os.path.join(services, "org.freedesktop.secrets.service"), "w") as f:
            f.write("[D-BUS Service]\nName=org.freedesktop.secrets\n"
                    f"Exec=/bin/sh -c 'sleep {delay_s}; exec {daemon} --start --foreground --components=secrets'\n")
        return fresh_keyring_start(client, base_env, home)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("client")
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    for tool in ("dbus-daemon", "gnome-keyring-daemon"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed")
    base_env = dict(os.environ)
    runs = {"no bus": no_bus_start, "fresh keyring": fresh_keyring_start, "slow keyring": slow_keyring_start}
    times = {name: [] for name in runs}
    for round_no in range(args.rounds):
        for name, start in runs.items():
            times[name].append(start(args.client, base_env))
        print(f"round {round_no + 1}: " + ", ".join(f"{name} {times[name][-1]:.0f} ms" for name in runs), flush=True)
    base = times["no bus"]
    for name in runs:
        ratios = [t / b for t, b in zip(times[name], base)]
        print(f"{name}: median {statistics.median(times[name]):.0f} ms, against no bus x{statistics.median(ratios):.2f} "
              f"(lowest {min(ratios):.2f}, highest {max(ratios):.2f})")


if __name__ == "__main__":
    main()
