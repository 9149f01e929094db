#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists the C++ functions under the given folders that pass a number of lines.

usage: long_functions.py [--max N] DIR...   (default 75; the count runs from the line
of the opening brace's signature start to the closing brace, both included)
Exits with 1 when it lists any, so that a check can fail on them.
"""
import os
import re
import sys


def strip(text):
    # Comments, strings and character literals out, newlines kept, so that braces
    # inside them do not count.
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append('\n' * text.count('\n', i, j))
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(')' + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + '\n' * text.count('\n', i, j))
            i = j
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


HEAD = re.compile(r'\)\s*(const\s*)?(noexcept\s*)?(override\s*)?(final\s*)?(->\s*[\w:<>,\s*&]+)?$')
INIT = re.compile(r'\)\s*:\s*[\w:]+\s*[({]')  # a constructor's initialiser list


def functions(path):
    text = strip(open(path, encoding='utf-8', errors='replace').read())
    # Preprocessor lines start no function: blanked, line count kept.
    text = re.sub(r'(?m)^[ \t]*#.*$', '', text)
    stack = []  # (kind, line, name) per open brace
    line = 1
    last = 0  # where the text before the current brace starts
    for i, c in enumerate(text):
        if c == '\n':
            line += 1
        elif c == '{':
            before = text[last:i]
            kind = 'block'
            if all(k != 'func' for k, _, _ in stack):
                tail = before.rstrip()
                if HEAD.search(tail) or INIT.search(before):
                    kind = 'func'
            head = re.sub(r'\s+', ' ', before.strip())[-90:]
            stripped = before.rstrip()
            start = line - stripped.count('\n') + (len(stripped) - len(stripped.lstrip())
                                                   and stripped[:len(stripped) - len(stripped.lstrip())].count('\n'))
            stack.append((kind, start, head))
            last = i + 1
        elif c == '}':
            if stack:
                kind, start, head = stack.pop()
                if kind == 'func':
                    yield start, line, head
            last = i + 1
        elif c == ';':
            last = i + 1


def main(argv):
    limit = 75
    if len(argv) > 1 and argv[0] == '--max':
        limit, argv = int(argv[1]), argv[2:]
    found = []
    for top in argv or ['src']:
        for root, _, names in os.walk(top):
            for name in sorted(names):
                if name.endswith(('.cpp', '.h')):
                    path = os.path.join(root, name)
                    for start, end, head in functions(path):
                        if end - start + 1 > limit:
                            found.append((end - start + 1, path, start, head))
    for count, path, start, head in sorted(found, reverse=True):
        print(f'{count:4d}  {path}:{start}  {head}')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
