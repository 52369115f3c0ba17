#!/usr/bin/env bash
# check_layers.sh [--root DIR] [BUILD_DIR]
# Fails when code reaches up a layer (the table is Tools/Scripts/layers.txt):
#  - an #include in Source/ of a header in a later layer, or of Tools/, Tests/
#    or bench/, named by file and line;
#  - with BUILD_DIR: a cycle in the library graph (cmake --graphviz), or a
#    library with an undefined symbol that only a library of a later layer
#    defines (a link-time dependency the graph does not show).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${1:-}" = "--root" ]; then root=$(cd "$2" && pwd); shift 2; fi
build=${1:-}
python3 - "$root" "$build" <<'PY'
import os, re, subprocess, sys, collections
root, build = sys.argv[1], (os.path.abspath(sys.argv[2]) if sys.argv[2] else '')
layers, layer_of = [], {}
for line in open(os.path.join(root, 'Tools/Scripts/layers.txt')):
    if not line.strip() or line.startswith('#'): continue
    name, *folders = line.split()
    for f in folders: layer_of[f] = len(layers)
    layers.append(name)
above = len(layers)
failures = []
src = os.path.join(root, 'Source')
inc = re.compile(r'\s*#\s*include\s*"([^"]+)"')
for d, dirs, files in os.walk(src):
    dirs.sort()
    for f in sorted(files):
        if not f.endswith(('.h', '.cpp', '.hpp', '.inl')): continue
        path = os.path.join(d, f)
        rel = os.path.relpath(path, src)
        top = rel.split('/')[0]
        if top not in layer_of:
            failures.append(f'Source/{rel}: folder Source/{top} is in no layer'); continue
        mine = layer_of[top]
        for n, line in enumerate(open(path, errors='replace'), 1):
            m = inc.match(line)
            if not m or '/' not in m.group(1): continue
            target = m.group(1).split('/')[0]
            if target in ('Tools', 'Tests', 'bench'):
                failures.append(f'Source/{rel}:{n}: includes "{m.group(1)}" of {target}/')
            elif target in layer_of and layer_of[target] > mine:
                failures.append(f'Source/{rel}:{n}: {layers[mine]} includes "{m.group(1)}" of the later layer {layers[layer_of[target]]}')
if build:
    # The library graph as CMake builds it.
    gv = os.path.join(build, 'layers-graph')
    os.makedirs(gv, exist_ok=True)
    subprocess.run(['cmake', f'--graphviz={gv}/libs.dot', '.'], cwd=build, check=True, stdout=subprocess.DEVNULL)
    names, edges = {}, collections.defaultdict(set)
    for line in open(f'{gv}/libs.dot'):
        m = re.match(r'\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', line)
        if m: names[m.group(1)] = m.group(2)
        m = re.match(r'\s*"(node\d+)"\s*->\s*"(node\d+)"', line)
        if m and m.group(1) != m.group(2): edges[m.group(1)].add(m.group(2))  # executables show a self-edge
    colour, stack = {}, []
    def visit(v):
        colour[v] = 1; stack.append(v)
        for w in sorted(edges[v]):
            if colour.get(w) == 1:
                cyc = stack[stack.index(w):] + [w]
                failures.append('library cycle: ' + ' -> '.join(names.get(x, x) for x in cyc))
            elif w not in colour: visit(w)
        stack.pop(); colour[v] = 2
    sys.setrecursionlimit(10000)
    for v in sorted(names):
        if v not in colour: visit(v)
    # What each library defines and needs (the build's own list: stale
    # archives of removed targets do not count).
    libs = {}
    for line in open(os.path.join(build, 'zentro-libs.txt')):
        name, layer, path = line.rstrip('\n').split('\t')
        libs[name] = (path, int(layer))
    defined = {}
    undefined = {}
    for name, (path, layer) in sorted(libs.items()):
        out = subprocess.run(['nm', '-g', '--defined-only', path], capture_output=True, text=True).stdout
        for l in out.splitlines():
            p = l.split()
            if len(p) == 3 and p[1] in 'TDBRVWu' : defined.setdefault(p[2], []).append(name)
        out = subprocess.run(['nm', '-g', '--undefined-only', path], capture_output=True, text=True).stdout
        undefined[name] = {l.split()[-1] for l in out.splitlines() if l.strip()}
    for name, syms in sorted(undefined.items()):
        mine = libs[name][1]
        for s in sorted(syms):
            owners = defined.get(s)
            if owners and all(libs[o][1] > mine for o in owners):
                dem = subprocess.run(['c++filt', s], capture_output=True, text=True).stdout.strip()
                o = owners[0]
                where = layers[libs[o][1]] if libs[o][1] < above else 'tools'
                failures.append(f'library {name} ({layers[mine]}) needs {dem}, defined only in {o} ({where})')
for f in failures: print(f)
print(f'layer check: {"FAILED, " + str(len(failures)) + " finding(s)" if failures else "clean"}')
sys.exit(1 if failures else 0)
PY
