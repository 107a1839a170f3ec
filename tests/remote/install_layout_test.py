"""cmake --install <build> --prefix <server dir> puts the executable straight
into the server directory, beside Configuration/ and Saves/, and nothing else,
leaving the server's own files as they were.

usage: install_layout_test.py <build dir> <source dir>
"""

import filecmp
import os
import shutil
import stat
import subprocess
import sys
import tempfile

from remote_session import check, run_test


def tree(root):
    return sorted(os.path.relpath(os.path.join(d, f), root) for d, _, files in os.walk(root) for f in files)


def main():
    build_dir, source_dir = sys.argv[1:3]
    sample = os.path.join(source_dir, "examples", "server")
    with tempfile.TemporaryDirectory() as work:
        server = os.path.join(work, "server")
        shutil.copytree(sample, server)
        before = tree(server)
        subprocess.run(["cmake", "--install", build_dir, "--prefix", server], check=True)
        added = sorted(set(tree(server)) - set(before))
        check(added == ["Brelvo_Control"], "only Brelvo_Control is installed, at the top", added)
        mode = os.stat(os.path.join(server, "Brelvo_Control")).st_mode
        check(mode & stat.S_IXUSR, "it is executable", f"mode {mode:o}")
        changed = [f for f in before if not filecmp.cmp(os.path.join(sample, f), os.path.join(server, f), shallow=False)]
        check(not changed, "the server's files are untouched", changed)


if __name__ == "__main__":
    run_test(main)
