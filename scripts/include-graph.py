#!/usr/bin/env python3
"""The include graph of a source subtree, counted for cycles.

Reads every .h/.hpp/.inl/.cpp below the given folder of src/ (default
RacingEngine) and prints:
  - the folder graph: folders, edges between them, and each group of folders
    that include each other in a circle (a strongly connected component)
    with its lines;
  - the class graph: each header with the sources that implement it as one
    node (a source belongs to the header of its folder whose name starts
    its own, else to the first header of its folder it includes), and each
    circle among them with its lines and, with --verbose, its members.
    Classes of one module may well include each other; the class graph shows
    how far a folder circle is made of classes that need each other.
Exits with 1 when folders form a circle. Run from the source root:
  python3 scripts/include-graph.py [RacingEngine] [--verbose]
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)
SUFFIXES = ('.h', '.hpp', '.inl', '.cpp')


def read_tree(base):
    files = {}
    for folder, _, names in os.walk(os.path.join('src', base)):
        for name in names:
            if name.endswith(SUFFIXES):
                path = os.path.join(folder, name)
                with open(path, errors='replace') as f:
                    files[os.path.relpath(path, 'src')] = f.read()
    return files


def components(nodes, edges):
    """Strongly connected components (Tarjan, iterative), each a list."""
    index, low, stack, on, out, counter = {}, {}, [], set(), [], [0]
    for root in sorted(nodes):
        if root in index:
            continue
        work = [(root, iter(sorted(edges[root])))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on.add(root)
        while work:
            v, it = work[-1]
            pushed = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(edges[w]))))
                    pushed = True
                    break
                if w in on:
                    low[v] = min(low[v], index[w])
            if pushed:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                group = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    group.append(w)
                    if w == v:
                        break
                out.append(group)
    return out


def owner_of_sources(files):
    """Each file's node: a header is its own; a source goes to the header of
    its folder whose name starts the source's name (the longest), else to
    its first include of a header of its folder, else stands alone."""
    headers = collections.defaultdict(list)
    for f in files:
        if not f.endswith('.cpp'):
            headers[os.path.dirname(f)].append(f)
    owner = {}
    for f, text in files.items():
        if not f.endswith('.cpp'):
            owner[f] = f
            continue
        stem = os.path.basename(f)[:-4]
        starts = [h for h in headers[os.path.dirname(f)] if stem.startswith(os.path.splitext(os.path.basename(h))[0])]
        first = [i for i in INCLUDE.findall(text) if i in files and os.path.dirname(i) == os.path.dirname(f)]
        owner[f] = max(starts, key=len) if starts else (first[0] if first else f)
    return owner


def report(title, files, node_of, verbose):
    lines = collections.Counter()
    for f, text in files.items():
        lines[node_of[f]] += text.count('\n')
    edges = collections.defaultdict(set)
    for f, text in files.items():
        for inc in INCLUDE.findall(text):
            if inc in files and node_of[inc] != node_of[f]:
                edges[node_of[f]].add(node_of[inc])
    nodes = set(node_of.values())
    circles = [c for c in components(nodes, edges) if len(c) > 1]
    print(f'{title}: {len(nodes)} nodes, {sum(len(v) for v in edges.values())} edges, '
          f'{sum(lines.values())} lines')
    if not circles:
        print('  no cycle')
    for c in sorted(circles, key=lambda c: -sum(lines[n] for n in c)):
        print(f'  cycle of {len(c)} nodes, {sum(lines[n] for n in c)} lines')
        if verbose or title == 'folders':
            for n in sorted(c):
                print(f'    {n} ({lines[n]} lines)')
    return circles


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    verbose = '--verbose' in sys.argv
    base = args[0] if args else 'RacingEngine'
    files = read_tree(base)
    if not files:
        sys.exit(f'include-graph.py: no sources below src/{base} (run from the source root)')
    folder_cycles = report('folders', files, {f: os.path.dirname(f) for f in files}, verbose)
    report('classes', files, owner_of_sources(files), verbose)
    sys.exit(1 if folder_cycles else 0)


if __name__ == '__main__':
    main()
