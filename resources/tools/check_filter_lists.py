#!/usr/bin/env python3
"""Checks the command filter lists the way the search engine reads them.

Usage: check_filter_lists.py FILTEREDCMDS_DIR
Exits non-zero and names every problem found.
"""

import re
import sys

LINE = re.compile(r'^\t\t"[^"\t]+",\t\t//[^"\r\n]*$')

# Our own branded commands; the host defines them under exactly these ids.
OWN_IDS = [
    "AccountMenuCmd", "SignInCmd", "SignOutCmd", "CloudHomePageCmd",
    "FileRoamingCmd", "RoamingSettingsCmd", "ShareToSocialCmd",
    "ShareByLinkCmd", "RbFileMenuSaveAsZfd", "RbFileMenuSaveAsZft",
    "RbFileMenuSaveAsTbs", "RbFileMenuSaveAsTbt", "RbFileMenuSaveAsPzd",
    "RbFileMenuSaveAsPzt", "CloudBackupCmd", "AccountSyncCmd",
]

problems = []


def fail(msg):
    problems.append(msg)


def read_ids(path):
    """Returns (ids in file order, raw lines) using the engine's rule:
    a line counts only when splitting at double quotes gives three parts."""
    data = open(path, "rb").read()
    if data.startswith(b"\xef\xbb\xbf"):
        fail("%s: starts with a byte-order mark" % path)
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        fail("%s: not UTF-8 (%s)" % (path, e))
        return [], []
    if re.search(r"(?<!\r)\n", text) or re.search(r"\r(?!\n)", text):
        fail("%s: line end other than CR LF" % path)
    lines = text.split("\r\n")
    ids = []
    for line in lines:
        parts = line.split('"')
        if len(parts) == 3:
            ids.append(parts[1])
    return ids, lines


def check_lines(path, lines):
    for n, line in enumerate(lines, 1):
        if not LINE.match(line):
            fail("%s:%d: malformed line %r" % (path, n, line))


def main(folder):
    fpath = folder + "/forbidden.txt"
    epath = folder + "/exception.txt"
    forbidden, flines = read_ids(fpath)
    exception, elines = read_ids(epath)

    # Forbidden: 481 entry lines, each ended by CR LF, then two tabs only.
    if not flines or flines[-1] != "\t\t":
        fail("%s: does not end with CR LF and two tabs" % fpath)
    check_lines(fpath, flines[:-1])
    if len(flines) - 1 != 481:
        fail("%s: %d entry lines, expected 481" % (fpath, len(flines) - 1))

    # Exception: 102 lines, the last one without a line end.
    check_lines(epath, elines)
    if len(elines) != 102:
        fail("%s: %d lines, expected 102" % (epath, len(elines)))

    if len(set(forbidden)) != 479:
        fail("forbidden: %d distinct ids, expected 479" % len(set(forbidden)))
    if len(set(exception)) != 102 or len(exception) != 102:
        fail("exception: %d ids / %d distinct, expected 102"
             % (len(exception), len(set(exception))))

    repeated = sorted({i for i in forbidden if forbidden.count(i) > 1})
    if repeated != ["Form Control", "teambition"]:
        fail("forbidden: repeated ids %r" % repeated)
    for cmd in repeated:
        if forbidden.count(cmd) != 2:
            fail("forbidden: %r occurs %d times" % (cmd, forbidden.count(cmd)))

    common = set(forbidden) & set(exception)
    if common:
        fail("ids in both lists: %r" % sorted(common))

    missing = [i for i in OWN_IDS if i not in forbidden]
    if missing:
        fail("forbidden: own ids missing %r" % missing)
    # Our ids sit beside the related host ids, not in a block at the end.
    if forbidden[-1] in OWN_IDS or forbidden.index("AccountMenuCmd") > 400:
        fail("forbidden: own ids are not interleaved")

    for cmd, where in (("Title Bar (Charting)", exception),
                       ("customcmd 1", forbidden), ("100%", forbidden)):
        if cmd not in where:
            fail("id %r not read intact" % cmd)

    for p in problems:
        print(p)
    if not problems:
        print("filter lists OK: %d/%d forbidden lines/ids, %d exception ids"
              % (len(forbidden), len(set(forbidden)), len(exception)))
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
