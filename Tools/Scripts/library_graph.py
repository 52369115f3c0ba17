#!/usr/bin/env python3
"""library_graph.py BUILD_DIR [--write FILE | --check FILE]

Draws the library graph of a configured build tree as text: the libraries of
the client by layer and sub-layer (Tools/Scripts/layers.txt), lowest first,
each with the libraries it links directly, leaving out those it reaches
through another (the transitive reduction of `cmake --graphviz`). Only
sorted names go into it, so one graph always gives the same text. --check
fails, naming the first line that differs, when FILE is not what the build
draws."""
import collections, os, re, subprocess, sys, tempfile

def draw(build):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ranks = []
    for line in open(os.path.join(root, 'Tools/Scripts/layers.txt')):
        if not line.strip() or line.startswith('#'): continue
        name, *folders = line.split()
        ranks.append((name, folders))
    libs = {}
    for line in open(os.path.join(build, 'zentro-libs.txt')):
        name, rank, _ = line.rstrip('\n').split('\t')
        libs[name] = int(rank)
    with tempfile.TemporaryDirectory() as gv:
        subprocess.run(['cmake', f'--graphviz={gv}/libs.dot', '.'], cwd=build, check=True, stdout=subprocess.DEVNULL)
        names, edges = {}, collections.defaultdict(set)
        for line in open(f'{gv}/libs.dot'):
            m = re.match(r'\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', line)
            if m: names[m.group(1)] = m.group(2)
            m = re.match(r'\s*"(node\d+)"\s*->\s*"(node\d+)"', line)
            if m: edges[m.group(1)].add(m.group(2))
    links = {n: set() for n in libs}
    for a, bs in edges.items():
        if names.get(a) in libs:
            links[names[a]] |= {names[b] for b in bs if names.get(b) in libs and names[b] != names[a]}
    reach = {}
    def below(n):
        if n not in reach:
            reach[n] = set()
            for d in links[n]: reach[n] |= {d} | below(d)
        return reach[n]
    out = ['# The library graph, made by Tools/Scripts/library_graph.py from cmake --graphviz',
           '# (CI fails when it differs): every library by layer and sub-layer, lowest first;',
           '# "A -> B C" means A links B and C directly, besides what it reaches through them.', '']
    width = max(len(n) for n in libs)
    count = collections.Counter(name for name, _ in ranks)
    seen = collections.Counter()
    for r in range(len(ranks) + 1):
        members = sorted(n for n, lr in libs.items() if lr == r)
        if not members: continue
        if r < len(ranks):
            name, folders = ranks[r]
            seen[name] += 1
            title = f'{name} {seen[name]}: {" ".join(folders)}' if count[name] > 1 else f'{name}: {" ".join(folders)}'
        else:
            title = 'tools'
        out.append(f'== {title}')
        for n in members:
            direct = sorted(d for d in links[n] if not any(d in below(o) for o in links[n] if o != d))
            out.append(f'{n:<{width}} -> {" ".join(direct)}' if direct else n)
        out.append('')
    return '\n'.join(out)

def main():
    if len(sys.argv) != 4 or sys.argv[2] not in ('--write', '--check'):
        sys.exit(__doc__)
    text = draw(os.path.abspath(sys.argv[1]))
    if sys.argv[2] == '--write':
        open(sys.argv[3], 'w').write(text)
        return
    old = open(sys.argv[3]).read() if os.path.exists(sys.argv[3]) else ''
    if old != text:
        a, b = old.split('\n'), text.split('\n')
        i = next((i for i in range(max(len(a), len(b))) if i >= len(a) or i >= len(b) or a[i] != b[i]), 0)
        print(f'{sys.argv[3]}:{i + 1} differs from the build\'s library graph:')
        print(f'  stored: {a[i] if i < len(a) else "(end)"}')
        print(f'  built:  {b[i] if i < len(b) else "(end)"}')
        print(f'regenerate it: {sys.argv[0]} {sys.argv[1]} --write {sys.argv[3]}')
        sys.exit(1)
    print('library graph: as stored')

main()
