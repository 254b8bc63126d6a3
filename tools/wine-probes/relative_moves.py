#!/usr/bin/env python3
"""Reads what a program sent to a terminal (tmux pipe-pane output) and lists
every relative cursor move (CSI n C, CSI n D) made while the cursor stood in
the pending-wrap state after a write into the last column: there a terminal
keeps the cursor on the last column while a console that counts the column
as past the end lands one cell off, and the rest of the row comes out
shifted by one.

    relative_moves.py [--width N] FILE...
"""
import re
import sys

TOKEN = re.compile(r'\x1b\[([0-9;?]*)([A-Za-z@])|\x1b[()][0-9A-Z]|\x1b.|[\r\n\x08]|[^\x1b\r\n\x08]')


def scan(text, width):
    x = y = 0
    pending = False
    found = []
    for m in TOKEN.finditer(text):
        t = m.group(0)
        if m.group(2):
            params, final = m.group(1), m.group(2)
            if final == 'H':
                args = [int(v) if v else 1 for v in params.split(';')] if params else [1, 1]
                y, x = args[0] - 1, (args[1] if len(args) > 1 else 1) - 1
                pending = False
            elif final in 'CD':
                n = int(params) if params else 1
                if pending:
                    found.append((m.start(), y, final, n))
                x = min(width - 1, x + n) if final == 'C' else max(0, x - n)
                pending = False
            continue
        if t == '\r':
            x, pending = 0, False
        elif t == '\n':
            y, pending = y + 1, False
        elif t == '\x08':
            x, pending = max(0, x - 1), False
        elif not t.startswith('\x1b') and ord(t) >= 32:
            if pending:
                x, y, pending = 0, y + 1, False
            if x == width - 1:
                pending = True
            else:
                x += 1
    return found


def main():
    args = sys.argv[1:]
    width = 80
    if args[:1] == ['--width']:
        width, args = int(args[1]), args[2:]
    for path in args:
        with open(path, 'rb') as f:
            found = scan(f.read().decode('utf-8', 'replace'), width)
        print(f'{path}: {len(found)} relative moves after a write into the last column')
        for offset, row, final, n in found[:10]:
            print(f'  byte {offset}: row {row}, CSI {n} {final}')


if __name__ == '__main__':
    main()
