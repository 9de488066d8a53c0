#!/usr/bin/env python3
"""on_terminal.py COMMAND [ARGS...]: runs the command with a pseudo-terminal as its standard
input, output and error, writes every byte the terminal received to standard output and ends
with the command's status."""

import os
import pty
import sys

pid, fd = pty.fork()
if pid == 0:
    os.execvp(sys.argv[1], sys.argv[1:])
received = b""
while True:
    try:
        chunk = os.read(fd, 4096)
    except OSError:  # the other end closed: the command has ended
        break
    if not chunk:
        break
    received += chunk
_, status = os.waitpid(pid, 0)
sys.stdout.buffer.write(received)
sys.exit(os.waitstatus_to_exitcode(status))
