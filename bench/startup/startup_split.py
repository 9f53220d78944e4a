#!/usr/bin/env python3
"""Where the GUI thread's time goes before a window first paints.

Runs a program N times under `perf record` (cpu-clock samples with DWARF stacks, CLOCK_MONOTONIC) and sorts
the samples of the main thread taken before the program's "shown-at-ns" line into phases, by the frames on
their stacks (the first rule that matches wins). Samples of other threads, and of the main thread after the
window showed, are listed per thread. perf slows the program by about half; the phases' shares hold, so the
milliseconds printed are perf's, to be scaled by the "gui cpu ms" figure of bench_startup.

  xvfb-run -a python3 bench/startup/startup_split.py 10 build/bin/corvane-client \\
      --data-dir @RUN@/data --answer-delay 0 --exit-when-shown
  xvfb-run -a env QT_XCB_GL_INTEGRATION=none QT_QUICK_BACKEND=software \\
      python3 bench/startup/startup_split.py 10 build/bin/bench_minimal_window --like-client

"@RUN@" in an argument becomes a fresh folder per run (a first start). --show-other lists the stacks of the
samples no rule took.
"""
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

FREQ = 8000

# (phase, pattern over the stack's frame names, innermost first). Order matters.
RULES = [
    ("account plugin loaded (dlopen, relocation, static init)", r"PluginHost::Load"),
    ("symbol binding on first call", r"_dl_runtime_resolve|_dl_fixup"),
    ("catalogues", r"QTranslator::load|zvTranslateMgr"),
    ("local service (GUI thread part)", r"LocalAccountService|LocalServiceCore|vorn::"),
    ("QApplication and platform plugin",
     r"QApplication::QApplication|QApplicationPrivate::init|QGuiApplicationPrivate::createPlatformIntegration"),
    ("style sheets: parse and polish",
     r"QCss::|QStyleSheetStyle|setStyleSheet|DefaultStyleSheet|ColorScheme::ApplySheet|ensurePolished|polish"),
    ("fonts and text layout",
     r"\bFT_|\bFc[A-Z]|hb_|QFontEngine|QFontDatabase|QFontMetrics|QTextEngine|QTextLayout|QFontCache"),
    ("first paint",
     r"drawWidget|paintEvent|QPainter|QRasterPaintEngine|QBackingStore|flush|syncBackingStore|sendPaintEvent"),
    ("images and icons", r"QImageReader|QIcon|QPixmap|QSvg|png_|inflate"),
    ("calling codes", r"CountryCallingCode|CallingCodeTable"),
    ("layout", r"QLayout|sizeHint|setGeometry|QWidgetItem"),
    ("widget construction and show",
     r"::(HomeWindow|LoginWidget|CloudLoginWidget|LoginWayWidget|HostMainWindow|CloudAccountLoginPage|HomeTitleBar)\b"
     r"|CreateHomeWindow|QWidget::QWidget|QWidget::setParent|setVisible|show\(\)"),
    ("modules initialised", r"ModuleCenter|InitModule"),
    ("data folder, lock, configuration and log files",
     r"ext4_|fsync|do_mkdirat|path_openat|vfs_statx|do_faccessat|PublicEnv::|ClientInstance::|SetLogFile"
     r"|DataFolderPrivacy|ClientOptions"),
    ("log lines", r"LogWrapperManager::"),
    ("other page faults", r"page_fault"),
    ("event loop, other", r"QEventLoop|processEvents|QCoreApplication::exec|g_main"),
]
BEFORE_MAIN = re.compile(r"_dl_start|_dl_init|dl_main|elf_load|load_elf_binary|execve")


def classify(names):
    joined = " | ".join(names)
    if not re.search(r"\bmain\b", joined) and BEFORE_MAIN.search(joined):
        return "exec: libraries loaded, relocated and initialised"
    for phase, pattern in RULES:
        if re.search(pattern, joined):
            return phase
    return "other"


def samples(script_text):
    for block in script_text.split("\n\n"):
        lines = [line for line in block.strip("\n").split("\n") if line.strip()]
        if not lines:
            continue
        head = re.match(r"\s*(.+?)\s+(\d+)/(\d+)\s+([\d.]+):", lines[0])
        if not head:
            continue
        names = []
        for line in lines[1:]:
            frame = re.match(r"\s*[0-9a-f]+\s+(.*?)\s+\((.*)\)$", line)
            if frame:
                names.append(re.sub(r"\+0x[0-9a-f]+$", "", frame.group(1)))
        yield head.group(1), int(head.group(2)), int(head.group(3)), float(head.group(4)), names


def main():
    args = sys.argv[1:]
    show_other = "--show-other" in args
    args = [a for a in args if a != "--show-other"]
    if len(args) < 2 or not args[0].isdigit():
        sys.exit(__doc__)
    runs, program = int(args[0]), args[1:]
    phases, threads, other = collections.Counter(), collections.Counter(), collections.Counter()
    done = 0
    for _ in range(runs):
        folder = tempfile.mkdtemp()
        data = os.path.join(folder, "perf.data")
        record = subprocess.run(["perf", "record", "-q", "-k", "CLOCK_MONOTONIC", "-e", "cpu-clock", "-F", str(FREQ),
                                 "--call-graph", "dwarf,16384", "-o", data]
                                + [a.replace("@RUN@", folder) for a in program], capture_output=True, text=True)
        shown = next((int(line.split()[1]) / 1e9 for line in record.stdout.splitlines()
                      if line.startswith("shown-at-ns ")), None)
        if shown is None:
            print("a run printed no shown-at-ns line; left out", file=sys.stderr)
            shutil.rmtree(folder)
            continue
        text = subprocess.run(["perf", "script", "-i", data, "-F", "comm,pid,tid,time,ip,sym,dso"],
                              capture_output=True, text=True).stdout
        shutil.rmtree(folder)
        done += 1
        for comm, pid, tid, time, names in samples(text):
            before = time <= shown
            if pid == tid and before:
                phase = classify(names)
                phases[phase] += 1
                if phase == "other" and show_other:
                    other[" < ".join(n[:50] for n in names[:8])] += 1
            elif pid == tid:
                threads["GUI thread after shown"] += 1
            else:
                threads[comm + (" (before shown)" if before else " (after shown)")] += 1
    if not done:
        sys.exit("no run printed a shown-at-ns line")
    ms = 1000.0 / FREQ / done
    print(f"{done} runs; GUI thread to shown: {sum(phases.values()) * ms:.1f} ms of CPU per run (under perf)")
    for phase, count in phases.most_common():
        print(f"  {count * ms:6.2f} ms  {phase}")
    print("other threads, and the GUI thread after shown:")
    for thread, count in threads.most_common():
        print(f"  {count * ms:6.2f} ms  {thread}")
    for stack, count in other.most_common(25):
        print(count, stack)


if __name__ == "__main__":
    main()
