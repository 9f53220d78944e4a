#!/usr/bin/env python3
"""First start of the client with a keychain that is slow to answer, against one without a session bus.

Each round runs, one after the other on fresh data folders:
  - "no bus": no session bus reachable (the keys stay in owner-only files);
  - "fresh keyring": a private session bus with a keyring daemon started for this round, with an empty keyring
    (the client asks it for the key, finds none and moves its new key there).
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
    start = time.monotonic_ns()
    out = subprocess.run([client, "--data-dir", data_dir, "--exit-when-shown"], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120).stdout.decode(errors="replace")
    for line in out.splitlines():
        if line.startswith("shown-at-ns "):
            return (int(line.split()[1]) - start) / 1e6
    raise RuntimeError("the client printed no shown-at-ns line:\n" + out)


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


def fresh_keyring_start(client, base_env):
    with tempfile.TemporaryDirectory() as home:
        env = dict(base_env)
        env.update(HOME=home, XDG_RUNTIME_DIR=home, XDG_DATA_HOME=os.path.join(home, ".local/share"))
        env.pop("CORVANE_KEYCHAIN", None)
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=env, stdout=subprocess.PIPE, check=True).stdout.decode().split()
        address, bus_pid = bus[0], int(bus[1])
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        keyring_pid = None
        try:
            keyring = subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets"], env=env,
                                     input=b"corvane-bench", stdout=subprocess.PIPE, check=True).stdout.decode()
            for line in keyring.splitlines():
                if line.startswith("GNOME_KEYRING_PID="):
                    keyring_pid = int(line.split("=", 1)[1])
            return run_client(client, env, os.path.join(home, "data"))
        finally:
            if keyring_pid:
                kill(keyring_pid)
            kill(bus_pid)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("client")
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    for tool in ("dbus-daemon", "gnome-keyring-daemon"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed")
    base_env = dict(os.environ)
    no_bus, keyring = [], []
    for round_no in range(args.rounds):
        no_bus.append(no_bus_start(args.client, base_env))
        keyring.append(fresh_keyring_start(args.client, base_env))
        print(f"round {round_no + 1}: no bus {no_bus[-1]:.0f} ms, fresh keyring {keyring[-1]:.0f} ms, "
              f"ratio {keyring[-1] / no_bus[-1]:.2f}", flush=True)
    ratios = [k / n for k, n in zip(keyring, no_bus)]
    print(f"median: no bus {statistics.median(no_bus):.0f} ms, fresh keyring {statistics.median(keyring):.0f} ms, "
          f"ratio {statistics.median(ratios):.2f} (lowest {min(ratios):.2f}, highest {max(ratios):.2f})")


if __name__ == "__main__":
    main()
