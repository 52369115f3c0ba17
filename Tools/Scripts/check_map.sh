#!/usr/bin/env bash
# check_map.sh [--root DIR] [BUILD_DIR]
# Fails when ARCHITECTURE.md stops being the map of the tree:
#  - more than 30000 characters, or a line that is not a table row longer
#    than 400;
#  - a folder of Source/ that holds a CMakeLists.txt missing from its folder
#    table, or a row naming a folder that holds none;
#  - its stand-in table and the files carrying a STAND-IN marker in Source/
#    and Tools/ differ;
#  - with BUILD_DIR: docs/libraries.txt is not the build's library graph.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
script_dir=$root/Tools/Scripts
if [ "${1:-}" = "--root" ]; then root=$(cd "$2" && pwd); shift 2; fi
build=${1:-}
python3 - "$root" <<'PY'
import os, re, sys
root = sys.argv[1]
text = open(os.path.join(root, 'ARCHITECTURE.md')).read()
failures = []
if len(text) > 30000: failures.append(f'ARCHITECTURE.md: {len(text)} characters, more than 30000')
for n, line in enumerate(text.split('\n'), 1):
    if len(line) > 400 and not line.startswith('|'): failures.append(f'ARCHITECTURE.md:{n}: {len(line)} characters, more than 400')
def section(title):
    m = re.search(r'^## ' + re.escape(title) + r'\n(.*?)(?=^## |\Z)', text, re.S | re.M)
    if not m: failures.append(f'ARCHITECTURE.md: no section "{title}"'); return []
    return [l for l in m.group(1).split('\n') if l.startswith('|') and not l.startswith('| ---')][1:]
# The folder table: its second column names the folder.
listed = {re.sub(r'`', '', r.split('|')[2]).strip() for r in section('Layers and folders')}
src = os.path.join(root, 'Source')
modules = {os.path.relpath(d, src) for d, _, files in os.walk(src) if 'CMakeLists.txt' in files}
for f in sorted(modules - listed): failures.append(f'ARCHITECTURE.md: folder Source/{f} is not in the folder table')
for f in sorted(listed - modules): failures.append(f'ARCHITECTURE.md: the folder table names {f}, which holds no CMakeLists.txt')
# The stand-in table: its first column names the files.
table = set()
for r in section('Stand-ins'):
    table |= {f.strip() for f in re.sub(r'`', '', r.split('|')[1]).split(',')}
marked = set()
for top in ('Source', 'Tools'):
    for d, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for f in files:
            if f.endswith(('.h', '.cpp', '.hpp', '.inl')) and 'STAND-IN' in open(os.path.join(d, f), errors='replace').read():
                marked.add(os.path.relpath(os.path.join(d, f), root))
for f in sorted(marked - table): failures.append(f'{f}: carries a STAND-IN marker but is not in the stand-in table')
for f in sorted(table - marked): failures.append(f'ARCHITECTURE.md: the stand-in table names {f}, which carries no STAND-IN marker')
for f in failures: print(f)
print(f'map check: {"FAILED, " + str(len(failures)) + " finding(s)" if failures else "clean"}')
sys.exit(1 if failures else 0)
PY
if [ -n "$build" ]; then
  python3 "$script_dir/library_graph.py" "$build" --check "$root/docs/libraries.txt"
fi
