#!/usr/bin/env python3
"""Checks the include structure of src/ against the levels the build declares.

usage: scripts/include-graph.py [SRC]      (SRC defaults to the src/ beside this script)

The libraries and what each builds on are read from SRC/CMakeLists.txt (ravlo_library(NAME FOLDER
DEPS ...), and the executables' target_link_libraries), so the check follows the build. It prints
one line per fault and a last line with their count, and exits 1 when there is any:
- a layer break: a file includes a header of a library its own library does not build on
  (directly or through the libraries it builds on);
- window code outside a window library: a file of a library that is not a ui/ folder includes a
  ui/ header or a Qt Widgets header;
- Qt Gui outside a window library: such a file includes a Qt Gui header (images, painting,
  colours, fonts, the clipboard, input events), which would tie ravlo-tool to Qt Gui;
- a cycle between folders (each folder under SRC is a node; an include is an edge);
- an include of a project header that does not exist.
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.M)
WIDGETS = re.compile(r'^(QtWidgets/|Q(Widget|MainWindow|Dialog|PushButton|Label|LineEdit|Menu|MenuBar|ToolBar|'
                     r'ToolButton|ScrollBar|GroupBox|ComboBox|TreeView|ListWidget|MessageBox|FileDialog|ColorDialog|'
                     r'Application|ProgressBar|CheckBox|AbstractButton|Frame|ScrollArea)\b)')
GUI = re.compile(r'^(QtGui/|Q(Image|ImageReader|ImageWriter|ImageIOHandler|Painter|PainterPath|Color|ColorSpace|Rgb|Rgba64|'
                 r'Pixmap|Bitmap|Icon|Font|FontMetrics|FontDatabase|FontInfo|GuiApplication|Clipboard|Palette|Screen|'
                 r'Window|KeySequence|KeyEvent|MouseEvent|PaintEvent|CloseEvent|DropEvent|WheelEvent|Action|'
                 r'ActionGroup|Accessible\w*|Transform|Polygon|PolygonF|Region|Brush|Pen|Cursor|DesktopServices|'
                 r'Validator|TextDocument|StandardItemModel|Drag|Movie|Shortcut|InputMethod|StyleHints)\b)')
LIBRARY = re.compile(r'ravlo_library\(\s*(\S+)\s+(\S+)((?:\s+DEPS)?[^)]*)\)')
EXECUTABLE = re.compile(r'add_executable\(\s*(\S+)\s+([^)]*)\)')
LINKS = re.compile(r'target_link_libraries\(\s*(\S+)\s+(?:PRIVATE|PUBLIC|INTERFACE)?\s*([^)]*)\)')


def read(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def parse_build(src):
    """Targets by folder (a library's folder holds its files directly), and each target's deps."""
    text = re.sub(r'#.*', '', read(os.path.join(src, 'CMakeLists.txt')))
    folder_target, file_target, deps = {}, {}, defaultdict(set)
    for name, folder, rest in LIBRARY.findall(text):
        folder_target[folder] = name
        deps[name] |= {d for d in rest.replace('DEPS', ' ').split() if d.startswith('ravlo')}
    for name, sources in EXECUTABLE.findall(text):
        for source in sources.split():
            if not source.startswith('$'):
                file_target[source] = name
    for name, linked in LINKS.findall(text):
        deps[name] |= {d for d in linked.split() if d.startswith('ravlo')}
    return folder_target, file_target, deps


def closure(deps):
    """Every target a target builds on, directly or not."""
    reach = {}

    def visit(t, seen):
        if t in reach:
            return reach[t]
        seen = seen | {t}
        below = set()
        for d in deps.get(t, ()):
            if d not in seen:
                below |= {d} | visit(d, seen)
        reach[t] = below
        return below

    for t in list(deps):
        visit(t, frozenset())
    return reach


def sources(src):
    for root, _, files in os.walk(src):
        for f in sorted(files):
            if f.endswith(('.h', '.cpp')):
                yield os.path.relpath(os.path.join(root, f), src)


def folder_cycles(edges):
    """The folder cycles, each once, as lists of folders (Tarjan's strongly connected components)."""
    index, low, stack, on, found, counter = {}, {}, [], set(), [], [0]

    def strong(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                strong(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            strong(v)
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
    folder_target, file_target, deps = parse_build(src)
    below = closure(deps)
    faults = []
    edges = defaultdict(set)

    def target_of(rel):
        return file_target.get(rel) or folder_target.get(os.path.dirname(rel))

    for rel in sources(src):
        me = os.path.dirname(rel)
        mine = target_of(rel)
        text = read(os.path.join(src, rel))
        window_code = me.endswith('/ui') or me == 'ui' or rel == 'app/main.cpp'  # the tool stays display-free
        edges[me]
        for name in INCLUDE.findall(text):
            if '/' not in name:
                continue
            if not os.path.exists(os.path.join(src, name)):
                if name.split('/')[0] in {f.split('/')[0] for f in folder_target}:
                    faults.append(f'{rel}: includes {name}, which does not exist')
                continue
            other = os.path.dirname(name)
            if other != me:
                edges[me].add(other)
            theirs = target_of(name)
            if not window_code and '/ui/' in '/' + name:
                faults.append(f'{rel}: code without windows includes the window header {name}')
            if mine and theirs and theirs != mine and theirs not in below.get(mine, set()):
                faults.append(f'{rel}: layer break: {mine} does not build on {theirs} ({name})')
        if not window_code:
            for name in SYSTEM_INCLUDE.findall(text):
                if WIDGETS.match(name):
                    faults.append(f'{rel}: code without windows includes the widget header <{name}>')
                elif GUI.match(name):
                    faults.append(f'{rel}: code without windows includes the Qt Gui header <{name}>')
    for cycle in folder_cycles(edges):
        faults.append('folder cycle: ' + ' <-> '.join(cycle))
    for fault in faults:
        print(fault)
    print(f'{len(faults)} structure faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
