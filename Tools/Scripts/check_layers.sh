#!/usr/bin/env bash
# check_layers.sh [--root DIR] [BUILD_DIR]
# Fails when code reaches up a layer or a sub-layer (the table is
# Tools/Scripts/layers.txt) or when the folders stop showing the libraries:
#  - an #include in Source/ of a header in a later layer or sub-layer, or of
#    Tools/, Tests/ or bench/, named by file and line;
#  - a CMakeLists.txt below Source/ that names a source outside its folder;
#  - a cycle in the include graph between the folders of Source/ (a file's
#    folder is the nearest one above it that holds a CMakeLists.txt), named
#    by the files that close it;
#  - with BUILD_DIR: a cycle in the library graph (cmake --graphviz), or a
#    library with an undefined symbol that only a library of a later layer or
#    sub-layer defines (a link-time dependency the graph does not show).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${1:-}" = "--root" ]; then root=$(cd "$2" && pwd); shift 2; fi
build=${1:-}
python3 - "$root" "$build" <<'PY'
import os, re, subprocess, sys, collections
root, build = sys.argv[1], (os.path.abspath(sys.argv[2]) if sys.argv[2] else '')
sys.setrecursionlimit(10000)
# layers.txt: one line per layer; a layer named on consecutive lines has one
# sub-layer per line. A folder's rank orders layers and sub-layers alike.
layers, ranks, rank_of = [], [], {}
for line in open(os.path.join(root, 'Tools/Scripts/layers.txt')):
    if not line.strip() or line.startswith('#'): continue
    name, *folders = line.split()
    if not layers or layers[-1] != name: layers.append(name)
    ranks.append((len(layers) - 1, name, folders))
    for f in folders: rank_of[f] = len(ranks) - 1
def sublayered(r): return sum(1 for x in ranks if x[0] == ranks[r][0]) > 1
def describe(r):
    li, name, _ = ranks[r]
    if not sublayered(r): return name
    return f'{name} {sum(1 for x in ranks[:r + 1] if x[0] == li)}'
def listed(path):
    """The deepest folder of layers.txt that holds path, or None."""
    parts = path.split('/')
    for i in range(len(parts) - 1, 0, -1):
        if '/'.join(parts[:i]) in rank_of: return '/'.join(parts[:i])
    return None
failures = []
src = os.path.join(root, 'Source')
inc = re.compile(r'\s*#\s*include\s*"([^"]+)"')
sources = []
for d, dirs, files in os.walk(src):
    dirs.sort()
    sources += [os.path.relpath(os.path.join(d, f), src) for f in sorted(files)]
module_dirs = {os.path.dirname(r) for r in sources if os.path.basename(r) == 'CMakeLists.txt'}
def module(rel):
    """The folder of a file: the nearest one above it with a CMakeLists.txt."""
    d = os.path.dirname(rel)
    while d and d not in module_dirs: d = os.path.dirname(d)
    return d or rel.split('/')[0]
include_edges = collections.defaultdict(dict)  # folder -> folder -> first witness
for rel in sources:
    if not rel.endswith(('.h', '.cpp', '.hpp', '.inl')): continue
    folder = listed(rel)
    if folder is None:
        failures.append(f'Source/{rel}: folder Source/{os.path.dirname(rel)} is in no layer'); continue
    mine = rank_of[folder]
    for n, line in enumerate(open(os.path.join(src, rel), errors='replace'), 1):
        m = inc.match(line)
        if not m: continue
        name = m.group(1)
        if '/' in name:
            top = name.split('/')[0]
            if top in ('Tools', 'Tests', 'bench'):
                failures.append(f'Source/{rel}:{n}: includes "{name}" of {top}/'); continue
            target = name
            theirs = listed(name)
            if theirs is not None and rank_of[theirs] > mine:
                r = rank_of[theirs]
                if ranks[r][0] > ranks[mine][0]:
                    failures.append(f'Source/{rel}:{n}: {layers[ranks[mine][0]]} includes "{name}" of the later layer {layers[ranks[r][0]]}')
                else:
                    failures.append(f'Source/{rel}:{n}: {folder} ({describe(mine)}) includes "{name}" of {theirs}, a later sub-layer ({describe(r)})')
        else:
            target = os.path.normpath(os.path.join(os.path.dirname(rel), name))
        if os.path.isfile(os.path.join(src, target)) and module(target) != module(rel):
            include_edges[module(rel)].setdefault(module(target), f'Source/{rel}:{n} includes "{name}"')
# Every source a CMakeLists.txt names lies in its own folder.
token = re.compile(r'[^\s()"]+\.(?:cpp|cc|cxx|c|h|hpp|inl)(?=[\s()"]|$)')
for rel in sources:
    if os.path.basename(rel) != 'CMakeLists.txt': continue
    here = os.path.dirname(rel)
    for n, line in enumerate(open(os.path.join(src, rel), errors='replace'), 1):
        for t in token.findall(line.split('#')[0]):
            path = t.replace('${CMAKE_CURRENT_SOURCE_DIR}', os.path.join(src, here)).replace(
                '${CMAKE_CURRENT_LIST_DIR}', os.path.join(src, here)).replace(
                '${ZENTRO_SOURCE_ROOT}', src).replace('${CMAKE_SOURCE_DIR}', root).replace('${PROJECT_SOURCE_DIR}', root)
            if '${' in path: continue
            path = os.path.normpath(os.path.join(src, here, path))
            if not path.startswith(os.path.join(src, here) + os.sep):
                failures.append(f'Source/{rel}:{n}: names "{t}", outside Source/{here}')
# No cycle in the include graph between folders.
colour, stack = {}, []
def visit(v):
    colour[v] = 1; stack.append(v)
    for w in sorted(include_edges[v]):
        if colour.get(w) == 1:
            cyc = stack[stack.index(w):] + [w]
            failures.append('include cycle: ' + ' -> '.join(cyc) + ' ('
                            + '; '.join(include_edges[a][b] for a, b in zip(cyc, cyc[1:])) + ')')
        elif w not in colour: visit(w)
    stack.pop(); colour[v] = 2
for v in sorted(include_edges):
    if v not in colour: visit(v)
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
    def visit_lib(v):
        colour[v] = 1; stack.append(v)
        for w in sorted(edges[v]):
            if colour.get(w) == 1:
                cyc = stack[stack.index(w):] + [w]
                failures.append('library cycle: ' + ' -> '.join(names.get(x, x) for x in cyc))
            elif w not in colour: visit_lib(w)
        stack.pop(); colour[v] = 2
    for v in sorted(names):
        if v not in colour: visit_lib(v)
    # What each library defines and needs (the build's own list: stale
    # archives of removed targets do not count). The rank is the library's
    # line in layers.txt; past the last line stand the tools.
    libs = {}
    for line in open(os.path.join(build, 'zentro-libs.txt')):
        name, rank, path = line.rstrip('\n').split('\t')
        libs[name] = (path, int(rank))
    def where(r): return describe(r) if r < len(ranks) else 'tools'
    defined = {}
    undefined = {}
    for name, (path, rank) in sorted(libs.items()):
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
                failures.append(f'library {name} ({where(mine)}) needs {dem}, defined only in {o} ({where(libs[o][1])})')
for f in failures: print(f)
print(f'layer check: {"FAILED, " + str(len(failures)) + " finding(s)" if failures else "clean"}')
sys.exit(1 if failures else 0)
PY
